#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/MonoBehaviour.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Padding inside a layout group, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Places the active children of its object, in child order, inside its
// rectangle. A placed child gets its anchors and pivot reference at the
// group's top-left corner (anchors (0, 1)). Layouts run with the canvases
// (Canvas::ForceUpdateCanvases), parents before nested groups, and write
// only what changes.
class LayoutGroup : public MonoBehaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  RectTransform* rectTransform() const;
  // Places the children now.
  virtual void SetLayout() = 0;
  // Lays out every enabled group.
  static void RebuildAll();

  void Configure(SettingsReader& settings) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Active children with a RectTransform, in child order. The list is the group's
  // own buffer, refilled each call, so a steady layout allocates nothing.
  const std::vector<RectTransform*>& RectChildren();
  // 0 left or top, 0.5 centre, 1 right or bottom.
  float AlignmentOnAxis(int axis) const;
  // Where content of the given size (padding excluded) starts on the axis, from
  // the left or top edge, by the child alignment.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Puts a child's left (axis 0) or top (axis 1) edge at pos from the group's
  // left or top edge; with size > = 0 also sets its size on that axis.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);

 private:
  std::vector<RectTransform*> children_;
};

// A row: children side by side from the left, spacing apart.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Set the children's sizes (to their preferred sizes: an image's sprite size,
  // a text's measured size, else 0) instead of keeping them.
  bool childControlWidth = false;
  bool childControlHeight = false;
  // Share the free space among the children.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void SetLayout() override;
  void Configure(SettingsReader& settings) override;

 private:
  void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
};

// Cells of one size in rows or columns.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  // Horizontal fills a row before the next row.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  void Configure(SettingsReader& settings) override;
};

}  // namespace engine
