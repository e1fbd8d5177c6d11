#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/Task.h"
#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"

namespace game {

struct CachedPrefab {
  std::string path;
  std::shared_ptr<engine::Prefab> prefab;
};
struct CachedAudioClip {
  std::string path;
  std::shared_ptr<engine::AudioClip> clip;
};
struct CachedSpriteSheet {
  std::string path;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;  // null where the package gave no sprite
};
struct CachedTextAsset {
  std::string path;
  std::shared_ptr<engine::TextAsset> text;
};

// Every asset of the game, by location (exact, case-sensitive). The first request
// loads through AssetLoader; what loaded stays for the run, a miss is not kept and
// is loaded again next time. Prefab getters answer a new instance at every call.
// The asynchronous getters share the collections; a cached asset completes them
// before they return, a load completes them on the main thread, a throw faults them.
class AssetCache {
 public:
  static engine::GameObject* GetPrefabInstance(std::string_view location);
  static std::shared_ptr<engine::Sprite> GetSheetSprite(std::string_view sheet, std::string_view spriteName);
  static std::shared_ptr<engine::Sprite> GetSprite(std::string_view location);
  static std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view location);
  static std::shared_ptr<engine::TextAsset> GetTextAsset(std::string_view location);

  static assets::Task<engine::Ref<engine::GameObject>> GetPrefabInstanceAsync(std::string_view location);
  static assets::Task<std::shared_ptr<engine::Sprite>> GetSheetSpriteAsync(std::string_view sheet,
                                                                           std::string_view spriteName);
  static assets::Task<std::shared_ptr<engine::AudioClip>> GetAudioClipAsync(std::string_view location);
  static assets::Task<std::shared_ptr<engine::TextAsset>> GetTextAssetAsync(std::string_view location);

  // The collections, in the order of first successful loads.
  static const std::vector<CachedPrefab>& prefabs();
  static const std::vector<CachedAudioClip>& clips();
  static const std::vector<CachedSpriteSheet>& sheets();
  static const std::vector<CachedTextAsset>& texts();
  static std::size_t spriteCount();

  // Empties every collection.
  static void Reset();
};

}  // namespace game
