/*
 * Places and sizes the children of layout groups, as a row or as a grid. OnEnable enters a group
 * in a shared list and OnDisable takes it out; RebuildAll turns that list into an order by depth
 * and calls SetLayout on the groups still alive and enabled. A SetLayout collects the children
 * with RectChildren, works out sizes and a start from StartOffset, and writes the result through
 * SetChildAlongAxis, one axis at a time. Positions count from the group's left and top edges, y
 * growing downwards, until SetChildAlongAxis turns them into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFrame.h"

namespace engine {
namespace {
// Shared by all groups, in the order they were enabled. Entries may outlive their group, so
// readers must test each Ref before using it.
std::vector<Ref<LayoutGroup>>& Enabled() {
  static std::vector<Ref<LayoutGroup>> list;
  return list;
}


// Counts the transform itself, so a root has depth 1 and a null transform 0.
int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

// Preferred size of a child whose size the group controls.
float PreferredSize(const RectTransform* child, int axis) {
  const GameObject* go = child->gameObject();
  // A sprite wins over a text on the same object; an image without a sprite falls through to the
  // text. A sprite 64 pixels wide at 50 pixels per unit prefers 64 * 100 / 50 = 128 units.
  if (const auto* img = go->GetComponent<Image>(); img && img->isActiveAndEnabled() && img->sprite) {
    const float ppu = img->sprite->pixelsPerUnit > 0 ? img->sprite->pixelsPerUnit : 100.0f;
    return detail::AxisOf(img->sprite->textureRect.size(), axis) * 100.0f / ppu;
  }
  if (const auto* text = go->GetComponent<Text>(); text && text->isActiveAndEnabled()) {
    return axis == 0 ? text->preferredWidth() : text->preferredHeight();
  }
  return 0;
}
}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::RebuildAll() {
  // Outer groups first: they size and place the rectangles of nested groups. The order is
  // worked out again only when the scene's structure has changed.
  static std::vector<std::pair<int, Ref<LayoutGroup>>> order;
  static std::uint64_t version = 0;
  if (version != Scene::structureVersion()) {
    version = Scene::structureVersion();
    auto& list = Enabled();
    // Dead references must go first, because the loop below dereferences every entry to get its
    // depth.
    std::erase_if(list, [](const Ref<LayoutGroup>& g) { return !g; });
    order.clear();
    for (const auto& g : list) order.emplace_back(Depth(g->transform()), g);
    // A stable sort keeps groups of equal depth in the order they were enabled.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    LayoutGroup* g = order[i].second.get();
    // The cached order can be older than the groups' state: OnDisable changes only the Enabled
    // list, so a group that was destroyed or disabled since is passed over here.
    if (g && g->isActiveAndEnabled()) g->SetLayout();
  }
}

// The result refers to children_, so it holds only until the next call on the same group.
const std::vector<RectTransform*>& LayoutGroup::RectChildren() {
  std::vector<RectTransform*>& out = children_;
  out.clear();
  const Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* c = t->GetChild(i);
    if (!c->gameObject()->activeInHierarchy()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(c)) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Relies on the anchor values running row by row, three to a row: 5 gives 5 % 3 = 2, hence 1
  // (right), and 5 / 3 = 1, hence 0.5 (middle).
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const RectTransform* rt = rectTransform();
  const float available = rt ? detail::AxisOf(rt->rect().size(), axis) : 0.0f;
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  // Width 300, padding 10 + 10 and content 200 leave a surplus of 80, so centred content starts at
  // 10 + 40 = 50. Content that is too large makes the surplus negative: it then starts at the
  // padding when aligned left, and sticks out on both sides when centred.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Both anchors move to the top-left corner whichever axis is set, since the position and size
// written below are meant relative to that point. A negative size keeps the child's own size,
// which is still needed to find its pivot.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  const Vector2 corner{0, 1};
  if (!(child->anchorMin() == corner)) child->SetAnchorMin(corner);
  if (!(child->anchorMax() == corner)) child->SetAnchorMax(corner);
  Vector2 sd = child->sizeDelta();
  if (size >= 0 && detail::AxisOf(sd, axis) != size) {
    detail::AxisOf(sd, axis) = size;
    child->SetSizeDelta(sd);
  } else {
    size = detail::AxisOf(sd, axis);
  }
  Vector2 ap = child->anchoredPosition();
  const float pivot = detail::AxisOf(child->pivot(), axis);
  // Anchored positions locate the pivot and grow upwards, while pos is a top edge measured
  // downwards. On axis 1, pos 10, size 40 and pivot 0.5 give -10 - 20 = -30.
  const float want = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
  if (detail::AxisOf(ap, axis) != want) {
    detail::AxisOf(ap, axis) = want;
    child->SetAnchoredPosition(ap);
  }
}

void LayoutGroup::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  // [left, right, top, bottom]
  const auto p = detail::ReadFour(s, "padding",
                                  {static_cast<float>(padding.left), static_cast<float>(padding.right),
                                   static_cast<float>(padding.top), static_cast<float>(padding.bottom)});
  // Settings arrive as floats and lose their fraction here: 2.7 becomes 2.
  padding = {static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2]), static_cast<int>(p[3])};
  childAlignment = detail::ReadTextAnchor(s, "childAlignment", childAlignment);
}

void LayoutGroup::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() {
  Enabled().emplace_back(this);
  // Being in the list is not enough: RebuildAll works from its cached order, which it renews only
  // when the structure version moves.
  Scene::StructureChanged();
}

void LayoutGroup::OnDisable() {
  Ref<LayoutGroup> self(this);
  std::erase_if(Enabled(), [&](const Ref<LayoutGroup>& g) { return g == self || !g; });
}

// --- HorizontalLayoutGroup

void HorizontalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                       float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // A controlled child may shrink to nothing and would like its preferred size; any other child
  // has its present size as both minimum and preferred, so it never shrinks.
  if (control) {
    min = 0;
    preferred = PreferredSize(child, axis);
  } else {
    min = preferred = detail::AxisOf(child->sizeDelta(), axis);
  }
  flexible = expand ? 1.0f : 0.0f;
}

void HorizontalLayoutGroup::SetLayout() {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const std::vector<RectTransform*>& children = RectChildren();
  const Vector2 size = rt->rect().size();

  // Along the row.
  float totalMin = static_cast<float>(padding.horizontal());
  float totalPreferred = totalMin;
  float totalFlexible = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    float mn, pr, fl;
    ChildSizes(children[i], 0, mn, pr, fl);
    const float gap = i > 0 ? spacing : 0.0f;
    totalMin += mn + gap;
    // A preferred size below the minimum counts as the minimum. Both totals include padding and
    // gaps, so they compare directly with the group's width.
    totalPreferred += std::max(mn, pr) + gap;
    totalFlexible += fl;
  }
  float pos = static_cast<float>(padding.left);
  float flexibleShare = 0;
  // Spare width either moves the whole row by the alignment, when no child expands, or is split
  // among the expanding ones. A row that is too wide starts at the left padding whatever the
  // alignment.
  const float surplus = size.x - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0) {
      // StartOffset adds the padding itself, so it is taken out here to avoid counting it twice.
      pos = StartOffset(0, totalPreferred - static_cast<float>(padding.horizontal()));
    } else {
      flexibleShare = surplus / totalFlexible;
    }
  }
  // The fraction of the way from minimum to preferred that fits. Controlled children preferring
  // 100 and 200 with spacing 10 in a width of 160 give (160 - 10) / (310 - 10) = 0.5, so they
  // become 50 and 100 wide. Equal totals would divide by zero and need no fraction.
  const float minToPreferred =
      totalMin != totalPreferred ? Mathf::Clamp01((size.x - totalMin) / (totalPreferred - totalMin)) : 0.0f;
  for (RectTransform* child : children) {
    float mn, pr, fl;
    ChildSizes(child, 0, mn, pr, fl);
    const float childSize = Mathf::LerpUnclamped(mn, std::max(mn, pr), minToPreferred) + fl * flexibleShare;
    if (childControlWidth) {
      SetChildAlongAxis(child, 0, pos, childSize);
    } else {
      // The child keeps its width and is aligned inside its slot: 100 wide in a slot of 150,
      // centred, it moves 25 to the right.
      SetChildAlongAxis(child, 0, pos + (childSize - child->sizeDelta().x) * AlignmentOnAxis(0));
    }
    pos += childSize + spacing;
  }

  // Across the row.
  const float inner = size.y - static_cast<float>(padding.vertical());
  for (RectTransform* child : children) {
    float mn, pr, fl;
    ChildSizes(child, 1, mn, pr, fl);
    // An expanding child takes the inner height, any other at most its preferred one. With height
    // 100, padding 10 + 10 and preferred 30, the slot is 80 or 30.
    const float required = Mathf::Clamp(inner, mn, fl > 0 ? size.y : std::max(mn, pr));
    const float start = StartOffset(1, required);
    if (childControlHeight) {
      SetChildAlongAxis(child, 1, start, required);
    } else {
      SetChildAlongAxis(child, 1, start + (required - child->sizeDelta().y) * AlignmentOnAxis(1));
    }
  }
}

void HorizontalLayoutGroup::Configure(SettingsReader& s) {
  LayoutGroup::Configure(s);
  spacing = s.Float("spacing", spacing);
  childControlWidth = s.Bool("childControlWidth", childControlWidth);
  childControlHeight = s.Bool("childControlHeight", childControlHeight);
  childForceExpandWidth = s.Bool("childForceExpandWidth", childForceExpandWidth);
  childForceExpandHeight = s.Bool("childForceExpandHeight", childForceExpandHeight);
}

// --- GridLayoutGroup

void GridLayoutGroup::SetLayout() {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const std::vector<RectTransform*>& children = RectChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Vector2 size = rt->rect().size();

  int countX = 1, countY = 1;
  // Division rounded up: 7 cells at 3 per line need 3 lines.
  const auto cellsFor = [](int cells, int per) { return cells / per + (cells % per > 0 ? 1 : 0); };
  if (constraint == Constraint::FixedColumnCount) {
    countX = std::max(1, constraintCount);
    if (n > countX) countY = cellsFor(n, countX);
  } else if (constraint == Constraint::FixedRowCount) {
    countY = std::max(1, constraintCount);
    if (n > countY) countX = cellsFor(n, countY);
  } else {
    const auto fit = [](float space, float cell, float gap) {
      // A cell and gap that take up no room would fit without end; the huge count is cut to the
      // number of children below.
      if (cell + gap <= 0) return INT_MAX;
      // The last cell needs no gap after it, so one gap is added to the space: 320 wide with cells
      // of 100 and gaps of 10 fits 330 / 110 = 3. The small extra keeps rounding from losing an
      // exact fit, and a space too small for one cell still gets one.
      return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    countX = fit(size.x - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    countY = fit(size.y - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
  }

  int perMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = countX;
    // The block is measured by the cells in use, so that alignment ignores empty columns: 2
    // children with room for 3 columns make a block 2 wide.
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, cellsFor(n, perMainAxis));
  } else {
    perMainAxis = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, cellsFor(n, perMainAxis));
  }
  const float requiredX = static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
  const float requiredY = static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
  const float startX = StartOffset(0, requiredX);
  const float startY = StartOffset(1, requiredY);
  const bool fromRight = static_cast<int>(startCorner) % 2 == 1;
  const bool fromBottom = static_cast<int>(startCorner) / 2 == 1;

  for (int i = 0; i < n; ++i) {
    int px = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int py = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrors within the block in use: with 3 columns, the first child goes to column 2 and the
    // third to column 0.
    if (fromRight) px = actualX - 1 - px;
    if (fromBottom) py = actualY - 1 - py;
    RectTransform* child = children[static_cast<std::size_t>(i)];
    // Passing the cell size overrides whatever size the child had.
    SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
    SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
  }
}

void GridLayoutGroup::Configure(SettingsReader& s) {
  LayoutGroup::Configure(s);
  cellSize = s.Vec2("cellSize", cellSize);
  spacing = s.Vec2("spacing", spacing);
  startCorner = s.Enum("startCorner", startCorner,
                       {{"UpperLeft", Corner::UpperLeft},
                        {"UpperRight", Corner::UpperRight},
                        {"LowerLeft", Corner::LowerLeft},
                        {"LowerRight", Corner::LowerRight}});
  startAxis = s.Enum("startAxis", startAxis, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
  constraint = s.Enum("constraint", constraint,
                      {{"Flexible", Constraint::Flexible},
                       {"FixedColumnCount", Constraint::FixedColumnCount},
                       {"FixedRowCount", Constraint::FixedRowCount}});
  constraintCount = s.Int("constraintCount", constraintCount);
}

}  // namespace engine
