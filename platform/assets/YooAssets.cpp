/*
 * Keeps the process-wide asset system in one State object: the packages, the default among them,
 * the frame hook and the resolver. Initialize connects it to the frame loop and to the engine's
 * asset lookup, and Reset undoes both. Once a frame the hook drives each package's queue, while
 * the resolver answers lookups at once with synchronous loads from the default package.
 */
#include "assets/YooAssets.h"

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerLoop.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"

namespace assets {
namespace {
// Prefab settings and animator controllers name assets by location; a sprite
// of a sheet is named "<sheet location>#<sprite name>".
class PackageResolver final : public engine::AssetResolver {
 public:
  // For "ui/icons#star" this loads the sheet "ui/icons" and returns its sprite named "star". The
  // '#' form serves requests for exactly engine::Sprite; even engine::Object gets null.
  std::shared_ptr<engine::Object> Resolve(std::string_view location, const std::type_info& type) override {
    ResourcePackage* package = YooAssets::DefaultPackage();
    if (!package) return nullptr;
    const auto hash = location.find('#');
    if (hash == std::string_view::npos) return package->LoadAssetSync(location, type)->AssetObject();
    if (type != typeid(engine::Sprite)) return nullptr;
    const auto sprites = package->LoadSubAssetsSync<engine::Sprite>(location.substr(0, hash))->AllAssetObjects();
    if (!sprites) return nullptr;
    const std::string_view spriteName = location.substr(hash + 1);
    for (const auto& s : *sprites) {
      if (s && s->name() == spriteName) return s;
    }
    return nullptr;
  }
};

struct State {
  bool initialized = false;
  // Held by pointer so that the raw package pointers handed out stay valid when the vector grows.
  std::vector<std::unique_ptr<ResourcePackage>> packages;
  ResourcePackage* defaultPackage = nullptr;
  int hookId = 0;
  PackageResolver resolver;
};
State& S() {
  static State s;
  return s;
}

void RequireInitialized() {
  if (!S().initialized) throw AssetException("the asset system is not initialised (YooAssets::Initialize)");
}
}  // namespace

void YooAssets::Initialize() {
  State& s = S();
  if (s.initialized) return;
  s.initialized = true;
  s.hookId = engine::PlayerLoop::AddHook(engine::FrameStage::Update, [] { YooAssets::Update(); }, "asset system");
  engine::AssetResolver::Install(&s.resolver);
}

bool YooAssets::Initialized() { return S().initialized; }

ResourcePackage* YooAssets::TryGetPackage(std::string_view packageName) {
  for (const auto& p : S().packages) {
    if (p->PackageName() == packageName) return p.get();
  }
  return nullptr;
}

ResourcePackage* YooAssets::CreatePackage(std::string_view packageName) {
  RequireInitialized();
  if (ResourcePackage* existing = TryGetPackage(packageName)) {
    engine::Debug::LogError("asset package '" + std::string(packageName) + "' exists already");
    return existing;
  }
  S().packages.push_back(std::make_unique<ResourcePackage>(std::string(packageName)));
  return S().packages.back().get();
}

ResourcePackage* YooAssets::GetPackage(std::string_view packageName) {
  ResourcePackage* p = TryGetPackage(packageName);
  if (!p) engine::Debug::LogError("there is no asset package '" + std::string(packageName) + "'");
  return p;
}

// Stores the pointer without owning or checking it; null leaves the system with no default.
void YooAssets::SetDefaultPackage(ResourcePackage* package) { S().defaultPackage = package; }

ResourcePackage* YooAssets::DefaultPackage() { return S().defaultPackage; }

ResourcePackage& YooAssets::Default() {
  RequireInitialized();
  if (!S().defaultPackage) throw AssetException("no default asset package (YooAssets::SetDefaultPackage)");
  return *S().defaultPackage;
}

void YooAssets::Prefetch(std::string_view location) {
  if (ResourcePackage* package = S().defaultPackage) package->Prefetch(location);
}

std::optional<std::string> YooAssets::PeekText(std::string_view location) {
  ResourcePackage* package = S().defaultPackage;
  return package ? package->PeekText(location) : std::nullopt;
}

// The size is read anew at each step, so a package created during the pass is still updated in it.
void YooAssets::Update() {
  // By index: work that completes may create packages.
  for (std::size_t i = 0; i < S().packages.size(); ++i) S().packages[i]->Update();
}

void YooAssets::Reset() {
  State& s = S();
  // Work is failed while the packages and the default still exist, because code reacting to a
  // failure may call back in. A package created meanwhile is reached too, as the size is read at
  // each step.
  for (std::size_t i = 0; i < s.packages.size(); ++i) s.packages[i]->Abort();
  s.defaultPackage = nullptr;
  s.packages.clear();
  // Zero stands for no hook, so calling Reset without Initialize removes nothing.
  if (s.hookId) engine::PlayerLoop::RemoveHook(s.hookId);
  s.hookId = 0;
  // Removes the resolver only if it is still this one; another installed since then stays in
  // place.
  if (engine::AssetResolver::Installed() == &s.resolver) engine::AssetResolver::Install(nullptr);
  s.initialized = false;
}

}  // namespace assets
