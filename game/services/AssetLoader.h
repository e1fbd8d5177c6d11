#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "assets/Task.h"
#include "engine/AudioClip.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"

namespace game {

// Loads one asset of a kind by location from the default asset package. Holds
// nothing: every call takes a new handle and never releases it. A location the
// package does not hold, or holds an asset of another kind at, answers null.
// Exceptions of the asset system pass to the caller of a synchronous load and
// fault the task of an asynchronous one, which otherwise completes on the main
// thread (already complete when the package had the asset loaded).
class AssetLoader {
 public:
  using Objects = std::vector<std::shared_ptr<engine::Object>>;

  static std::shared_ptr<engine::Prefab> LoadPrefab(std::string_view location);
  static std::shared_ptr<engine::AudioClip> LoadAudioClip(std::string_view location);
  static std::shared_ptr<engine::TextAsset> LoadTextAsset(std::string_view location);
  static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view location);
  // The sprites inside the asset in the package's order, unconverted; nullopt when the load fails.
  static std::optional<Objects> LoadSubAssets(std::string_view location);

  static assets::Task<std::shared_ptr<engine::Prefab>> LoadPrefabAsync(std::string_view location);
  static assets::Task<std::shared_ptr<engine::AudioClip>> LoadAudioClipAsync(std::string_view location);
  static assets::Task<std::shared_ptr<engine::TextAsset>> LoadTextAssetAsync(std::string_view location);
  static assets::Task<std::shared_ptr<engine::Sprite>> LoadSpriteAsync(std::string_view location);
  static assets::Task<std::optional<Objects>> LoadSubAssetsAsync(std::string_view location);
};

}  // namespace game
