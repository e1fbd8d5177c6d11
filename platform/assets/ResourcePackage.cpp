/*
 * Turns manifest locations into engine objects and hands them out through operation handles. A
 * load first passes Take, which wants a usable package, a known location and a matching type, and
 * then reaches Acquire, which answers from loaded_ or has LoadEntry read and decode the file.
 * Asynchronous calls for assets not yet loaded queue a closure in pending_, and the next Update
 * sends it down the same path. Nothing loads until the queued initialisation has read the
 * manifest. Prefetching runs beside this path: it starts image decoding early, and LoadTexture
 * later collects the pixels.
 */
#include "assets/ResourcePackage.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "assets/AssetDecoders.h"
#include "engine/AnimationClip.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"

namespace assets {
namespace fs = std::filesystem;
namespace {
// The engine type a request must name to get an asset of this kind. A sheet has no object of its
// own, so it gets typeid(void) as a placeholder.
const std::type_info& KindType(AssetKind kind) {
  switch (kind) {
    case AssetKind::Prefab: return typeid(engine::Prefab);
    case AssetKind::AudioClip: return typeid(engine::AudioClip);
    case AssetKind::TextAsset: return typeid(engine::TextAsset);
    case AssetKind::Sprite: return typeid(engine::Sprite);
    case AssetKind::SpriteSheet: return typeid(void);  // sub-assets only
    case AssetKind::AnimationClip: return typeid(engine::AnimationClip);
    case AssetKind::AnimatorController: return typeid(engine::AnimatorController);
    case AssetKind::Font: return typeid(engine::Font);
  }
  return typeid(void);
}

std::string Describe(const std::string& location, const ManifestEntry& entry) {
  return "asset '" + location + "' (" + entry.file + ")";
}
}  // namespace

ResourcePackage::ResourcePackage(std::string name) : name_(std::move(name)) {}

// Queued closures hold a raw pointer to this package. Abort finishes their operations as failed
// without running the closures, so none of them is left to run after the package is gone.
ResourcePackage::~ResourcePackage() { Abort(); }

std::shared_ptr<InitializationOperation> ResourcePackage::InitializeAsync(const OfflinePlayModeParameters& parameters) {
  auto op = std::make_shared<InitializationOperation>();
  // The status leaves None on the first call and never returns to it, so a second call is refused
  // even after a failed initialisation. The refusal is queued like any other outcome and does not
  // touch the first operation's result.
  if (initStatus_ != EOperationStatus::None) {
    engine::Debug::LogWarning("asset package '" + name_ + "' is initialised already");
    pending_.emplace_back(op, [op] { op->Finish(false, "the package is initialised already"); });
    return op;
  }
  initStatus_ = EOperationStatus::Processing;
  const fs::path root = parameters.packageRoot.empty() ? fs::path(engine::Application::dataPath()) / name_
                                                       : fs::path(parameters.packageRoot);
  pending_.emplace_back(op, [this, op, root] {
    std::string error;
    try {
      manifest_ = PackageManifest::Read(root);
    } catch (const std::exception& e) {
      error = e.what();
    }
    // The status is settled before the operation finishes, so code that sees the operation done
    // already finds the package usable or failed.
    initStatus_ = error.empty() ? EOperationStatus::Succeed : EOperationStatus::Failed;
    if (!error.empty()) engine::Debug::LogError("asset package '" + name_ + "' cannot be initialised: " + error);
    op->Finish(error.empty(), error);
  });
  return op;
}

// Consults the manifest alone: false until initialisation has succeeded, and true says nothing
// about whether the file exists or decodes.
bool ResourcePackage::CheckLocationValid(std::string_view location) const {
  return Usable() && manifest_.Find(location) != nullptr;
}

// Types are compared exactly, not by inheritance: a Font entry answers to Font and to
// engine::Object, and to no other class. Sheets are refused even for engine::Object because their
// Loaded::asset is null.
bool ResourcePackage::MatchesAsset(const ManifestEntry& entry, const std::type_info& type) {
  if (entry.kind == AssetKind::SpriteSheet) return false;
  return type == typeid(engine::Object) || type == KindType(entry.kind);
}

// Only the two sprite kinds fill Loaded::subs. Refusing the others here keeps a null list from
// reaching a handle that then reports success.
bool ResourcePackage::MatchesSubAssets(const ManifestEntry& entry, const std::type_info& type) {
  if (entry.kind != AssetKind::Sprite && entry.kind != AssetKind::SpriteSheet) return false;
  return type == typeid(engine::Object) || type == typeid(engine::Sprite);
}

// ---------------------------------------------------------------- handles

const ResourcePackage::Loaded* ResourcePackage::Take(HandleBase& handle, std::string_view location,
                                                     const std::type_info& type, Matcher matches) {
  // A package that is not initialised is treated like an unknown location, so the manifest is not
  // consulted and the handle fails with the same message.
  const ManifestEntry* entry = Usable() ? manifest_.Find(location) : nullptr;
  if (!entry || !matches(*entry, type)) {
    handle.Finish(false, entry ? "the location holds no asset of this type" : "no asset at this location");
    return nullptr;
  }
  const Loaded* loaded = nullptr;
  try {
    loaded = Acquire(location);
  } catch (const std::exception& e) {
    // An exception thrown while loading becomes a failed handle instead of reaching the caller. It
    // is stored before Finish so that it is there once the handle counts as done.
    handle.exception_ = std::current_exception();
    handle.Finish(false, e.what());
    return nullptr;
  }
  // On success the handle is left unfinished: the Fill method that called must store its result
  // first and then finish it.
  if (!loaded) handle.Finish(false, "the asset does not load");
  return loaded;
}

void ResourcePackage::FillAsset(AssetHandle& handle, std::string_view location, const std::type_info& type) {
  if (const Loaded* loaded = Take(handle, location, type, &MatchesAsset)) {
    handle.asset_ = loaded->asset;
    handle.Finish(true);
  }
}

void ResourcePackage::FillSubAssets(SubAssetsHandle& handle, std::string_view location, const std::type_info& type) {
  if (const Loaded* loaded = Take(handle, location, type, &MatchesSubAssets)) {
    handle.objects_ = loaded->subs;
    handle.Finish(true);
  }
}

std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetSync(std::string_view location, const std::type_info& type) {
  // Counts every request, failed ones included. The caller gets a handle in either case and reads
  // the outcome from it.
  ++handleCount_;
  auto handle = std::make_shared<AssetHandle>();
  FillAsset(*handle, location, type);
  return handle;
}

std::shared_ptr<SubAssetsHandle> ResourcePackage::LoadSubAssetsSync(std::string_view location,
                                                                    const std::type_info& type) {
  ++handleCount_;
  auto handle = std::make_shared<SubAssetsHandle>();
  FillSubAssets(*handle, location, type);
  return handle;
}

std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetAsync(std::string_view location, const std::type_info& type) {
  ++handleCount_;
  auto handle = std::make_shared<AssetHandle>();
  // An asset that is loaded already finishes the handle before it is returned, so callers must not
  // count on a frame passing.
  if (loaded_.find(location) != loaded_.end()) {
    FillAsset(*handle, location, type);
  } else {
    // The location is copied because the caller's view may be gone by the next frame. The type is
    // kept by address, which is fine for a typeid result: it lives until the program ends.
    pending_.emplace_back(handle, [this, handle, loc = std::string(location), t = &type] { FillAsset(*handle, loc, *t); });
  }
  return handle;
}

std::shared_ptr<SubAssetsHandle> ResourcePackage::LoadSubAssetsAsync(std::string_view location,
                                                                     const std::type_info& type) {
  ++handleCount_;
  auto handle = std::make_shared<SubAssetsHandle>();
  if (loaded_.find(location) != loaded_.end()) {
    FillSubAssets(*handle, location, type);
  } else {
    pending_.emplace_back(handle,
                          [this, handle, loc = std::string(location), t = &type] { FillSubAssets(*handle, loc, *t); });
  }
  return handle;
}

void ResourcePackage::Update() {
  prefetch_.Tick();
  // Work queued while this runs waits for the next frame.
  auto work = std::move(pending_);
  pending_.clear();
  // Items run in the order they were queued. A load requested right after InitializeAsync in the
  // same frame therefore works: the manifest is read first, and the package is usable when the
  // load's turn comes.
  for (auto& item : work) item.second();
}

void ResourcePackage::Abort() {
  // Finishing an operation may lead to new requests that queue more work, so this repeats until
  // the queue stays empty. Only the operation in each pair is used; its closure is dropped unrun.
  while (!pending_.empty()) {
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& item : work) item.first->Finish(false, "the asset system was shut down");
  }
}

// ---------------------------------------------------------------- loading

const ResourcePackage::Loaded* ResourcePackage::Acquire(std::string_view location) {
  if (auto it = loaded_.find(location); it != loaded_.end()) return &it->second;
  const ManifestEntry* entry = manifest_.Find(location);
  if (!entry) return nullptr;
  std::string key(location);
  // Stops endless recursion: if loading A needs B and B needs A, the inner Acquire for A finds the
  // key here and answers null, and the outer load decides what that means for it.
  if (loading_.count(key)) {
    engine::Debug::LogError(Describe(key, *entry) + " refers to itself");
    return nullptr;
  }
  loading_.insert(key);
  // Removes the key on every way out, exceptions included. A key left behind would make each later
  // attempt at this location look like a reference cycle.
  struct Done {
    std::set<std::string, std::less<>>& set;
    const std::string& key;
    ~Done() { set.erase(key); }
  } done{loading_, key};
  std::optional<Loaded> result = LoadEntry(key, *entry);
  if (!result) return nullptr;
  // The pointer stays valid while nested or later loads add entries, since std::map does not move
  // its elements and the package removes none.
  return &loaded_.insert_or_assign(key, std::move(*result)).first->second;
}

std::optional<std::vector<std::uint8_t>> ResourcePackage::ReadFile(const std::string& location,
                                                                  const std::string& file) {
  // The entry is looked up for the wording of the messages only; the file to open is the one
  // passed in.
  const ManifestEntry* entry = manifest_.Find(location);
  const std::string what = entry ? Describe(location, *entry) : "asset '" + location + "'";
  // Checked again at every open: the folder may have changed since the manifest was read.
  std::string why;
  const auto path = ResolveInside(manifest_.root(), file, &why);
  if (!path) {
    engine::Debug::LogError(what + " refused: the file " + why);
    return std::nullopt;
  }
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec)) {
    engine::Debug::LogError(what + ": no such file in the package");
    return std::nullopt;
  }
  auto bytes = ReadWholeFile(*path);
  if (!bytes) engine::Debug::LogError(what + ": the file cannot be read");
  return bytes;
}

std::shared_ptr<engine::Texture2D> ResourcePackage::LoadTexture(const std::string& location,
                                                                const ManifestEntry& entry) {
  // Sprites of one image file share its texture.
  const auto key = std::make_pair(entry.file, entry.readable);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  std::shared_ptr<engine::Texture2D> texture;
  // Pixels decoded ahead replace both the read and the decoding. Without them the file is read
  // here, and failures are logged under the asset's location.
  if (std::optional<DecodedImage> image = prefetch_.Take(entry.file)) {
    texture = MakeTexture(std::move(*image));
  } else {
    auto bytes = ReadFile(location, entry.file);
    if (!bytes) return nullptr;
    texture = DecodePng(*bytes, Describe(location, entry));
    if (!texture) return nullptr;
  }
  texture->isReadable = entry.readable;
  texture->SetName(AssetName(entry.file));
  textures_.emplace(key, texture);
  return texture;
}

// ---------------------------------------------------------------- looking ahead

void ResourcePackage::Prefetch(std::string_view location) {
  const ManifestEntry* entry = Usable() ? manifest_.Find(location) : nullptr;
  if (!entry) return;
  if (entry->kind == AssetKind::Sprite || entry->kind == AssetKind::SpriteSheet) {
    PrefetchImage(*entry);
  } else if (entry->kind == AssetKind::Prefab && loaded_.find(location) == loaded_.end()) {
    PrefetchPrefabImages(*entry);
  }
}

void ResourcePackage::PrefetchImage(const ManifestEntry& entry) {
  if (textures_.count({entry.file, entry.readable}) || prefetch_.Holds(entry.file)) return;
  // Resolved here, as a load would: the worker only reads the file it is given.
  std::string why;
  if (const auto path = ResolveInside(manifest_.root(), entry.file, &why)) prefetch_.Start(entry.file, *path);
}

void ResourcePackage::PrefetchPrefabImages(const ManifestEntry& prefab) {
  std::string why;
  const auto path = ResolveInside(manifest_.root(), prefab.file, &why);
  const auto bytes = path ? ReadWholeFile(*path) : std::nullopt;
  if (!bytes) return;
  // With exceptions turned off, malformed text gives a discarded value, so a broken prefab ends
  // the hint quietly and is reported only by a real load.
  const nlohmann::json root = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (root.is_discarded()) return;
  // Every string that names an image; walked with a stack of our own, however deep the file.
  std::vector<const nlohmann::json*> stack{&root};
  while (!stack.empty()) {
    const nlohmann::json* node = stack.back();
    stack.pop_back();
    if (node->is_string()) {
      const std::string& text = node->get_ref<const std::string&>();
      // "ui/icons#star" is looked up as "ui/icons". Without a '#', find gives npos and substr
      // keeps the whole string. Ordinary text that is no location finds no entry and is passed
      // over.
      const ManifestEntry* entry = manifest_.Find(std::string_view(text).substr(0, text.find('#')));
      if (entry && (entry->kind == AssetKind::Sprite || entry->kind == AssetKind::SpriteSheet)) PrefetchImage(*entry);
    } else if (node->is_structured()) {
      // Iterating an object visits its values, not its keys, so a key that happens to match a
      // location starts nothing. The pointers stay valid because root is const and outlives the
      // stack.
      for (const nlohmann::json& child : *node) stack.push_back(&child);
    }
  }
}

std::optional<std::string> ResourcePackage::PeekText(std::string_view location) const {
  const ManifestEntry* entry = Usable() ? manifest_.Find(location) : nullptr;
  if (!entry || entry->kind != AssetKind::TextAsset) return std::nullopt;
  std::string why;
  const auto path = ResolveInside(manifest_.root(), entry->file, &why);
  const auto bytes = path ? ReadWholeFile(*path) : std::nullopt;
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<ResourcePackage::Loaded> ResourcePackage::LoadEntry(const std::string& location,
                                                                  const ManifestEntry& entry) {
  const std::string what = Describe(location, entry);
  const std::string name = AssetName(location);
  // Wraps an object that stands alone: it is named after the location and has no sub-assets. A
  // null from a parser or decoder becomes nullopt, so Acquire stores nothing.
  auto asLoaded = [&](std::shared_ptr<engine::Object> obj) -> std::optional<Loaded> {
    if (!obj) return std::nullopt;
    obj->SetName(name);
    return Loaded{std::move(obj), nullptr};
  };
  auto text = [&]() -> std::optional<std::string> {
    auto bytes = ReadFile(location, entry.file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  };

  switch (entry.kind) {
    case AssetKind::Prefab: {
      auto t = text();
      return t ? asLoaded(engine::Prefab::Parse(*t, name)) : std::nullopt;
    }
    case AssetKind::TextAsset: {
      auto t = text();
      return t ? asLoaded(std::make_shared<engine::TextAsset>(std::move(*t))) : std::nullopt;
    }
    case AssetKind::AnimationClip: {
      auto t = text();
      return t ? asLoaded(engine::AnimationClip::Parse(*t, name)) : std::nullopt;
    }
    case AssetKind::AnimatorController: {
      auto t = text();
      return t ? asLoaded(engine::AnimatorController::Parse(*t, name)) : std::nullopt;
    }
    case AssetKind::AudioClip: {
      auto bytes = ReadFile(location, entry.file);
      if (!bytes) return std::nullopt;
      return asLoaded(entry.streamed ? OpenAudioStream(std::move(*bytes), what) : DecodeAudio(*bytes, what));
    }
    case AssetKind::Font: {
      auto bytes = ReadFile(location, entry.file);
      return bytes ? asLoaded(DecodeFont(*bytes, what)) : std::nullopt;
    }
    case AssetKind::Sprite:
    case AssetKind::SpriteSheet:
      // Both sprite kinds leave the switch and share the code below; every other kind has returned
      // by then.
      break;
  }

  auto texture = LoadTexture(location, entry);
  if (!texture) return std::nullopt;
  const float tw = static_cast<float>(texture->width());
  const float th = static_cast<float>(texture->height());
  auto sprites = std::make_shared<SubAssetsHandle::Objects>();
  for (const SpriteInfo& info : entry.sprites) {
    engine::Rect r{0, 0, tw, th};
    if (info.rect) {
      const engine::Rect& m = *info.rect;
      // One rectangle beyond the right or bottom edge fails the whole entry, so a sheet is never
      // handed out with sprites missing.
      if (m.xMax() > tw || m.yMax() > th) {
        engine::Debug::LogError(what + ": the rect of sprite '" + info.name + "' lies outside the " +
                                std::to_string(texture->width()) + " x " + std::to_string(texture->height()) +
                                " image");
        return std::nullopt;
      }
      // The manifest counts rows from the top, the texture from the bottom.
      r = {m.x, th - m.y - m.height, m.width, m.height};
    }
    auto sprite = engine::Sprite::Create(texture, r, {info.pivot.x, 1.0f - info.pivot.y}, entry.pixelsPerUnit);
    sprite->SetName(info.name);
    sprites->push_back(sprite);
  }
  Loaded result;
  // Relies on a sprite entry listing one sprite, and must come before the list is moved away. The
  // asset and the only sub-asset are then the same object.
  if (entry.kind == AssetKind::Sprite) result.asset = sprites->front();
  result.subs = std::move(sprites);
  return result;
}

}  // namespace assets
