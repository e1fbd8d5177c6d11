#pragma once
// A small arranged level on disk: an asset package with one sheet and a
// designer's scene file, as a level designer (or the content build) makes them.
//
// Children of the exporter "sheets/garden", in order, top-left corners in units:
//   0 piece_0            64x64 at (-100, 100), its top-right 16x16 corner clear
//   1 piece_1            64x64 at ( -40, 100), pivot at its bottom-left corner
//   2 piece_2 NoShadow   64x64 at (  20, 100)
//   3 piece_3            64x64 at (-100,  40), its top-right 8x8 corner clear; own shadow colour
//   4 hidden             64x64 at ( -90,  90), inactive
//   5 plate SlotBlocker 300x200 at ( 300, 150)
//   6 piece_5 FixedPiece 64x64 at (  80, 100)
//   7 frame             300x200 at (-170, 104), a border 6 pixels wide
// Pieces side by side overlap by 4 units; the frame's top border covers the top
// rows of pieces 0, 1, 2 and 5.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ToolTest.h"
#include "tests/support/TestPackage.h"

namespace tooltest {

struct GardenSprite {
  const char* name;
  PixelBox box;  // in the sheet image
  PixelBox clear;  // a clear part, in sprite pixels from its top-left corner
};

inline const std::vector<GardenSprite>& GardenSprites() {
  static const std::vector<GardenSprite> sprites = {
      {"piece_0", {0, 0, 64, 64}, {48, 0, 16, 16}},     {"piece_1", {64, 0, 64, 64}, {0, 0, 0, 0}},
      {"piece_2", {128, 0, 64, 64}, {0, 0, 0, 0}},      {"piece_3", {192, 0, 64, 64}, {56, 0, 8, 8}},
      {"hidden", {256, 0, 64, 64}, {0, 0, 0, 0}},       {"piece_5", {320, 0, 64, 64}, {0, 0, 0, 0}},
      {"plate", {0, 64, 300, 200}, {0, 0, 0, 0}},       {"frame", {0, 264, 300, 200}, {6, 6, 288, 188}},
  };
  return sprites;
}

inline void AddGardenSheet(testsupport::TestPackage& package) {
  std::vector<testsupport::TestPackage::SheetSprite> list;
  for (const auto& s : GardenSprites()) {
    list.push_back({s.name, {static_cast<float>(s.box.x), static_cast<float>(s.box.y), static_cast<float>(s.box.w),
                             static_cast<float>(s.box.h)}});
  }
  package.Sheet("sheets/garden", 512, 512, list, true, [](int x, int y) -> engine::Color {
    const auto& sprites = GardenSprites();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const PixelBox& b = sprites[i].box;
      const PixelBox& c = sprites[i].clear;
      if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) continue;
      const int u = x - b.x, v = y - b.y;
      const bool clear = u >= c.x && v >= c.y && u < c.x + c.w && v < c.y + c.h;
      // A colour of its own for each sprite, so a picture of the level tells them apart.
      return {0.35f + 0.08f * static_cast<float>(i), 0.75f - 0.06f * static_cast<float>(i), 0.4f, clear ? 0.0f : 1.0f};
    }
    return engine::Color::clear();
  });
}

inline nlohmann::ordered_json GardenPiece(const std::string& name, const std::string& sprite, float x, float y,
                                          float w, float h) {
  return {{"name", name},
          {"transform", {{"type", "RectTransform"}, {"pivot", {0, 1}}, {"sizeDelta", {w, h}}, {"localPosition", {x, y}}}},
          {"components", {{{"type", "Image"}, {"sprite", "sheets/garden#" + sprite}, {"raycastTarget", false}}}}};
}

inline nlohmann::ordered_json GardenScene() {
  using Json = nlohmann::ordered_json;
  Json children = Json::array();
  children.push_back(GardenPiece("piece_0", "piece_0", -100, 100, 64, 64));
  Json one = GardenPiece("piece_1", "piece_1", -40, 36, 64, 64);
  one["transform"]["pivot"] = {0, 0};
  children.push_back(one);
  children.push_back(GardenPiece("piece_2 NoShadow", "piece_2", 20, 100, 64, 64));
  Json three = GardenPiece("piece_3", "piece_3", -100, 40, 64, 64);
  three["components"].push_back({{"type", "Shadow"}, {"effectColor", {0.2, 0.1, 0, 0.75}}});
  children.push_back(three);
  Json hidden = GardenPiece("hidden", "hidden", -90, 90, 64, 64);
  hidden["active"] = false;
  children.push_back(hidden);
  children.push_back(GardenPiece("plate SlotBlocker", "plate", 300, 150, 300, 200));
  children.push_back(GardenPiece("piece_5 FixedPiece", "piece_5", 80, 100, 64, 64));
  children.push_back(GardenPiece("frame", "frame", -170, 104, 300, 200));
  return {{"objects",
           {{{"name", "Level"},
             {"transform", {{"type", "RectTransform"}}},
             {"components", {{{"type", "Canvas"}}, {{"type", "CanvasScaler"}}}},
             {"children",
              {{{"name", "Background"},
                {"transform", {{"type", "RectTransform"}, {"sizeDelta", {3840, 2160}}}},
                {"components", {{{"type", "Image"}, {"color", {0.1, 0.3, 0.2, 1}}}}}},
               {{"name", "sheets/garden"},
                {"transform", {{"type", "RectTransform"}}},
                {"components", {{{"type", "LevelLayoutExporter"}}}},
                {"children", children}}}}}}}};
}

}  // namespace tooltest
