/*
 * Keeps a list of enabled canvases, picks the roots among them and fits the screen-space roots to
 * the window. Enabling, disabling, re-sorting or changing the mode of a canvas calls
 * Scene::StructureChanged, and the draw-order cache is rebuilt on the next request after the
 * structure version moves. ForceUpdateCanvases places the roots first and rebuilds the layout
 * groups afterwards, so layout works with the new canvas sizes. The matrix functions map canvas
 * units to window pixels from the root's scale factor and the current window size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIFrame.h"

namespace engine {
namespace {
std::vector<Ref<Canvas>>& Enabled() {
  static std::vector<Ref<Canvas>> list;
  return list;
}

// The root canvases in drawing order, rebuilt only when the scene's structure has changed
// (a canvas enabled or disabled, re-parented, re-sorted, any sibling order).
struct DrawOrder {
  std::vector<Canvas*> canvases;
  std::uint64_t version = 0;
};
DrawOrder& Order() {
  static DrawOrder order;
  return order;
}

// Null answers false, so the result of GetComponent can be passed in unchecked.
bool Counts(const Canvas* c) { return c && c->isActiveAndEnabled(); }

// Sibling indices from the scene root down: hierarchy order compares these.
std::vector<int> HierarchyKey(const Transform* t) {
  std::vector<int> key;
  // Collected from the leaf up, then reversed, because the vector comparison must meet the
  // outermost index first: {0, 5} sorts before {1, 0}.
  for (; t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

// Overwrites root on the way up, so the outermost enabled canvas wins and disabled ones are passed
// over. Null when there is none.
Canvas* RootCanvasOf(const Transform* t) {
  Canvas* root = nullptr;
  for (; t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); Counts(c)) root = c;
  }
  return root;
}
}  // namespace

// A switch to WorldSpace leaves the transform as it was last placed, since UpdateRootPlacement
// returns early for that mode.
void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  Scene::StructureChanged();
  UpdateRootPlacement();
}

float Canvas::scaleFactor() const {
  // A nested canvas takes the root's scale, even if it has a scaler of its own. The call goes one
  // level deep at most, because the outermost enabled canvas is itself a root.
  if (!isRootCanvas()) {
    Canvas* root = rootCanvas();
    return root && root != this ? root->scaleFactor() : ownScaleFactor_;
  }
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
    return scaler->ComputeScaleFactor(Screen::width(), Screen::height());
  }
  return ownScaleFactor_;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Looks only at the ancestors, not at whether this canvas is enabled itself; callers that need
// both test both.
bool Canvas::isRootCanvas() const {
  if (!transform()) return false;
  for (const Transform* p = transform()->parent(); p; p = p->parent()) {
    if (Counts(p->gameObject()->GetComponent<Canvas>())) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  // The search starts at the parent and falls back to this canvas, so the result is never null,
  // even for a disabled canvas.
  Canvas* root = transform() ? RootCanvasOf(transform()->parent()) : nullptr;
  return root ? root : const_cast<Canvas*>(this);
}

bool Canvas::isScreenSpace() const { return rootCanvas()->renderMode_ != RenderMode::WorldSpace; }

Matrix4x4 Canvas::canvasToScreenMatrix() const {
  const float s = scaleFactor();
  // Scales first, then moves the origin to the window centre. In a 1920 x 1080 window with s =
  // 0.5, canvas point (100, 50) lands on pixel (960 + 50, 540 + 25) = (1010, 565).
  return Matrix4x4::TRS({static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0},
                        Quaternion::identity(), {s, s, 1});
}

bool Canvas::LocalToScreenMatrix(const Transform* transform, Matrix4x4& out) {
  Canvas* root = RootCanvasOf(transform);
  if (!root || root->renderMode_ == RenderMode::WorldSpace) return false;
  // Relative to the canvas by local matrices: whatever lies above the canvas does not count.
  const Transform* top = root->transform();
  Matrix4x4 m;
  // Each parent's matrix goes on the left, so a point passes through the innermost transform
  // first. For the canvas itself the loop does not run and only the canvas matrix applies.
  for (const Transform* t = transform; t && t != top; t = t->parent()) m = t->localMatrix() * m;
  out = root->canvasToScreenMatrix() * m;
  return true;
}

void Canvas::UpdateRootPlacement() {
  if (!isActiveAndEnabled() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const int w = Screen::width();
  const int h = Screen::height();
  // The test below is written as !(s > 0) so that a NaN scale is caught too; isfinite then stops
  // infinity, which would give a size of zero.
  const float s = scaleFactor();
  // A minimised window (or a broken scale) keeps the last placement.
  if (w <= 0 || h <= 0 || !(s > 0) || !std::isfinite(s)) return;
  // Only real changes are written: every write marks the whole tree as changed.
  const Vector2 size{static_cast<float>(w) / s, static_cast<float>(h) / s};
  // Anchors are brought together first so that sizeDelta is the full size, not an offset from the
  // parent's. A 1920 x 1080 window with s = 0.5 gives a size of 3840 x 2160 and a position of
  // (960, 540).
  if (!(rt->anchorMin() == rt->anchorMax())) rt->SetAnchorMax(rt->anchorMin());
  if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
  if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
  if (!(rt->localScale() == Vector3{s, s, s})) rt->SetLocalScale({s, s, s});
  if (!(rt->localRotation() == Quaternion::identity())) rt->SetLocalRotation(Quaternion::identity());
  const Vector3 centre{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0};
  if (!(rt->position() == centre)) rt->SetPosition(centre);
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : RootCanvasesInDrawOrder()) c->UpdateRootPlacement();
  LayoutGroup::RebuildAll();
}

void Canvas::SetSortingOrder(int order) {
  // Setting the same order again must not force a rebuild of the cached draw order.
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  Scene::StructureChanged();
}

const std::vector<Canvas*>& Canvas::RootCanvasesInDrawOrder() {
  DrawOrder& cached = Order();
  if (cached.version == Scene::structureVersion()) return cached.canvases;
  cached.version = Scene::structureVersion();
  auto& list = Enabled();
  std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
  // The key is computed once per canvas, so the sort does not climb the hierarchy at every
  // comparison.
  struct Entry {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Entry> roots;
  for (const auto& ref : list) {
    Canvas* c = ref.get();
    if (Counts(c) && c->isRootCanvas()) roots.push_back({c, HierarchyKey(c->transform())});
  }
  std::sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
    // Sorting order decides first, hierarchy second: (order 0, key {2}), (order 5, key {0}) and
    // (order 0, key {1}) are drawn as {1}, {2}, {0}.
    if (a.canvas->sortingOrder_ != b.canvas->sortingOrder_) return a.canvas->sortingOrder_ < b.canvas->sortingOrder_;
    return a.key < b.key;
  });
  cached.canvases.clear();
  for (const auto& e : roots) cached.canvases.push_back(e.canvas);
  return cached.canvases;
}

void Canvas::Configure(SettingsReader& s) {
  MonoBehaviour::Configure(s);
  renderMode_ = s.Enum("renderMode", renderMode_,
                       {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                        {"WorldSpace", RenderMode::WorldSpace}});
  sortingOrder_ = s.Int("sortingOrder", sortingOrder_);
  ownScaleFactor_ = s.Float("scaleFactor", ownScaleFactor_);
  referencePixelsPerUnit = s.Float("referencePixelsPerUnit", referencePixelsPerUnit);
}

void Canvas::Awake() {
  // Without a RectTransform, UpdateRootPlacement would return without sizing the canvas.
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  // Listed before the structure version changes, so a rebuild that follows finds this canvas.
  Enabled().emplace_back(this);
  Scene::StructureChanged();
  UpdateRootPlacement();
}

void Canvas::OnDisable() {
  Ref<Canvas> self(this);
  // Entries whose canvas is already gone are dropped in the same pass.
  std::erase_if(Enabled(), [&](const Ref<Canvas>& c) { return c == self || !c; });
  Scene::StructureChanged();
}

}  // namespace engine
