/*
 * Fetches assets through YooAssets handles and narrows what comes back to the type the caller
 * asked for. Single-asset loads go through LoadSync or LoadAsync and end in the same conversion,
 * so a mismatch of kind gives null on both paths. Sub-asset loads use ConvertAll instead, which
 * leaves the objects at their base type.
 */
#include "game/services/AssetLoader.h"

#include <exception>
#include <type_traits>
#include <typeinfo>

#include "assets/YooAssets.h"

namespace game {
namespace {
// A text asset may be of a derived class; every other kind only of its own.
template <class T>
std::shared_ptr<T> Convert(const std::shared_ptr<engine::Object>& obj) {
  if (!obj) return nullptr;
  if constexpr (std::is_same_v<T, engine::TextAsset>) {
    return std::dynamic_pointer_cast<T>(obj);
  } else {
    // typeid on a reference to a polymorphic object gives its runtime type, so the static cast is
    // reached only on an exact match. An object of a class derived from T compares unequal and
    // gives null.
    const engine::Object& ref = *obj;
    return typeid(ref) == typeid(T) ? std::static_pointer_cast<T>(obj) : nullptr;
  }
}

std::optional<AssetLoader::Objects> ConvertAll(const assets::SubAssetsHandle& handle) {
  const auto all = handle.AllAssetObjects();
  // No list means the load gave nothing, while a list with no entries comes back as an engaged,
  // empty vector, so callers can tell the two apart.
  if (!all) return std::nullopt;
  return *all;
}

template <class T>
std::shared_ptr<T> LoadSync(std::string_view location) {
  const auto handle = assets::YooAssets::LoadAssetSync<T>(location);
  return Convert<T>(handle->AssetObject());
}

// Starts the load now; the result is read once the handle is done. A throw at
// any step faults the task.
template <class Result, class Start, class Read>
assets::Task<Result> LoadAsync(Start start, Read read) {
  assets::TaskCompletionSource<Result> source;
  try {
    auto handle = start();
    // The continuation may run after this function has returned, so it owns copies of the source,
    // the handle and the reader instead of referring to locals.
    handle->Task().ContinueWith([source, handle, read]() mutable {
      Result result;
      try {
        result = read(*handle);
      } catch (...) {
        // The outer catch no longer guards a continuation that runs later, so a throwing reader
        // has to be caught here. Returning keeps SetResult from completing a task that has already
        // faulted.
        source.SetException(std::current_exception());
        return;
      }
      source.SetResult(std::move(result));
    });
  } catch (...) {
    source.SetException(std::current_exception());
  }
  return source.task();
}

template <class T>
assets::Task<std::shared_ptr<T>> LoadAssetAsync(std::string_view location) {
  // LoadAsync calls the start lambda before it returns, so the captured view is used while the
  // caller's argument is still alive.
  return LoadAsync<std::shared_ptr<T>>([location] { return assets::YooAssets::LoadAssetAsync<T>(location); },
                                       [](const assets::AssetHandle& h) { return Convert<T>(h.AssetObject()); });
}
}  // namespace

std::shared_ptr<engine::Prefab> AssetLoader::LoadPrefab(std::string_view location) {
  return LoadSync<engine::Prefab>(location);
}
std::shared_ptr<engine::AudioClip> AssetLoader::LoadAudioClip(std::string_view location) {
  return LoadSync<engine::AudioClip>(location);
}
std::shared_ptr<engine::TextAsset> AssetLoader::LoadTextAsset(std::string_view location) {
  return LoadSync<engine::TextAsset>(location);
}
std::shared_ptr<engine::Sprite> AssetLoader::LoadSprite(std::string_view location) {
  return LoadSync<engine::Sprite>(location);
}
std::optional<AssetLoader::Objects> AssetLoader::LoadSubAssets(std::string_view location) {
  // The temporary handle lives until the end of this statement; ConvertAll returns a copy of the
  // list, so the result does not point into it.
  return ConvertAll(*assets::YooAssets::LoadSubAssetsSync<engine::Sprite>(location));
}

assets::Task<std::shared_ptr<engine::Prefab>> AssetLoader::LoadPrefabAsync(std::string_view location) {
  return LoadAssetAsync<engine::Prefab>(location);
}
assets::Task<std::shared_ptr<engine::AudioClip>> AssetLoader::LoadAudioClipAsync(std::string_view location) {
  return LoadAssetAsync<engine::AudioClip>(location);
}
assets::Task<std::shared_ptr<engine::TextAsset>> AssetLoader::LoadTextAssetAsync(std::string_view location) {
  return LoadAssetAsync<engine::TextAsset>(location);
}
assets::Task<std::shared_ptr<engine::Sprite>> AssetLoader::LoadSpriteAsync(std::string_view location) {
  return LoadAssetAsync<engine::Sprite>(location);
}
assets::Task<std::optional<AssetLoader::Objects>> AssetLoader::LoadSubAssetsAsync(std::string_view location) {
  return LoadAsync<std::optional<Objects>>(
      [location] { return assets::YooAssets::LoadSubAssetsAsync<engine::Sprite>(location); },
      [](const assets::SubAssetsHandle& h) { return ConvertAll(h); });
}

}  // namespace game
