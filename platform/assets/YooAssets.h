#pragma once
#include <memory>
#include <optional>
#include <string>
#include <stdexcept>
#include <string_view>

#include "assets/AssetHandle.h"
#include "assets/ResourcePackage.h"

namespace assets {

// A misuse of the asset system (no default package, used before Initialize).
class AssetException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The asset system: named packages, one of them the default that the typed
// loads go to. Asynchronous work is done once a frame, on the main thread, in
// the frame loop's update stage. Initialize also installs the resolver through
// which prefabs and animator controllers find the default package's assets.
class YooAssets {
 public:
  // Brings the system up once; later calls do nothing.
  static void Initialize();
  static bool Initialized();

  // The package of that name, or null.
  static ResourcePackage* TryGetPackage(std::string_view packageName);
  // A new package; an existing name logs an error and answers the existing one.
  static ResourcePackage* CreatePackage(std::string_view packageName);
  // The package of that name; logs an error and answers null when there is none.
  static ResourcePackage* GetPackage(std::string_view packageName);

  static void SetDefaultPackage(ResourcePackage* package);
  static ResourcePackage* DefaultPackage();

  // Typed loads from the default package. Throw AssetException when there is none.
  template <class T>
  static std::shared_ptr<AssetHandle> LoadAssetSync(std::string_view location) {
    return Default().LoadAssetSync<T>(location);
  }
  template <class T>
  static std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view location) {
    return Default().LoadAssetAsync<T>(location);
  }
  template <class T>
  static std::shared_ptr<SubAssetsHandle> LoadSubAssetsSync(std::string_view location) {
    return Default().LoadSubAssetsSync<T>(location);
  }
  template <class T>
  static std::shared_ptr<SubAssetsHandle> LoadSubAssetsAsync(std::string_view location) {
    return Default().LoadSubAssetsAsync<T>(location);
  }

  // ResourcePackage::Prefetch and PeekText on the default package; without one
  // the hint does nothing and there is no text (neither is a load).
  static void Prefetch(std::string_view location);
  static std::optional<std::string> PeekText(std::string_view location);

  // Advances every package's queued work (the frame hook calls it).
  static void Update();

  // Takes the whole system back to its state before Initialize: queued work fails,
  // packages go away, the frame hook and the resolver are removed.
  static void Reset();

 private:
  static ResourcePackage& Default();
};

}  // namespace assets
