#pragma once
#include <exception>
#include <memory>
#include <vector>

#include "assets/AsyncOperation.h"
#include "engine/Object.h"

namespace assets {

// A load request's handle. It answers its result once done; a load that threw
// keeps the exception and rethrows it when the result is read.
class HandleBase : public AsyncOperationBase {
 protected:
  friend class ResourcePackage;
  void Check() const {
    if (exception_) std::rethrow_exception(exception_);
  }
  std::exception_ptr exception_;
};

// One asset: the object itself, shared with the package (never a copy).
class AssetHandle final : public HandleBase {
 public:
  // The loaded asset; null while loading or when the load failed.
  std::shared_ptr<engine::Object> AssetObject() const {
    Check();
    return asset_;
  }
  template <class T>
  std::shared_ptr<T> GetAssetObject() const {
    return std::dynamic_pointer_cast<T>(AssetObject());
  }

 private:
  friend class ResourcePackage;
  std::shared_ptr<engine::Object> asset_;
};

// The sub-assets of one asset (the sprites of a sheet), in the package's order.
class SubAssetsHandle final : public HandleBase {
 public:
  using Objects = std::vector<std::shared_ptr<engine::Object>>;
  // The loaded sub-assets (shared with the package); null while loading or when the load failed.
  std::shared_ptr<const Objects> AllAssetObjects() const {
    Check();
    return objects_;
  }

 private:
  friend class ResourcePackage;
  std::shared_ptr<const Objects> objects_;
};

}  // namespace assets
