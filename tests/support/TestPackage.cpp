/*
 * Keeps a throwaway asset package on disk: a temporary folder holding manifest.json and the files
 * it names. Each typed adder writes its generated file first and then registers an entry, which
 * rewrites the manifest, so the folder can be mounted after any of these calls. The mounting
 * functions hand such a folder to YooAssets and step the player loop while the package
 * initialises. The folder is deleted with the object, so the package has to outlive whatever still
 * reads from it.
 */
#include "TestPackage.h"

#include <stb_image_write.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "assets/YooAssets.h"
#include "engine/PlayerLoop.h"

namespace testsupport {
namespace fs = std::filesystem;
namespace {
void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Rounds to the nearest step instead of truncating, so 0.5 becomes 128 and a channel given as n /
// 255 comes back as n.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Appends the lowest byte first, the order WAV needs, whatever the host's own order. Callers name
// T explicitly because its size sets the field's width: 36 as 32 bits gives the bytes 36, 0, 0, 0.
template <class T>
void Put(std::string& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

TestPackage::TestPackage() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string;
  // afterwards it holds the real path.
  std::string pattern = (fs::temp_directory_path() / "puzzle-package-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern;
  WriteManifest();
}

TestPackage::~TestPackage() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// One counter serves all extensions, so generated names never repeat within a package. Adding a
// location again writes a new file and leaves the old one in the folder.
std::string TestPackage::NextFile(std::string_view extension) {
  return "files/asset" + std::to_string(++files_) + "." + std::string(extension);
}

void TestPackage::WriteManifest() {
  const Json manifest = {{"version", 1}, {"assets", assets_}};
  WriteFile(root_ / "manifest.json", manifest.dump(2));
}

// Bypasses assets_, so the text lasts only until the next Entry call writes the manifest from
// assets_ again. Call it after all assets are added.
void TestPackage::ManifestText(std::string_view text) { WriteFile(root_ / "manifest.json", text); }

TestPackage& TestPackage::Entry(const std::string& location, Json entry) {
  assets_[location] = std::move(entry);
  WriteManifest();
  return *this;
}

// Leaves the manifest alone; the file can be reached by location only once an Entry names it.
TestPackage& TestPackage::File(const std::string& relativePath, std::string_view bytes) {
  WriteFile(root_ / relativePath, bytes);
  return *this;
}

// Throws when the location is not registered or its entry has no file.
fs::path TestPackage::PathOf(const std::string& location) const {
  return root_ / assets_.at(location).at("file").get<std::string>();
}

TestPackage& TestPackage::Prefab(const std::string& location, const std::string& json) {
  const std::string file = NextFile("json");
  File(file, json);
  return Entry(location, {{"kind", "prefab"}, {"file", file}});
}

TestPackage& TestPackage::Text(const std::string& location, const std::string& text) {
  const std::string file = NextFile("txt");
  File(file, text);
  return Entry(location, {{"kind", "textAsset"}, {"file", file}});
}

TestPackage& TestPackage::Wav(const std::string& location, int frequency, int channels,
                              const std::vector<std::int16_t>& samples) {
  const std::string file = NextFile("wav");
  File(file, WavBytes(frequency, channels, samples));
  return Entry(location, {{"kind", "audioClip"}, {"file", file}});
}

TestPackage& TestPackage::Sprite(const std::string& location, int width, int height, Json extra,
                                 const PixelFn& pixel) {
  const std::string file = NextFile("png");
  File(file, Png(width, height, pixel));
  Json entry = {{"kind", "sprite"}, {"file", file}};
  // Applied last, so a key in extra can also replace the kind or file set above.
  for (const auto& [key, value] : extra.items()) entry[key] = value;
  return Entry(location, std::move(entry));
}

TestPackage& TestPackage::Sheet(const std::string& location, int width, int height,
                                const std::vector<SheetSprite>& sprites, bool readable, const PixelFn& pixel) {
  const std::string file = NextFile("png");
  File(file, Png(width, height, pixel));
  Json list = Json::array();
  for (const auto& s : sprites) {
    list.push_back({{"name", s.name}, {"rect", {s.rect.x, s.rect.y, s.rect.width, s.rect.height}}});
  }
  return Entry(location, {{"kind", "spriteSheet"}, {"file", file}, {"readable", readable}, {"sprites", list}});
}

// Colours repeat every 256 pixels and make a position recognisable: pixel (300, 5) is stored as
// red 44, green 5, blue 7.
engine::Color TestPackage::DefaultPixel(int x, int y) {
  return {static_cast<float>(x % 256) / 255.0f, static_cast<float>(y % 256) / 255.0f, 7.0f / 255.0f, 1.0f};
}

std::string TestPackage::Png(int width, int height, const PixelFn& pixel) {
  // Widened before multiplying, so the byte count is not computed in int.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const engine::Color c = pixel ? pixel(x, y) : DefaultPixel(x, y);
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      rgba[i] = Byte(c.r);
      rgba[i + 1] = Byte(c.g);
      rgba[i + 2] = Byte(c.b);
      rgba[i + 3] = Byte(c.a);
    }
  }
  std::string out;
  // The encoder passes its output to the callback, which appends it to the string behind the
  // context pointer. The last argument is the row stride in bytes.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

std::string TestPackage::WavBytes(int frequency, int channels, const std::vector<std::int16_t>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8 byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36. With 100 samples the data takes 200 bytes and this field is 236.
  Put<std::uint32_t>(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put<std::uint32_t>(out, 16);
  Put<std::uint16_t>(out, 1);  // PCM
  Put<std::uint16_t>(out, static_cast<std::uint16_t>(channels));
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(frequency));
  // Bytes per second, then bytes per frame across all channels: 44100 Hz stereo gives 176400 and
  // 4.
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(frequency * channels * 2));
  Put<std::uint16_t>(out, static_cast<std::uint16_t>(channels * 2));
  Put<std::uint16_t>(out, 16);
  out += "data";
  Put<std::uint32_t>(out, dataBytes);
  for (std::int16_t s : samples) Put<std::uint16_t>(out, static_cast<std::uint16_t>(s));
  return out;
}

// The root counts as one of the objects, so 1 yields a root without children.
std::string TestPackage::PrefabJson(const std::string& rootName, int objects) {
  nlohmann::ordered_json root = {{"name", rootName}};
  // Moves down to the last child once ten are filled: Child11 goes under Child10, Child21 under
  // Child20. It stays valid because lists above the current parent no longer grow.
  nlohmann::ordered_json* parent = &root;
  for (int i = 1; i < objects; ++i) {
    // Ten children per level keeps the tree shallow for large counts.
    if ((i - 1) % 10 == 0 && i > 1) parent = &(*parent)["children"].back();
    (*parent)["children"].push_back({{"name", "Child" + std::to_string(i)}});
  }
  return root.dump();
}

assets::ResourcePackage* MountDefault(const TestPackage& package, const std::string& name) {
  return MountFolder(package.root().string(), name);
}

assets::ResourcePackage* MountFolder(const std::string& folder, const std::string& name) {
  assets::YooAssets::Initialize();
  // An existing package of that name is reused and initialised again with the new folder.
  assets::ResourcePackage* p = assets::YooAssets::TryGetPackage(name);
  if (!p) p = assets::YooAssets::CreatePackage(name);
  auto op = p->InitializeAsync(assets::OfflinePlayModeParameters{folder});
  // Initialisation gets at most ten frames. The package becomes the default and is returned
  // without a check of the result, so a test of a failing mount can inspect it.
  for (int i = 0; i < 10 && !op->isDone(); ++i) engine::PlayerLoop::Step(1.0f / 60.0f);
  assets::YooAssets::SetDefaultPackage(p);
  return p;
}

}  // namespace testsupport
