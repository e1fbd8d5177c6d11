/*
 * Maps the save data to and from an NRBF stream. Each ClassTraits specialisation pairs a member
 * layout with a Write that emits the values, and the same layout later checks what is read.
 * Serialize hands the root to the object writer; Deserialize parses the bytes into a tree, then a
 * single GraphReader walks root, level list, records and piece maps. Member order is the contract
 * between the three sides: changing it in a layout means changing the writes and the read indices
 * too.
 */
#include "game/services/SaveSerializer.h"

#include "game/GameConstants.h"
#include "nrbf/GraphReader.h"
#include "nrbf/ObjectWriter.h"
#include "nrbf/Tree.h"

namespace {
using PieceMap = nrbf::Dictionary<int32_t, bool>;
using RecordList = nrbf::List<std::shared_ptr<game::LevelProgressRecord>>;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
}  // namespace

// Write has to emit values in exactly the order Layout lists them, since they carry no names of
// their own. ReadRecord relies on the same order: index 0 is levelId and index 4 is placedPieces.
template <>
struct nrbf::ClassTraits<game::LevelProgressRecord> {
  static const ClassLayout& Layout() {
    // Built on first use, so it can ask the piece map's layout for its name without depending on
    // the initialisation order of globals.
    static const ClassLayout layout{std::string(game::GameConstants::LevelRecordClassName),
                                    std::string(game::GameConstants::SaveLibraryName),
                                    {{"levelId", TypeInfo::Primitive(PrimitiveType::Int32)},
                                     {"completed", TypeInfo::Primitive(PrimitiveType::Boolean)},
                                     {"completionTime", TypeInfo::Primitive(PrimitiveType::Int32)},
                                     {"resumeTime", TypeInfo::Primitive(PrimitiveType::Int32)},
                                     {"placedPieces", TypeInfo::SystemClass(ClassTraits<PieceMap>::Layout().name)}}};
    return layout;
  }
  static void Write(ObjectWriter& w, const game::LevelProgressRecord& r) {
    w.BeginClass(Layout());
    w.Int32(r.levelId);
    w.Boolean(r.completed);
    w.Int32(r.completionTime);
    w.Int32(r.resumeTime);
    w.Reference(RefTo(r.placedPieces));
  }
};

// The same pairing for the root object: the four settings are indices 0 to 3 and the level list is
// index 4 when Deserialize reads them back.
template <>
struct nrbf::ClassTraits<game::PlayerSaveData> {
  static const ClassLayout& Layout() {
    static const ClassLayout layout{std::string(game::GameConstants::SaveDataClassName),
                                    std::string(game::GameConstants::SaveLibraryName),
                                    {{"musicVolume", TypeInfo::Primitive(PrimitiveType::Single)},
                                     {"soundVolume", TypeInfo::Primitive(PrimitiveType::Single)},
                                     {"fullScreen", TypeInfo::Primitive(PrimitiveType::Boolean)},
                                     {"showFirstPlayHint", TypeInfo::Primitive(PrimitiveType::Boolean)},
                                     {"levels", TypeInfo::SystemClass(ClassTraits<RecordList>::Layout().name)}}};
    return layout;
  }
  static void Write(ObjectWriter& w, const game::PlayerSaveData& d) {
    w.BeginClass(Layout());
    w.Single(d.musicVolume);
    w.Single(d.soundVolume);
    w.Boolean(d.fullScreen);
    w.Boolean(d.showFirstPlayHint);
    w.Reference(RefTo(d.levels));
  }
};

namespace game {
namespace {

std::shared_ptr<LevelProgressRecord> ReadRecord(nrbf::GraphReader& r, const nrbf::Object& object) {
  // The shape check comes first because the fixed indices and typed reads below are valid only for
  // a class with this layout.
  if (!r.IsClass(object, nrbf::ClassTraits<LevelProgressRecord>::Layout())) return nullptr;
  auto v = r.Values(object);
  const nrbf::Object* pieces = r.Take(v[4]);
  // A record without a piece map is rejected, not given an empty one; a level with no pieces
  // placed still refers to a map.
  if (pieces == nullptr) return nullptr;
  auto map = nrbf::ClassTraits<PieceMap>::Read(r, *pieces);
  if (!map) return nullptr;
  auto record = std::make_shared<LevelProgressRecord>();
  record->levelId = v[0].AsInt32();
  record->completed = v[1].AsBoolean();
  record->completionTime = v[2].AsInt32();
  record->resumeTime = v[3].AsInt32();
  record->placedPieces = std::move(*map);
  return record;
}

std::optional<SavedObject> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::string SaveSerializer::Serialize(const PlayerSaveData& data) {
  return nrbf::ObjectWriter::Serialize(nrbf::RefTo(data));
}

// There are three outcomes: nullopt for a stream that is broken or of the wrong shape, a type name
// alone for a root of another kind, and a type name with save data for a full match.
std::optional<SavedObject> SaveSerializer::Deserialize(std::string bytes, std::string* error) {
  auto tree = nrbf::Tree::Parse(std::move(bytes), error);
  if (!tree) return std::nullopt;
  nrbf::GraphReader r(*tree);
  const nrbf::Object* root = r.TakeRoot();
  SavedObject result;
  if (root->kind != nrbf::Object::Kind::Class) {
    result.typeName = root->kind == nrbf::Object::Kind::String ? "System.String" : "array";
    return result;
  }
  const auto& layout = nrbf::ClassTraits<PlayerSaveData>::Layout();
  const auto& info = tree->Class(*root);
  result.typeName = tree->ClassName(info);
  // Both the class name and the library must match. Another class is not an error here, so the
  // result returns with saveData empty; past this line the root claims to be save data and any
  // mismatch fails.
  if (result.typeName != layout.name || tree->LibraryName(info.libraryId) != layout.library) return result;

  if (!r.IsClass(*root, layout)) return Fail(error, "save data of another shape");
  auto v = r.Values(*root);
  const nrbf::Object* levels = r.Take(v[4]);
  if (levels == nullptr) return Fail(error, "save data without its level list");
  // The callback uses the same reader for each record, so the whole graph is read through one
  // GraphReader.
  auto list = nrbf::ClassTraits<RecordList>::Read(r, *levels, [&](const nrbf::Object& o) { return ReadRecord(r, o); });
  if (!list) return Fail(error, "level list of another shape");
  // Filled only after the list has been read in full, so a failure never hands out half-loaded
  // data.
  auto data = std::make_shared<PlayerSaveData>();
  data->musicVolume = v[0].AsSingle();
  data->soundVolume = v[1].AsSingle();
  data->fullScreen = v[2].AsBoolean();
  data->showFirstPlayHint = v[3].AsBoolean();
  data->levels = std::move(*list);
  result.saveData = std::move(data);
  return result;
}

}  // namespace game
