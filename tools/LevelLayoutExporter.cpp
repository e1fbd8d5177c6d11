/*
 * Prepares the pieces of a level, builds the grid of free slots and writes both as one JSON
 * layout. PreparePieces puts the pivots at the top left, which the overlap tests and the export's
 * centre arithmetic take for granted. BuildGrid leaves its result in the scene, where
 * CollectSlotPositions finds it by name. The overlap tests intersect two rectangles, then look at
 * the texture pixels below the intersection. The frame travels through scene files as a child's
 * name, held pending until ResolveFrame turns it into an image.
 */
#include "tools/LevelLayoutExporter.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileIO.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Shadow.h"
#include "tools/LayoutCellPosition.h"
#include "tools/LayoutGridCell.h"
#include "tools/LayoutNames.h"
#include "tools/LayoutPieceEntry.h"

namespace layouttool {

using K = LayoutToolConstants;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Either marker makes a piece fixed: PreparePieces gives it a shadow without offset and the export
// writes it as kind 2.
bool IsFixed(std::string_view name) { return Contains(name, K::SlotBlockerMarker) || Contains(name, K::FixedPieceMarker); }

std::string Quoted(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out += '\'';
  out += name;
  out += '\'';
  return out;
}

// Cells of the 13 by 7 grid that never hold a slot, as (column, row).
constexpr std::pair<int, int> kExcludedCells[] = {{0, 0}, {0, 6}, {1, 0}, {11, 0}, {6, 6}, {12, 0}, {12, 6}};
constexpr int kColumns = 13;
constexpr int kRows = 7;
constexpr engine::Vector2 kTopLeft{0, 1};
constexpr float kShadowDrop = -30;

// Exact comparison of floats works here because BuildGrid fills the cells from whole loop
// counters.
bool Excluded(float column, float row) {
  for (auto [c, r] : kExcludedCells) {
    if (static_cast<float>(c) == column && static_cast<float>(r) == row) return true;
  }
  return false;
}

// Works in one pass from left to right and does not search the text it has put in. The part to
// find must not be empty, or the search would stop moving forward.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

// A float position truncated toward zero; values far outside any texture are
// held where the sums below cannot overflow.
int Truncate(float value) {
  constexpr float kLimit = 1e9f;
  // Written as a negation so that NaN, which fails the comparison, ends here too and does not
  // reach the cast, which is undefined for it. In range, 12.9 gives 12 and -0.5 gives 0.
  if (!(value > -kLimit)) return -1000000000;
  if (value > kLimit) return 1000000000;
  return static_cast<int>(value);
}

// An image's rectangle in its parent's space: local position is the top-left
// corner (the pivot is there), sizeDelta the size.
struct Box {
  float x, y, w, h;
};

// y grows upward, so a box reaches from y down to y - h. This holds only for a pivot at the
// top-left corner.
Box BoxOf(const Image* image) {
  if (!image) throw LayoutToolError("an image of the overlap test is missing");
  const RectTransform* rt = image->rectTransform();
  if (!rt) throw LayoutToolError(Quoted(image->gameObject()->name()) + " has no RectTransform");
  const engine::Vector3 p = rt->localPosition();
  const engine::Vector2 s = rt->sizeDelta();
  return {p.x, p.y, s.x, s.y};
}

// The intersection of two boxes: its left and bottom edges and its size in whole pixels.
struct Overlap {
  float left, bottom;
  int columns, rows;
};

// With a at (0, 100) and b at (50, 80), both 100 by 100, left is 50 and width min(0 + 100 - 50,
// 100) = 50; top is 80 and height min(100 + 80 - 100, 100) = 80, so bottom is 0. The min covers a
// box that ends inside the other one. A fraction of a pixel in the size is dropped.
std::optional<Overlap> Intersect(const Box& a, const Box& b) {
  // Boxes that only touch go on, to an intersection without pixels.
  if (b.x > a.x + a.w || a.x > b.x + b.w || a.y - a.h > b.y || b.y - b.h > a.y) return std::nullopt;
  float left, width, top, height;
  if (b.x < a.x) {
    left = a.x;
    width = std::min(b.x + b.w - a.x, a.w);
  } else {
    left = b.x;
    width = std::min(a.x + a.w - b.x, b.w);
  }
  if (a.y < b.y) {
    top = a.y;
    height = std::min(b.h + a.y - b.y, a.h);
  } else {
    top = b.y;
    height = std::min(a.h + b.y - a.y, b.h);
  }
  return Overlap{left, top - height, Truncate(width), Truncate(height)};
}

// Where an image's pixels under the intersection start in its sprite's texture.
struct PixelStart {
  const engine::Texture2D* texture;
  int column, row;
};

// Rows are counted from the bottom, hence the distance between bottom edges: a box at y 80 and 100
// high ends at -20, so an overlap with its bottom at 0 starts 20 rows up in the sprite. Adding the
// sprite's rectangle moves that place into the whole texture. No scale enters, so one unit must
// equal one pixel.
PixelStart FirstPixel(const Image* image, const Box& box, const Overlap& o) {
  const engine::Sprite* sprite = image->sprite.get();
  if (!sprite) throw LayoutToolError(Quoted(image->gameObject()->name()) + " has no sprite");
  if (!sprite->texture) throw LayoutToolError("the sprite of " + Quoted(image->gameObject()->name()) + " has no texture");
  const engine::Rect r = sprite->textureRect;
  return {sprite->texture.get(), Truncate(r.x + o.left - box.x), Truncate(r.y + o.bottom - (box.y - box.h))};
}

// An alpha of exactly one half counts as transparent.
bool Opaque(const PixelStart& p, int i, int j) { return p.texture->GetPixel(p.column + i, p.row + j).a > 0.5f; }

}  // namespace

// ---------------------------------------------------------------- commands

void LevelLayoutExporter::PreparePieces() {
  // Uses up a frame name still pending from the scene file; left in place, it would win in
  // FrameReference over the frame chosen below.
  ResolveFrame();
  const std::string& sheet = gameObject()->name();
  // The sheet name and the key are tested before a child is touched, so a refused name leaves the
  // arrangement as it was.
  if (auto why = RefuseLocation(sheet)) {
    throw LayoutToolError("the exporter's name " + Quoted(sheet) + " cannot be a sprite sheet's location: " + *why);
  }
  const std::string key = LevelKeyFromSheet(sheet);
  if (auto why = RefuseFileName(key)) throw LayoutToolError("the level key " + Quoted(key) + " is refused: " + *why);

  Transform* t = transform();
  const int count = t->childCount();
  for (int i = 0; i < count; ++i) {
    auto* rt = dynamic_cast<RectTransform*>(t->GetChild(i));
    if (!rt) {
      throw LayoutToolError("child " + std::to_string(i) + " " + Quoted(t->GetChild(i)->gameObject()->name()) +
                            " has no RectTransform");
    }
    // Skipping a child that already has this pivot keeps a second run from raising it by its
    // height again.
    if (rt->pivot() == kTopLeft) continue;
    rt->SetPivot(kTopLeft);
    engine::Vector3 p = rt->localPosition();
    p.y += rt->sizeDelta().y;
    rt->SetLocalPosition(p);
  }
  levelKey = key;
  if (count == 0) {
    throw LayoutToolError("the exporter " + Quoted(sheet) + " has no children: its last child must be the frame");
  }
  // A last child without an Image makes the reference null, replacing an earlier frame, and is not
  // an error here.
  frameImage = t->GetChild(count - 1)->gameObject()->GetComponent<Image>();
  for (int i = 0; i < count - 1; ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    auto* shadow = child->GetComponent<engine::Shadow>();
    // An existing shadow is reused, so running the command again resets its distance but adds no
    // second shadow.
    if (!shadow) shadow = child->AddComponent<engine::Shadow>();
    const std::string& name = child->name();
    const bool flat = Contains(name, K::NoShadowMarker) || IsFixed(name);
    shadow->effectDistance = flat ? engine::Vector2{0, 0} : engine::Vector2{0, kShadowDrop};
  }
}

void LevelLayoutExporter::BuildGrid() {
  ResolveFrame();
  // The old grid is destroyed at once because the grid is looked up by name, and a leftover one
  // could be found in place of the new.
  if (GameObject* old = GameObject::Find(K::GridObjectName)) engine::Object::DestroyImmediate(old);
  GameObject* grid = GameObject::Create(std::string(K::GridObjectName));
  grid->AddComponent<RectTransform>();
  grid->transform()->SetParent(transform()->parent(), false);
  auto* canvas = grid->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(1);
  auto* scaler = grid->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {3840, 2160};

  std::vector<LayoutGridCell> cells;
  cells.reserve(kColumns * kRows);
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      cells.emplace_back();
      cells.back().Init(static_cast<float>(c), static_cast<float>(r), grid->transform());
    }
  }
  // Runs from the end, so an erase shifts only cells already looked at. Of the 91 cells, 84
  // remain.
  for (std::size_t i = cells.size(); i-- > 0;) {
    if (!Excluded(cells[i].column, cells[i].row)) continue;
    cells[i].Remove();
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
  }

  const Image* blocker = nullptr;
  Transform* t = transform();
  // The last child is the frame, so the search stops before it. The first name with the marker
  // decides.
  for (int i = 0; i + 1 < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!Contains(child->name(), K::SlotBlockerMarker)) continue;
    blocker = child->GetComponent<Image>();
    break;
  }
  if (!blocker) return;
  for (std::size_t i = cells.size(); i-- > 0;) {
    // Local positions are compared directly although the two images have different parents, the
    // grid and the exporter, so the origins of both must coincide.
    if (!OverlapsOpaque(cells[i].image.get(), blocker)) continue;
    cells[i].Remove();
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

ExportSummary LevelLayoutExporter::ExportLayout() {
  ResolveFrame();
  status = std::string(K::ExportStatusStarted);
  if (!frameImage) status += K::ExportStatusNoFrame;
  const std::string& sheet = gameObject()->name();
  if (auto why = RefuseLocation(sheet)) {
    throw LayoutToolError("the sheet name " + Quoted(sheet) + " (the exporter's name) is refused: " + *why);
  }
  // The key is tested here as well because it can come from the scene file through Configure,
  // without PreparePieces having run.
  if (auto why = RefuseFileName(levelKey)) throw LayoutToolError("the level key " + Quoted(levelKey) + " is refused: " + *why);

  // Entries: every active child but the frame, with its centre as the home position.
  std::vector<LayoutPieceEntry> entries;
  Transform* t = transform();
  // Without a frame image no child is left out as the frame, so the last one is handled as a piece
  // too.
  const GameObject* frameObject = frameImage ? frameImage->gameObject() : nullptr;
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf() || child == frameObject) continue;
    const std::string& name = child->name();
    auto* image = child->GetComponent<Image>();
    if (!image) throw LayoutToolError("piece " + Quoted(name) + " has no Image");
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    if (!rt) throw LayoutToolError("piece " + Quoted(name) + " has no RectTransform");
    if (!image->sprite) throw LayoutToolError("piece " + Quoted(name) + " has no sprite");
    LayoutPieceEntry& entry = entries.emplace_back();
    entry.image = image;
    LayoutPieceRecord& r = entry.record;
    // The index is the child's place under the exporter, not its place among the entries. With
    // child 1 inactive, children 0 and 2 keep the numbers 0 and 2, and the neighbour lists refer
    // to these.
    r.index = i;
    const engine::Vector3 p = rt->localPosition();
    r.x = p.x;
    r.y = p.y;
    r.spriteName = image->sprite->name();
    if (auto why = RefuseFileName(r.spriteName)) {
      throw LayoutToolError("the sprite name " + Quoted(r.spriteName) + " of piece " + Quoted(name) + " is refused: " + *why);
    }
    // Without a shadow the record keeps its defaults: no offset, and white at half alpha.
    if (const auto* shadow = child->GetComponent<engine::Shadow>()) {
      r.shadowX = shadow->effectDistance.x;
      r.shadowY = shadow->effectDistance.y;
      r.shadowR = shadow->effectColor.r;
      r.shadowG = shadow->effectColor.g;
      r.shadowB = shadow->effectColor.b;
      r.shadowA = shadow->effectColor.a;
    }
    if (IsFixed(name)) r.kind = 2;
    const engine::Vector2 size = rt->sizeDelta();
    // Goes from the top-left corner to the centre: a 60 by 40 piece at (100, 200) is written as
    // (130, 180).
    r.x += size.x / 2;
    r.y -= size.y / 2;
  }

  ExportSummary summary;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Each pair is tested once and entered on both sides. The lists come out in ascending order:
    // the third entry first receives its earlier neighbours, while those are the outer entry, and
    // then the later ones.
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (!OverlapsOpaqueBoth(entries[i].image.get(), entries[j].image.get())) continue;
      entries[i].record.neighbours.push_back(entries[j].record.index);
      entries[j].record.neighbours.push_back(entries[i].record.index);
      ++summary.neighbourPairs;
    }
  }
  if (frameImage) {
    for (auto& entry : entries) {
      if (!OverlapsOpaqueBoth(entry.image.get(), frameImage.get())) continue;
      entry.record.onFrame = 1;
      ++summary.framePieces;
    }
  }

  json::JsonData root;
  root.Set(K::LevelKeyKey, json::JsonData(levelKey));
  root.Set(K::SheetNameKey, json::JsonData(sheet));
  root.Set(K::PieceCountKey, json::JsonData(static_cast<std::int32_t>(entries.size())));
  json::JsonData pieces;
  pieces.SetArray();
  for (const auto& entry : entries) pieces.Add(entry.ToJsonData());
  root.Set(K::PiecesKey, std::move(pieces));
  json::JsonData slots = CollectSlotPositions();
  summary.slots = static_cast<int>(slots.Count());
  root.Set(K::SlotsKey, std::move(slots));

  // The records went in as JSON strings; these passes make them nested objects.
  std::string text = root.ToJson();
  // Two records stand here as ["{\"index\":0}","{\"index\":1}"], shortened to one field. Dropping
  // the backslashes, then the quotes beside brackets and braces, leaves [{"index":0},{"index":1}].
  // The passes know nothing of JSON structure; they rely on the name checks above, which keep
  // these characters out of the key, the sheet name and the sprite names.
  ReplaceAll(text, K::UnescapeText, "");
  ReplaceAll(text, K::ArrayOpenQuoteText, "[");
  ReplaceAll(text, K::ArrayCloseQuoteText, "]");
  ReplaceAll(text, K::ObjectCloseQuoteText, "}");
  ReplaceAll(text, K::ObjectOpenQuoteText, "{");

  // The old file is replaced only by a complete new one.
  const std::string folder = engine::Application::dataPath() + std::string(K::LayoutExportFolder);
  const std::string path = folder + levelKey + std::string(K::LayoutFileSuffix);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::u8path(folder), ec);
  if (ec) throw LayoutToolError("cannot make the export folder " + Quoted(folder) + ": " + ec.message());
  std::string error;
  if (!engine::FileIO::ReplaceAtomically(path, text, &error)) {
    throw LayoutToolError("cannot write " + Quoted(path) + ": " + error);
  }
  // Reached only once the file is in place; after a failure the status still ends with the start
  // text or the note on the missing frame.
  status += K::ExportStatusDone;
  summary.pieces = static_cast<int>(entries.size());
  summary.path = path;
  return summary;
}

// ---------------------------------------------------------------- overlap tests

bool LevelLayoutExporter::OverlapsOpaque(const Image* cell, const Image* picture) {
  // The cell counts as solid over its whole rectangle, so its own sprite is not read and may be
  // missing.
  const Box a = BoxOf(cell);
  const Box b = BoxOf(picture);
  const std::optional<Overlap> o = Intersect(a, b);
  if (!o) return false;
  // Looked up after the rectangle test, so a picture without a sprite raises an error only when
  // the boxes meet.
  const PixelStart pb = FirstPixel(picture, b, *o);
  for (int i = 0; i < o->columns; ++i) {
    for (int j = 0; j < o->rows; ++j) {
      if (Opaque(pb, i, j)) return true;
    }
  }
  return false;
}

bool LevelLayoutExporter::OverlapsOpaqueBoth(const Image* a, const Image* b) {
  const Box boxA = BoxOf(a);
  const Box boxB = BoxOf(b);
  const std::optional<Overlap> o = Intersect(boxA, boxB);
  if (!o) return false;
  const PixelStart pa = FirstPixel(a, boxA, *o);
  const PixelStart pb = FirstPixel(b, boxB, *o);
  // Both images are walked in step, each from its own start pixel, up to the first place that is
  // opaque in both. Overlapping transparent margins therefore do not make two pieces neighbours.
  for (int i = 0; i < o->columns; ++i) {
    for (int j = 0; j < o->rows; ++j) {
      if (Opaque(pa, i, j) && Opaque(pb, i, j)) return true;
    }
  }
  return false;
}

json::JsonData LevelLayoutExporter::CollectSlotPositions() const {
  json::JsonData slots;
  slots.SetArray();
  const GameObject* grid = GameObject::Find(K::GridObjectName);
  if (!grid) return slots;
  const Transform* t = grid->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::Vector3 p = t->GetChild(i)->localPosition();
    // Undoes the half-cell shift of LayoutGridCell::Init to get the centre: (-1400, 860) becomes
    // (-1350, 810).
    slots.Add(LayoutCellPosition{p.x + LayoutGridCell::halfCell, p.y - LayoutGridCell::halfCell}.ToJsonData());
  }
  return slots;
}

// ---------------------------------------------------------------- scene file

std::optional<std::string> LevelLayoutExporter::FrameReference() const {
  // A name not yet resolved is given back unchanged, so asking before ResolveFrame has run does
  // not lose the frame.
  if (pendingFrame_) return pendingFrame_;
  if (!frameImage) return std::nullopt;
  const GameObject* frame = frameImage->gameObject();
  const Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    const GameObject* child = t->GetChild(i)->gameObject();
    // ResolveFrame takes the first child with the name, so the first match here must be the frame
    // itself for the name to lead back to it.
    if (child->name() != frame->name()) continue;
    if (child == frame) return frame->name();
    throw LayoutToolError("the frame's name " + Quoted(frame->name()) +
                          " is used by an earlier child too: give the frame a name of its own");
  }
  throw LayoutToolError("the frame " + Quoted(frame->name()) + " is no longer a child of the exporter");
}

void LevelLayoutExporter::Configure(engine::SettingsReader& s) {
  MonoBehaviour::Configure(s);
  levelKey = s.String("levelKey", levelKey);
  if (s.Has("frameImage")) pendingFrame_ = s.String("frameImage", "");
  status = s.String("status", status);
}

void LevelLayoutExporter::Awake() { ResolveFrame(); }

// The children exist only once the whole scene is built, after Configure.
void LevelLayoutExporter::ResolveFrame() {
  if (!pendingFrame_) return;
  // The name is taken out before the search, so it is tried once; later calls return at the top
  // and do not overwrite a frame set since.
  const std::string name = *std::exchange(pendingFrame_, std::nullopt);
  const Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    const GameObject* child = t->GetChild(i)->gameObject();
    if (child->name() != name) continue;
    frameImage = child->GetComponent<Image>();
    if (!frameImage) engine::Debug::LogWarning("LevelLayoutExporter: the frame " + Quoted(name) + " has no Image");
    return;
  }
  engine::Debug::LogWarning("LevelLayoutExporter: no child named " + Quoted(name) + " for the frame");
}

void RegisterToolComponents() {
  engine::ComponentRegistry::Register<LevelLayoutExporter>(LayoutToolConstants::ExporterTypeName);
}

}  // namespace layouttool
