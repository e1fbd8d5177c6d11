/*
 * Keeps loaded assets in one set of collections and answers requests from them, going to
 * AssetLoader only on a miss. The synchronous getters look up, load and store in one go. The
 * asynchronous ones pass the same steps to GetAsync as functions: hit looks up, load starts the
 * loading, and finish stores the result and makes the answer. There is no locking, so lookups and
 * completions must not run on different threads at once.
 */
#include "game/services/AssetCache.h"

#include <exception>
#include <functional>
#include <optional>
#include <unordered_map>

#include "game/services/AssetLoader.h"

namespace game {
namespace {
// Together with std::equal_to<> this lets the sprite map be searched by string_view without
// building a std::string for each lookup.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The lists are searched from the front and may hold a path twice; the map holds one sprite per
// location. Appending to a list can move its elements, so a pointer from Find must not be used
// after a push_back.
struct Collections {
  std::vector<CachedPrefab> prefabs;
  std::vector<CachedAudioClip> clips;
  std::vector<CachedSpriteSheet> sheets;
  std::vector<CachedTextAsset> texts;
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>, StringHash, std::equal_to<>> sprites;
};
Collections& C() {
  // Built at the first call, so the cache can be used whatever the order in which static objects
  // are initialised.
  static Collections c;
  return c;
}

// First entry whose path is the location; null on a miss.
template <class Entry>
const Entry* Find(const std::vector<Entry>& list, std::string_view location) {
  for (const Entry& e : list) {
    if (e.path == location) return &e;
  }
  return nullptr;
}

// One element per loaded object, in order; an object that is not a sprite leaves an empty element.
CachedSpriteSheet MakeSheet(std::string path, const AssetLoader::Objects& objects) {
  CachedSpriteSheet sheet{std::move(path), {}};
  sheet.sprites.reserve(objects.size());
  for (const auto& obj : objects) sheet.sprites.push_back(std::dynamic_pointer_cast<engine::Sprite>(obj));
  return sheet;
}

std::shared_ptr<engine::Sprite> FindSprite(const CachedSpriteSheet& sheet, std::string_view spriteName) {
  for (const auto& s : sheet.sprites) {
    // The null check is needed because a sheet keeps empty elements for objects that are not
    // sprites. Of two sprites with one name, the first is answered.
    if (s && s->name() == spriteName) return s;
  }
  return nullptr;
}

engine::GameObject* Instantiate(const engine::Prefab& prefab) { return engine::Object::Instantiate(prefab); }

// The shape of every asynchronous getter: a hit completes at once; a miss waits for
// the load, then finish() turns its result into the answer. A throw faults the task.
template <class Answer, class Loaded, class Hit, class Load, class Finish>
assets::Task<Answer> GetAsync(Hit hit, Load load, Finish finish) {
  try {
    // The optional tells hit from miss, not success from failure: a hit may hold a null answer,
    // and it completes the task without a load.
    if (std::optional<Answer> cached = hit()) return assets::Task<Answer>::FromResult(std::move(*cached));
    assets::TaskCompletionSource<Answer> source;
    assets::Task<Loaded> loading = load();
    // Captures copies because the load may complete after this function has returned and its
    // locals are gone.
    loading.ContinueWith([source, loading, finish]() mutable {
      Answer answer{};
      try {
        // A throw while taking the result or in finish() is passed to the waiting task instead of
        // escaping from the continuation.
        answer = finish(loading.Result());
      } catch (...) {
        source.SetException(std::current_exception());
        return;
      }
      // Stands outside the try, so a throw from completing the task does not lead to a second
      // completion with an exception.
      source.SetResult(std::move(answer));
    });
    return source.task();
  } catch (...) {
    // Catches what hit() or load() throws directly, so the caller meets a faulted task rather than
    // an exception.
    return assets::Task<Answer>::FromException(std::current_exception());
  }
}

// A single asset kept in one of the lists (clips, texts).
template <class T, class Entry>
assets::Task<std::shared_ptr<T>> GetListedAsync(std::vector<Entry>& list, std::shared_ptr<T> Entry::*field,
                                                std::string location,
                                                assets::Task<std::shared_ptr<T>> (*loadAsync)(std::string_view)) {
  using Answer = std::shared_ptr<T>;
  // The first two functions run before GetAsync returns and may refer to the locals here. The
  // third can run later, so it holds copies, except for the list, which lives in the static
  // collections.
  return GetAsync<Answer, Answer>(
      [&]() -> std::optional<Answer> {
        if (const Entry* e = Find(list, location)) return (*e).*field;
        return std::nullopt;
      },
      [&] { return loadAsync(location); },
      [&list, field, location](const Answer& asset) {
        if (asset) {
          // The asset member has a different name in each entry type, so it is set through the
          // member pointer. The path must be the entry's first member and the asset its second.
          Entry e{location, nullptr};
          e.*field = asset;
          list.push_back(std::move(e));
        }
        return asset;
      });
}
}  // namespace

engine::GameObject* AssetCache::GetPrefabInstance(std::string_view location) {
  auto& prefabs = C().prefabs;
  std::shared_ptr<engine::Prefab> prefab;
  if (const CachedPrefab* e = Find(prefabs, location)) {
    prefab = e->prefab;
  } else {
    prefab = AssetLoader::LoadPrefab(location);
    // Returns before the append, so a failed load leaves no entry and the next request tries
    // again.
    if (!prefab) return nullptr;
    prefabs.push_back({std::string(location), prefab});
  }
  return Instantiate(*prefab);
}

std::shared_ptr<engine::Sprite> AssetCache::GetSheetSprite(std::string_view sheet, std::string_view spriteName) {
  auto& sheets = C().sheets;
  const CachedSpriteSheet* entry = Find(sheets, sheet);
  if (!entry) {
    std::optional<AssetLoader::Objects> objects = AssetLoader::LoadSubAssets(sheet);
    // Only a failed load is forgotten. A sheet that loaded but lacks the sprite is kept, so asking
    // for that name again answers null without loading.
    if (!objects) return nullptr;
    sheets.push_back(MakeSheet(std::string(sheet), *objects));
    // Taken after the append, which may have moved the elements; it stays valid because nothing is
    // added before its use below.
    entry = &sheets.back();
  }
  return FindSprite(*entry, spriteName);
}

std::shared_ptr<engine::Sprite> AssetCache::GetSprite(std::string_view location) {
  auto& sprites = C().sprites;
  if (auto it = sprites.find(location); it != sprites.end()) return it->second;
  auto sprite = AssetLoader::LoadSprite(location);
  // A null sprite is not stored, as the lookup above would then answer it as a hit for good.
  if (sprite) sprites.emplace(std::string(location), sprite);
  return sprite;
}

std::shared_ptr<engine::AudioClip> AssetCache::GetAudioClip(std::string_view location) {
  auto& clips = C().clips;
  if (const CachedAudioClip* e = Find(clips, location)) return e->clip;
  auto clip = AssetLoader::LoadAudioClip(location);
  if (clip) clips.push_back({std::string(location), clip});
  return clip;
}

std::shared_ptr<engine::TextAsset> AssetCache::GetTextAsset(std::string_view location) {
  auto& texts = C().texts;
  if (const CachedTextAsset* e = Find(texts, location)) return e->text;
  auto text = AssetLoader::LoadTextAsset(location);
  if (text) texts.push_back({std::string(location), text});
  return text;
}

assets::Task<engine::Ref<engine::GameObject>> AssetCache::GetPrefabInstanceAsync(std::string_view location) {
  using Answer = engine::Ref<engine::GameObject>;
  using Loaded = std::shared_ptr<engine::Prefab>;
  // The view may point at text that is gone by the time the load completes, so the continuation
  // works from its own string.
  std::string path(location);
  return GetAsync<Answer, Loaded>(
      [&]() -> std::optional<Answer> {
        if (const CachedPrefab* e = Find(C().prefabs, path)) return Answer(Instantiate(*e->prefab));
        return std::nullopt;
      },
      [&] { return AssetLoader::LoadPrefabAsync(path); },
      [path](const Loaded& prefab) -> Answer {
        if (!prefab) return nullptr;
        // Two overlapping requests for one prefab both miss and both append. Later lookups use the
        // first entry, and each request still gets its own instance.
        C().prefabs.push_back({path, prefab});
        return Instantiate(*prefab);
      });
}

assets::Task<std::shared_ptr<engine::Sprite>> AssetCache::GetSheetSpriteAsync(std::string_view sheet,
                                                                              std::string_view spriteName) {
  using Answer = std::shared_ptr<engine::Sprite>;
  using Loaded = std::optional<AssetLoader::Objects>;
  std::string path(sheet);
  std::string name(spriteName);
  return GetAsync<Answer, Loaded>(
      [&]() -> std::optional<Answer> {
        // Even a null sprite fills the optional and counts as a hit, so a known sheet is not
        // loaded again for a name it lacks.
        if (const CachedSpriteSheet* e = Find(C().sheets, path)) return FindSprite(*e, name);
        return std::nullopt;
      },
      [&] { return AssetLoader::LoadSubAssetsAsync(path); },
      // The entry is appended only once its sprites are complete, so an overlapping
      // request for the same sheet does not see it and appends its own.
      [path, name](const Loaded& objects) -> Answer {
        if (!objects) return nullptr;
        C().sheets.push_back(MakeSheet(path, *objects));
        // Searches the entry just appended, so the answer comes from this request's own load even
        // if an overlapping one stored the sheet earlier.
        return FindSprite(C().sheets.back(), name);
      });
}

assets::Task<std::shared_ptr<engine::AudioClip>> AssetCache::GetAudioClipAsync(std::string_view location) {
  // Differs from the text getter only in the list, the member that holds the asset, and the
  // loader.
  return GetListedAsync(C().clips, &CachedAudioClip::clip, std::string(location), &AssetLoader::LoadAudioClipAsync);
}

assets::Task<std::shared_ptr<engine::TextAsset>> AssetCache::GetTextAssetAsync(std::string_view location) {
  return GetListedAsync(C().texts, &CachedTextAsset::text, std::string(location), &AssetLoader::LoadTextAssetAsync);
}

// These are the live lists, not copies: a later load may move their elements and Reset empties
// them, so keep no reference to an element across either.
const std::vector<CachedPrefab>& AssetCache::prefabs() { return C().prefabs; }
const std::vector<CachedAudioClip>& AssetCache::clips() { return C().clips; }
const std::vector<CachedSpriteSheet>& AssetCache::sheets() { return C().sheets; }
const std::vector<CachedTextAsset>& AssetCache::texts() { return C().texts; }
std::size_t AssetCache::spriteCount() { return C().sprites.size(); }

void AssetCache::Reset() {
  Collections& c = C();
  // Gives up the cache's own references only; an asset still shared elsewhere lives on. A load
  // under way at this point still appends its result when it completes.
  c.prefabs.clear();
  c.clips.clear();
  c.sheets.clear();
  c.texts.clear();
  c.sprites.clear();
}

}  // namespace game
