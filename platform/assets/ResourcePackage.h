#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "assets/AssetHandle.h"
#include "assets/AsyncOperation.h"
#include "assets/ImagePrefetch.h"
#include "assets/PackageManifest.h"

namespace engine {
class Texture2D;
}

namespace assets {

// Offline play: every asset lies in the package folder that ships with the game.
struct OfflinePlayModeParameters {
  // The package folder; empty: <Application::dataPath()>/<package name>.
  std::string packageRoot;
};

// A named package of assets read from a folder with a manifest. Loads are typed:
// a location answers its asset only when the requested type is the one of its
// kind (engine::Object takes any). A successfully loaded asset stays loaded and
// is answered again without touching the files; a failure leaves no trace.
class ResourcePackage {
 public:
  explicit ResourcePackage(std::string name);
  ~ResourcePackage();
  ResourcePackage(const ResourcePackage&) = delete;
  ResourcePackage& operator=(const ResourcePackage&) = delete;

  const std::string& PackageName() const { return name_; }
  // None before InitializeAsync, Processing until its operation is done, then its outcome.
  EOperationStatus InitializeStatus() const { return initStatus_; }

  // Reads the manifest at the next frame. A missing or malformed manifest fails
  // the operation (one error logged); the package then answers every load with null.
  std::shared_ptr<InitializationOperation> InitializeAsync(const OfflinePlayModeParameters& parameters);

  // Whether the location names an asset of the package.
  bool CheckLocationValid(std::string_view location) const;

  std::shared_ptr<AssetHandle> LoadAssetSync(std::string_view location, const std::type_info& type);
  // Done at once when the asset is loaded already; otherwise done at the next frame.
  std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view location, const std::type_info& type);
  // The sprites of a sheet (or the one sprite of a sprite location), in manifest order.
  std::shared_ptr<SubAssetsHandle> LoadSubAssetsSync(std::string_view location, const std::type_info& type);
  std::shared_ptr<SubAssetsHandle> LoadSubAssetsAsync(std::string_view location, const std::type_info& type);

  template <class T>
  std::shared_ptr<AssetHandle> LoadAssetSync(std::string_view location) {
    return LoadAssetSync(location, typeid(T));
  }
  template <class T>
  std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view location) {
    return LoadAssetAsync(location, typeid(T));
  }
  template <class T>
  std::shared_ptr<SubAssetsHandle> LoadSubAssetsSync(std::string_view location) {
    return LoadSubAssetsSync(location, typeid(T));
  }
  template <class T>
  std::shared_ptr<SubAssetsHandle> LoadSubAssetsAsync(std::string_view location) {
    return LoadSubAssetsAsync(location, typeid(T));
  }

  // A hint that the location will be loaded soon: the image file of a sprite or
  // sheet location, or every image that a prefab's settings name (a location, or
  // "<sheet>#<sprite>"), starts decoding on a worker thread, unless its texture
  // is loaded or the prefab loaded already. The load itself is unchanged: it
  // takes the pixels (waiting for the worker if need be) and makes the texture,
  // and it reads the file itself when the worker found nothing. Other kinds and
  // unknown locations do nothing; nothing is logged.
  void Prefetch(std::string_view location);
  // The text of a text asset's file, read now without loading, keeping or
  // logging anything; nullopt when there is none (a look ahead, not a load).
  std::optional<std::string> PeekText(std::string_view location) const;
  const ImagePrefetch& prefetch() const { return prefetch_; }

  // How many load handles the package has handed out.
  int handleCount() const { return handleCount_; }

  // Runs the work queued for this frame (called by the asset system once a frame).
  void Update();
  // Fails whatever is still queued (the asset system is going away).
  void Abort();

 private:
  struct Loaded {
    std::shared_ptr<engine::Object> asset;         // null for a sheet
    std::shared_ptr<const SubAssetsHandle::Objects> subs;  // sprites of a sheet or sprite
  };

  // The loaded asset of the location, loading it now if need be; null when the
  // location is unknown, of another kind or does not load. May throw.
  const Loaded* Acquire(std::string_view location);
  std::optional<Loaded> LoadEntry(const std::string& location, const ManifestEntry& entry);
  std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& location, const std::string& file);
  std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& location, const ManifestEntry& entry);
  void PrefetchImage(const ManifestEntry& entry);
  void PrefetchPrefabImages(const ManifestEntry& prefab);
  bool Usable() const { return initStatus_ == EOperationStatus::Succeed; }
  using Matcher = bool (*)(const ManifestEntry&, const std::type_info&);
  static bool MatchesAsset(const ManifestEntry& entry, const std::type_info& type);
  static bool MatchesSubAssets(const ManifestEntry& entry, const std::type_info& type);
  // The loaded asset for a handle, or null with the handle finished as failed.
  const Loaded* Take(HandleBase& handle, std::string_view location, const std::type_info& type, Matcher matches);
  void FillAsset(AssetHandle& handle, std::string_view location, const std::type_info& type);
  void FillSubAssets(SubAssetsHandle& handle, std::string_view location, const std::type_info& type);

  std::string name_;
  EOperationStatus initStatus_ = EOperationStatus::None;
  std::filesystem::path root_;
  PackageManifest manifest_;
  std::map<std::string, Loaded, std::less<>> loaded_;
  std::map<std::pair<std::string, bool>, std::shared_ptr<engine::Texture2D>> textures_;
  std::set<std::string, std::less<>> loading_;  // locations being loaded, against reference cycles
  std::vector<std::pair<std::shared_ptr<AsyncOperationBase>, std::function<void()>>> pending_;
  int handleCount_ = 0;
  ImagePrefetch prefetch_;
};

}  // namespace assets
