/*
 * Builds and destroys the scene object behind one grid square; the image reference that Init fills
 * is the handle Remove uses to find that object again.
 */
#include "tools/LayoutGridCell.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "tools/LayoutToolConstants.h"

namespace layouttool {

namespace {
std::string WholeText(float value) { return std::to_string(static_cast<long>(value)); }
}  // namespace

void LayoutGridCell::Init(float cellColumn, float cellRow, engine::Transform* parent) {
  using K = LayoutToolConstants;
  column = cellColumn;
  row = cellRow;
  engine::GameObject* go = engine::GameObject::Create(std::string(K::GridCellNamePrefix) + WholeText(column) +
                                                      std::string(K::GridCellNameSeparator) + WholeText(row));
  go->transform()->SetParent(parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetPivot({0, 1});
  image = go->AddComponent<engine::Image>();
  // The position is the top-left corner, half a cell left of and above the centre: column 1, row 0
  // gives (-1400, 860) for the centre (-1350, 810). Rows run downward.
  rect->SetLocalPosition({pitch * column + originX - halfCell, originY - pitch * row + halfCell, 0});
  image->color = {1, 0, 1, 1};
}

void LayoutGridCell::Remove() {
  if (image) engine::Object::DestroyImmediate(image->gameObject());
}

}  // namespace layouttool
