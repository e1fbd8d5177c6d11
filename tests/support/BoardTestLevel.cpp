/*
 * Generates a puzzle level from grid numbers alone and stores it in a test package as a layout
 * text and a sprite sheet. Both come from the same columns, rows and cell size, and they meet in
 * the sprite names piece_0, piece_1 and so on, which the layout refers to and the sheet defines.
 * The level list is a separate text that points to layouts by location, so the levels it names
 * have to be added on their own. Assets of a real built package can be copied in beside them.
 */
#include "tests/support/BoardTestLevel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>
#include <sstream>
#include <stdexcept>

#include "game/GameConstants.h"

namespace testsupport {
namespace {
std::string Key(std::string_view k) { return std::string(k); }
using K = game::GameConstants;
}  // namespace

// Row 0 is the top row and y grows upwards, so the row term is reversed. With 3 columns, 2 rows
// and cell 200, position 0 lands at (-200, 100) and position 5 at (200, -100).
engine::Vector2 BoardLevel::HomeOf(int position) const {
  const int c = position % columns, r = position / columns;
  return {(static_cast<float>(c) - (columns - 1) / 2.0f) * static_cast<float>(cell),
          ((rows - 1) / 2.0f - static_cast<float>(r)) * static_cast<float>(cell)};
}

std::vector<engine::Vector2> BoardLevel::SlotsAroundThePicture() {
  std::vector<engine::Vector2> slots;
  // Pairs of column and row, not coordinates: {6, 6} is the point (0, -810).
  const std::pair<int, int> excluded[] = {{0, 0}, {0, 6}, {1, 0}, {11, 0}, {6, 6}, {12, 0}, {12, 6}};
  for (int c = 0; c < 13; ++c) {
    for (int r = 0; r < 7; ++r) {
      if (std::find(std::begin(excluded), std::end(excluded), std::pair{c, r}) != std::end(excluded)) continue;
      const float x = 270.0f * static_cast<float>(c) - 1620, y = 810 - 270.0f * static_cast<float>(r);
      // Drops columns 3 to 9 in rows 1 to 5, 35 points. With the 7 exclusions, which all lie
      // outside that block, 49 of the 91 grid points remain.
      if (std::abs(x) - 50 < 960 && std::abs(y) - 50 < 600) continue;  // over the picture
      slots.push_back({x, y});
    }
  }
  return slots;
}

std::string BoardLevel::LayoutJson() const {
  TestPackage::Json pieces = TestPackage::Json::array();
  for (int p = 0; p < count(); ++p) {
    const int c = p % columns, r = p / columns;
    TestPackage::Json neighbours = TestPackage::Json::array();
    for (int q : {p - columns, p - 1, p + 1, p + columns}) {
      const bool sameRow = q / columns == r;
      // The row test stops left and right neighbours from wrapping: with 3 columns, position 3
      // must not pair with 2. The q < 0 test is still needed for position 0, since -1 / 3
      // truncates to 0 and looks like the same row. In a 3 by 2 grid, position 4 keeps 1, 3 and 5,
      // written as 101, 103 and 105.
      if (q < 0 || q >= count() || ((q == p - 1 || q == p + 1) && !sameRow)) continue;
      neighbours.push_back(IndexOf(q));
    }
    std::sort(neighbours.begin(), neighbours.end());
    const bool border = c == 0 || r == 0 || c == columns - 1 || r == rows - 1;
    // Compared with the position p, not with the index 100 + p that the JSON carries.
    const bool fixed = std::find(fixedPieces.begin(), fixedPieces.end(), p) != fixedPieces.end();
    const engine::Vector2 home = HomeOf(p);
    pieces.push_back({{Key(K::IndexKey), IndexOf(p)},
                      {Key(K::XKey), home.x},
                      {Key(K::YKey), home.y},
                      {Key(K::SpriteNameKey), p == missingSprite ? "nowhere" : "piece_" + std::to_string(p)},
                      {Key(K::OnFrameKey), border && !frameless ? 1 : 0},
                      {Key(K::ShadowXKey), 4},
                      {Key(K::ShadowYKey), -4},
                      {Key(K::ShadowRKey), 0},
                      {Key(K::ShadowGKey), 0},
                      {Key(K::ShadowBKey), 0},
                      {Key(K::ShadowAKey), 0.5},
                      {Key(K::KindKey), fixed ? 2 : 1},
                      {Key(K::NeighboursKey), neighbours}});
  }
  TestPackage::Json slotList = TestPackage::Json::array();
  for (const auto& s : slots) slotList.push_back({{Key(K::XKey), s.x}, {Key(K::YKey), s.y}});
  const TestPackage::Json root = {{Key(K::LevelKeyKey), levelKey},
                                  {Key(K::SheetNameKey), sheetLocation()},
                                  {Key(K::PieceCountKey), count()},
                                  {Key(K::PiecesKey), pieces},
                                  {Key(K::SlotsKey), slotList}};
  return root.dump();
}

engine::Color BoardLevel::PixelAt(int x, int y) const {
  const int lx = x % cell, ly = y % cell;
  // Pixels beyond the grid are transparent too, which matters when the sheet is set larger than
  // the grid. For cell 200 the corner limit is 40: (39, 0) is clear, (40, 0) is painted.
  if (x >= columns * cell || y >= rows * cell || lx + ly < cell / 5) return {0, 0, 0, 0};
  const float u = static_cast<float>(x) / static_cast<float>(columns * cell);
  const float v = static_cast<float>(y) / static_cast<float>(rows * cell);
  // Warm to cool across, with soft rings so the finished picture reads as one.
  const float ring = 0.5f + 0.5f * std::sin(std::hypot(u - 0.4f, v - 0.5f) * 30.0f);
  // Each channel stays within 0 to 1 over the whole grid, so nothing is clipped when it is turned
  // into bytes.
  return {0.95f - 0.6f * u, 0.35f + 0.4f * v * ring, 0.3f + 0.6f * u * (1 - v), 1};
}

void AddBoardLevel(TestPackage& package, const BoardLevel& level) {
  package.Text(level.layoutLocation(), level.LayoutJson());
  std::vector<TestPackage::SheetSprite> sprites;
  // Every position gets its sprite, even the one chosen as missingSprite; that piece lacks a
  // sprite only because its layout entry asks for another name.
  for (int p = 0; p < level.count(); ++p) {
    const float x = static_cast<float>((p % level.columns) * level.cell);
    const float y = static_cast<float>((p / level.columns) * level.cell);
    const auto size = static_cast<float>(level.cell);
    sprites.push_back({"piece_" + std::to_string(p), {x, y, size, size}});
  }
  // Width and height are overridden independently, and the sprite rectangles keep their grid
  // places either way.
  const int w = level.sheetWidth > 0 ? level.sheetWidth : level.columns * level.cell;
  const int h = level.sheetHeight > 0 ? level.sheetHeight : level.rows * level.cell;
  package.Sheet(level.sheetLocation(), w, h, sprites, true, [&level](int x, int y) { return level.PixelAt(x, y); });
}

// Writes one text at a fixed location, so a second call replaces the earlier list instead of
// extending it.
void AddLevelList(TestPackage& package, const std::vector<BoardLevel>& levels) {
  TestPackage::Json list = TestPackage::Json::array();
  for (const BoardLevel& l : levels) {
    list.push_back({{Key(K::LevelIdKey), l.levelId},
                    {Key(K::AuxValueKey), l.levelId},
                    {Key(K::LevelKeyKey), l.levelKey},
                    {Key(K::SpriteNameKey), "level" + l.levelKey},
                    {Key(K::LayoutAssetKey), l.layoutLocation()},
                    {Key(K::PieceCountKey), l.count()},
                    {Key(K::PrerequisitesKey), "0"}});
  }
  package.Text(Key(K::LevelListAsset), list.dump());
}

void AddBuiltAssets(TestPackage& package, const std::filesystem::path& builtPackage) {
  std::ifstream in(builtPackage / "manifest.json");
  if (!in) throw std::runtime_error("no built package at " + builtPackage.string());
  const TestPackage::Json manifest = TestPackage::Json::parse(in);
  for (const auto& [location, entry] : manifest.at("assets").items()) {
    if (location.starts_with("music/")) continue;
    // The file keeps its relative path, which lets the manifest entry be copied unchanged with
    // whatever other keys it holds.
    const std::string file = entry.at("file").get<std::string>();
    std::ifstream bytes(builtPackage / file, std::ios::binary);
    std::ostringstream content;
    content << bytes.rdbuf();
    package.File(file, content.str());
    package.Entry(location, entry);
  }
}

}  // namespace testsupport
