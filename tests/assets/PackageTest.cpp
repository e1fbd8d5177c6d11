/*
 * Exercises the asset package through the static YooAssets calls. Typically a test fills a
 * TestPackage folder with files and manifest entries, mounts it as the default package, loads by
 * location, and compares the objects, the handle's status and the errors caught by a LogCapture.
 * The manifest is read while the package initialises, so entries are written before the mount,
 * while a file's contents may still be changed after it. YooAssets is global state, so loops over
 * cases call Reset before each new mount. Whether the LogCapture is created before or after the
 * mount decides which errors it counts.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AssetsTest.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"

using namespace assets;
using engine::LogCapture;
using engine::LogType;
using testsupport::MountDefault;
using testsupport::TestPackage;
namespace fs = std::filesystem;

namespace {
// Waits on a yield instruction the way the launcher's start routine does.
class WaitingRoutine final : public engine::IEnumerator {
 public:
  explicit WaitingRoutine(std::shared_ptr<engine::YieldInstruction> wait, bool* resumed)
      : wait_(std::move(wait)), resumed_(resumed) {}
  // The post-increment makes the first call return true with state_ at 1, the one state in which
  // Current hands out wait_. The second call, made when the wait is over, sets the flag and ends
  // the routine.
  bool MoveNext() override {
    if (state_++ == 0) return true;
    *resumed_ = true;
    return false;
  }
  engine::YieldInstruction* Current() const override { return state_ == 1 ? wait_.get() : nullptr; }

 private:
  // Shared, so the awaited operation stays alive for as long as the routine may look at it.
  std::shared_ptr<engine::YieldInstruction> wait_;
  // Points at a local of the test, which must therefore live until the routine has ended.
  bool* resumed_;
  int state_ = 0;
};
// Adds nothing to MonoBehaviour; it only gives a game object a component on which a coroutine can
// be started.
class Host final : public engine::MonoBehaviour {};

// A file of the tests' fixtures (a quarter second of Ogg Vorbis, see its README).
std::string Fixture(const std::string& name) {
  // A file that cannot be opened yields an empty string, not an error, so a caller that depends on
  // the content should check its size first.
  std::ifstream in(std::string(PUZZLE_SOURCE_DIR) + "/tests/render/fixtures/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes through a synchronous handle and returns just the object. A refused entry, an unknown
// location or an asset of another type all come back as null, so tests can compare the result
// directly.
template <class T>
std::shared_ptr<T> Load(std::string_view location) {
  return YooAssets::LoadAssetSync<T>(location)->template GetAssetObject<T>();
}
}  // namespace

TEST_F(AssetsTest, StartUpWaitsForTheInitialisationAndMakesTheDefaultPackage) {
  TestPackage pkg;
  pkg.Text("Levels/List", "[1, 2]");
  YooAssets::Initialize();
  ASSERT_EQ(YooAssets::TryGetPackage("Game"), nullptr);
  ResourcePackage* created = YooAssets::CreatePackage("Game");
  // The operation only starts here; it stays in Processing until a frame is run, which is what
  // gives the coroutine below something to wait for.
  std::shared_ptr<InitializationOperation> op = created->InitializeAsync(OfflinePlayModeParameters{pkg.root().string()});

  bool resumed = false;
  auto* host = engine::GameObject::Create("Launcher")->AddComponent<Host>();
  host->StartCoroutine(std::make_unique<WaitingRoutine>(op, &resumed));
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(created->InitializeStatus(), EOperationStatus::Processing);
  // One frame has to do both things: finish the operation and resume the routine that waits on it.
  // If routines were looked at before operations, resumed would still be false here.
  Frame();
  EXPECT_TRUE(resumed);
  EXPECT_EQ(op->status(), EOperationStatus::Succeed);

  // Loads that name no package go to the default one, so it must be set before the first Load.
  YooAssets::SetDefaultPackage(YooAssets::GetPackage("Game"));
  EXPECT_EQ(YooAssets::TryGetPackage("Game"), created);
  EXPECT_EQ(Load<engine::TextAsset>("Levels/List")->text, "[1, 2]");
}

TEST_F(AssetsTest, PackageRootDefaultsToTheDataFolder) {
  TestPackage pkg;
  pkg.Text("T", "found");
  // The link sits inside the package folder and leads back to that same folder, so the data path
  // followed by "Game" reaches the manifest without a second copy of the files.
  fs::create_directory_symlink(pkg.root(), pkg.root() / "Game");
  engine::Application::SetDataPath(pkg.root().string());
  YooAssets::Initialize();
  // Empty parameters carry no root, so the package must work it out from the data path and its own
  // name.
  auto op = YooAssets::CreatePackage("Game")->InitializeAsync({});
  Frame();
  ASSERT_EQ(op->status(), EOperationStatus::Succeed);
  YooAssets::SetDefaultPackage(YooAssets::TryGetPackage("Game"));
  EXPECT_EQ(Load<engine::TextAsset>("T")->text, "found");
}

TEST_F(AssetsTest, UnusableManifestFailsTheInitialisationAndEveryLoadAnswersNull) {
  struct Case {
    const char* what;
    const char* manifest;  // null: no manifest file
  };
  const Case cases[] = {
      {"missing", nullptr},
      {"not JSON", "{\"version\": 1, \"assets\": {"},
      {"not an object", "[]"},
      {"no version", R"({"assets": {}})"},
      {"other version", R"({"version": 2, "assets": {}})"},
      {"assets not an object", R"({"version": 1, "assets": []})"},
      {"unknown key", R"({"version": 1, "assets": {}, "extra": 1})"},
  };
  // The file behind "T" is present in every case, so a null answer comes from the manifest and not
  // from a missing asset.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YooAssets::Reset();
    TestPackage pkg;
    pkg.Text("T", "text");
    if (c.manifest) {
      pkg.ManifestText(c.manifest);
    } else {
      fs::remove(pkg.root() / "manifest.json");
    }
    // Opened before the mount because the one expected error is logged during initialisation.
    LogCapture log;
    ResourcePackage* p = MountDefault(pkg);
    EXPECT_EQ(p->InitializeStatus(), EOperationStatus::Failed);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    auto handle = YooAssets::LoadAssetSync<engine::TextAsset>("T");
    // Even a failed package gives out a handle, and that handle is already done, so a caller tests
    // the asset and not the handle.
    EXPECT_TRUE(handle->isDone());
    EXPECT_EQ(handle->AssetObject(), nullptr);
    // Failure gives a null list, not an empty one.
    EXPECT_EQ(YooAssets::LoadSubAssetsSync<engine::Sprite>("T")->AllAssetObjects(), nullptr);
  }
}

// A faulty entry costs only itself: the package still initialises, the other entries load, and the
// refusal is logged once, at the mount. The three loads that follow it in each case come after the
// count.
TEST_F(AssetsTest, EntriesThatAreWrongAloneAreRefusedWithOneErrorEach) {
  TestPackage outside;
  outside.File("secret.txt", "outside the package");
  struct Case {
    const char* what;
    TestPackage::Json entry;
  };
  const std::string secret = (outside.root() / "secret.txt").string();
  // Paths come first, then entries of the wrong shape. "files/../../secret.txt" enters one folder
  // and climbs two, ending one level above the package. The two link cases have harmless text and
  // are refused for where they lead, so checking the string alone would not catch them.
  const Case cases[] = {
      {"parent folder", {{"kind", "textAsset"}, {"file", "../secret.txt"}}},
      {"parent inside a path", {{"kind", "textAsset"}, {"file", "files/../../secret.txt"}}},
      {"absolute", {{"kind", "textAsset"}, {"file", secret}}},
      {"backslash", {{"kind", "textAsset"}, {"file", "files\\a.txt"}}},
      {"link to a file outside", {{"kind", "textAsset"}, {"file", "link.txt"}}},
      {"through a linked folder", {{"kind", "textAsset"}, {"file", "linked/secret.txt"}}},
      {"empty file", {{"kind", "textAsset"}, {"file", ""}}},
      {"unknown kind", {{"kind", "movie"}, {"file", "a.txt"}}},
      {"no file", {{"kind", "textAsset"}}},
      {"unknown key", {{"kind", "textAsset"}, {"file", "a.txt"}, {"rect", {0, 0, 1, 1}}}},
      {"sheet without sprites", {{"kind", "spriteSheet"}, {"file", "a.png"}}},
      {"sprite without a name", {{"kind", "spriteSheet"}, {"file", "a.png"}, {"sprites", {{{"rect", {0, 0, 1, 1}}}}}}},
      {"empty rect", {{"kind", "sprite"}, {"file", "a.png"}, {"rect", {0, 0, 0, 4}}}},
      {"readable not a flag", {{"kind", "sprite"}, {"file", "a.png"}, {"readable", "yes"}}},
      {"streamed not a flag", {{"kind", "audioClip"}, {"file", "a.ogg"}, {"streamed", 1}}},
      {"streamed on a text", {{"kind", "textAsset"}, {"file", "a.txt"}, {"streamed", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YooAssets::Reset();
    TestPackage pkg;
    pkg.Text("Good", "good");
    // Both links exist in every case, which shows that a link lying in the folder does no harm
    // until an entry names it.
    fs::create_symlink(secret, pkg.root() / "link.txt");
    fs::create_directory_symlink(outside.root(), pkg.root() / "linked");
    pkg.Entry("Bad", c.entry);
    LogCapture log;
    ResourcePackage* p = MountDefault(pkg);
    EXPECT_EQ(p->InitializeStatus(), EOperationStatus::Succeed);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "'Bad' refused"));
    EXPECT_FALSE(p->CheckLocationValid("Bad"));
    EXPECT_EQ(Load<engine::TextAsset>("Bad"), nullptr);
    // Asking for engine::Object accepts any kind, so null here means that the entry is gone, not
    // that the type did not match.
    EXPECT_EQ(Load<engine::Object>("Bad"), nullptr);
    ASSERT_NE(Load<engine::TextAsset>("Good"), nullptr);
  }
  // A location may not hold the '#' that asset references use to name a sheet's sprite.
  YooAssets::Reset();
  TestPackage pkg;
  pkg.Text("Sheet#1", "x");
  // The refusal is logged while the manifest is read, so the capture must already be open when
  // MountDefault runs.
  LogCapture log;
  EXPECT_FALSE(MountDefault(pkg)->CheckLocationValid("Sheet#1"));
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

// The check made when the manifest is read is not enough, because the file can change afterwards.
// The path has to be checked again when a load opens it.
TEST_F(AssetsTest, AFileReplacedByALinkOutAfterStartIsNeverOpened) {
  TestPackage outside;
  outside.File("secret.txt", "outside the package");
  TestPackage pkg;
  pkg.Text("T", "inside");
  MountDefault(pkg);
  // The swap comes after the mount: the entry is accepted while its file is an ordinary one, and
  // only then does a link take its place.
  fs::remove(pkg.PathOf("T"));
  fs::create_symlink(outside.root() / "secret.txt", pkg.PathOf("T"));
  LogCapture log;
  EXPECT_EQ(Load<engine::TextAsset>("T"), nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "outside the package folder"));
}

TEST_F(AssetsTest, EachKindLoadsAsItsEngineType) {
  TestPackage pkg;
  // The font bytes are passed with their length, 12, because they contain zeros and a plain
  // literal would end at the first one. The controller names its clip by location, so both entries
  // must be in the manifest before it is loaded.
  pkg.Text("Text/Hello.json", "{\"a\": 1}")
      .Wav("Audio/Click", 22050, 2, {1, -1, 300, -300, 32767, -32768})
      .Sprite("Ui/Logo", 8, 4, {{"readable", true}, {"rect", {2, 1, 4, 2}}, {"pivot", {0.25, 0.0}}})
      .Prefab("Prefabs/Panel", TestPackage::PrefabJson("Panel", 3))
      .File("font.ttf", std::string("\x00\x01\x00\x00\x00\x0a\x00\x80\x00\x03\x00\x20", 12))
      .Entry("Fonts/Main", {{"kind", "font"}, {"file", "font.ttf"}})
      .File("clip.json", R"({"length": 1, "curves": [{"property": "localScale.x", "keys": [[0, 1], [1, 2]]}]})")
      .Entry("Anim/Grow", {{"kind", "animationClip"}, {"file", "clip.json"}})
      .File("ctrl.json", R"({"states": [{"name": "Grow", "clip": "Anim/Grow"}]})")
      .Entry("Anim/Controller", {{"kind", "animatorController"}, {"file", "ctrl.json"}});
  LogCapture log;
  MountDefault(pkg);

  auto text = Load<engine::TextAsset>("Text/Hello.json");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "{\"a\": 1}");
  // The object's name is the last part of the location without its extension: "Text/Hello.json"
  // becomes "Hello".
  EXPECT_EQ(text->name(), "Hello");

  auto clip = Load<engine::AudioClip>("Audio/Click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frequency, 22050);
  EXPECT_EQ(clip->channels, 2);
  // Six interleaved values make three stereo frames. Both ends of the 16-bit range are included,
  // so any scaling or clamping on the way would show.
  EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, -1, 300, -300, 32767, -32768}));

  // The manifest's rect counts rows from the top of the image, the sprite's from the bottom.
  auto sprite = Load<engine::Sprite>("Ui/Logo");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name(), "Logo");
  EXPECT_EQ(sprite->textureRect.x, 2);
  EXPECT_EQ(sprite->textureRect.y, 1);  // 4 - 1 - 2
  EXPECT_EQ(sprite->textureRect.width, 4);
  EXPECT_EQ(sprite->textureRect.height, 2);
  EXPECT_FLOAT_EQ(sprite->pivot.x, 0.25f);
  // The pivot's y is turned over like the rect: 0.0 measured from the top becomes 1 - 0.0 = 1.0
  // from the bottom, while x stays 0.25.
  EXPECT_FLOAT_EQ(sprite->pivot.y, 1.0f);
  ASSERT_TRUE(sprite->texture->isReadable);
  // Texture pixel (0, 0) is the image's bottom-left pixel: the file's last row.
  EXPECT_NEAR(sprite->texture->GetPixel(0, 0).g, 3 / 255.0f, 1e-6);
  // The test image holds the column in red and the row in green. Row 3 from the bottom is the
  // file's row 4 - 1 - 3 = 0, hence red 5 and green 0. Both pixels read here lie outside the
  // sprite's rect, so the texture is the whole image and not a cut-out.
  EXPECT_NEAR(sprite->texture->GetPixel(5, 3).r, 5 / 255.0f, 1e-6);
  EXPECT_NEAR(sprite->texture->GetPixel(5, 3).g, 0.0f, 1e-6);

  auto prefab = Load<engine::Prefab>("Prefabs/Panel");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* panel = engine::Object::Instantiate(*prefab);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "Panel");
  EXPECT_EQ(panel->transform()->childCount(), 2);

  auto font = Load<engine::Font>("Fonts/Main");
  ASSERT_NE(font, nullptr);
  // The data holds exactly the bytes written to the file.
  EXPECT_EQ(font->data->size(), 12u);

  auto controller = Load<engine::AnimatorController>("Anim/Controller");
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->FindState("Grow"), nullptr);
  // Compares pointers: the clip reached through the controller and the clip loaded by its own
  // location must be one object.
  EXPECT_EQ(controller->FindState("Grow")->clip, Load<engine::AnimationClip>("Anim/Grow"));

  // A repeated load answers the same object; engine::Object takes any kind.
  EXPECT_EQ(Load<engine::TextAsset>("Text/Hello.json"), text);
  EXPECT_EQ(Load<engine::Object>("Audio/Click"), clip);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(AssetsTest, AnotherKindOrAnUnknownLocationAnswersNullWithoutALog) {
  TestPackage pkg;
  pkg.Text("T", "text").Sheet("S", 4, 4, {{"a", {0, 0, 2, 2}}});
  MountDefault(pkg);
  LogCapture log;
  EXPECT_EQ(Load<engine::Sprite>("T"), nullptr);
  EXPECT_EQ(Load<engine::Prefab>("T"), nullptr);
  EXPECT_EQ(Load<engine::Sprite>("S"), nullptr);  // a sheet's sprites are sub-assets
  // Locations are case-sensitive, so "t" does not find "T".
  EXPECT_EQ(Load<engine::TextAsset>("t"), nullptr);
  EXPECT_EQ(Load<engine::TextAsset>("Nowhere"), nullptr);
  EXPECT_EQ(YooAssets::LoadSubAssetsSync<engine::Sprite>("T")->AllAssetObjects(), nullptr);
  EXPECT_EQ(YooAssets::LoadSubAssetsSync<engine::Sprite>("Nowhere")->AllAssetObjects(), nullptr);
  // Checks for an empty log of every type, not just for no errors: asking for something that is
  // not there is an ordinary question.
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(AssetsTest, SheetSpritesComeInManifestOrderOverOneTexture) {
  TestPackage pkg;
  // The sprites are listed neither by name nor by position, so sorting them either way would break
  // the order expected below. The final argument makes the texture unreadable.
  pkg.Sheet("Sheets/Level1", 16, 8, {{"p2", {8, 0, 8, 8}}, {"p0", {0, 0, 4, 4}}, {"p1", {0, 4, 4, 4}}}, false);
  pkg.Sprite("Single", 4, 4);
  MountDefault(pkg);
  const auto all = YooAssets::LoadSubAssetsSync<engine::Sprite>("Sheets/Level1")->AllAssetObjects();
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->size(), 3u);
  std::vector<std::string> names;
  for (const auto& obj : *all) names.push_back(obj->name());
  EXPECT_EQ(names, (std::vector<std::string>{"p2", "p0", "p1"}));
  auto p1 = std::dynamic_pointer_cast<engine::Sprite>((*all)[2]);
  EXPECT_EQ(p1->texture, std::dynamic_pointer_cast<engine::Sprite>((*all)[0])->texture);
  // p1 starts at row 4 from the top and is 4 high in an image of 8, so its bottom edge is at 8 - 4
  // - 4 = 0. For p0 the same sum gives 8 - 0 - 4 = 4.
  EXPECT_EQ(p1->textureRect.y, 0);  // the lower left quarter
  EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>((*all)[1])->textureRect.y, 4);
  EXPECT_FALSE(p1->texture->isReadable);
  // Pixel access on an unreadable texture throws instead of returning a made-up colour.
  EXPECT_THROW(p1->texture->GetPixel(0, 0), engine::EngineException);

  // A single sprite is its own one sub-asset.
  const auto single = YooAssets::LoadSubAssetsSync<engine::Sprite>("Single")->AllAssetObjects();
  ASSERT_NE(single, nullptr);
  ASSERT_EQ(single->size(), 1u);
  // Both ways of loading must answer the same object, not two equal ones.
  EXPECT_EQ((*single)[0], Load<engine::Sprite>("Single"));
}

TEST_F(AssetsTest, StreamedClipKeepsItsFileAndKnowsItsLengthFromTheHeader) {
  TestPackage pkg;
  const std::string ogg = Fixture("tone-440hz-quarter-second.ogg");
  // Guards against a fixture that could not be read, which would otherwise arrive as an empty
  // string and make the later failures hard to understand.
  ASSERT_GT(ogg.size(), 1000u);
  // Two entries share one file and differ only in the streamed flag, so any difference between the
  // clips comes from that flag.
  pkg.File("tone.ogg", ogg)
      .Entry("Music/Tone", {{"kind", "audioClip"}, {"file", "tone.ogg"}, {"streamed", true}})
      .Entry("Sound/Tone", {{"kind", "audioClip"}, {"file", "tone.ogg"}});
  LogCapture log;
  MountDefault(pkg);
  auto streamed = Load<engine::AudioClip>("Music/Tone");
  auto decoded = Load<engine::AudioClip>("Sound/Tone");
  ASSERT_NE(streamed, nullptr);
  ASSERT_NE(decoded, nullptr);
  EXPECT_TRUE(streamed->streamed());
  // A streamed clip holds the encoded file in place of samples, yet must still give the frame
  // count that the decoded clip gives.
  EXPECT_TRUE(streamed->samples.empty());
  ASSERT_NE(streamed->encoded, nullptr);
  EXPECT_EQ(streamed->encoded->size(), ogg.size());
  EXPECT_FALSE(decoded->streamed());
  // Both know the same rate, channels and length.
  EXPECT_EQ(streamed->frequency, decoded->frequency);
  EXPECT_EQ(streamed->channels, decoded->channels);
  EXPECT_EQ(streamed->frameCount(), decoded->frameCount());
  EXPECT_NEAR(streamed->length(), 0.25f, 0.01f);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(AssetsTest, BadFilesAnswerNullWithOneErrorAndLoadAgainOnceMended) {
  struct Case {
    const char* what;
    // Also leads to the file to spoil, by way of PathOf.
    std::string location;
    std::string bad;  // written over the entry's file
    // Tells whether the load answered an asset. It is a callable because a sheet is asked for
    // through its sub-assets while the other kinds use a plain load.
    std::function<bool()> load;
  };
  // One package serves all the cases, so each case has to put back the file it spoiled or the next
  // ones would start from a broken folder.
  TestPackage pkg;
  pkg.Sprite("Png", 4, 4)
      .Sheet("Sheet", 4, 4, {{"a", {0, 0, 4, 4}}})
      .Wav("Wav", 8000, 1, {1, 2, 3})
      .Prefab("Prefab", TestPackage::PrefabJson("P"))
      .File("font.ttf", std::string("\x00\x01\x00\x00\x00\x0a\x00\x80\x00\x03\x00\x20", 12))
      .Entry("Font", {{"kind", "font"}, {"file", "font.ttf"}})
      .File("tone.ogg", Fixture("tone-440hz-quarter-second.ogg"))
      .Entry("Stream", {{"kind", "audioClip"}, {"file", "tone.ogg"}, {"streamed", true}});
  const std::string png = TestPackage::Png(4, 4);
  const std::string wav = TestPackage::WavBytes(8000, 1, {1, 2, 3});
  // The lambda keeps only the pointer, which is fine for the string literals passed here but would
  // dangle for a temporary string's c_str().
  auto loads = [](const char* location) {
    return [location] { return YooAssets::LoadAssetSync<engine::Object>(location)->AssetObject() != nullptr; };
  };
  // The last 12 bytes of a PNG are its closing IEND chunk, so "PNG without its end" still has all
  // its image data and must be refused all the same. The streamed WAV holds the same bytes as the
  // good "Wav" file; it fails only because its entry is streamed.
  const Case cases[] = {
      {"truncated PNG", "Png", png.substr(0, png.size() / 2), loads("Png")},
      {"PNG without its end", "Png", png.substr(0, png.size() - 12), loads("Png")},
      {"not a PNG", "Png", "GIF89a", loads("Png")},
      {"truncated sheet",
       "Sheet",
       png.substr(0, 40),
       [] { return YooAssets::LoadSubAssetsSync<engine::Sprite>("Sheet")->AllAssetObjects() != nullptr; }},
      {"truncated WAV", "Wav", wav.substr(0, 30), loads("Wav")},
      {"WAV that is no sound", "Wav", "RIFF\x10\0\0\0WAVEjunkjunk", loads("Wav")},
      {"Ogg that does not decode", "Wav", "OggS\0\x02garbage", loads("Wav")},
      {"streamed Ogg that does not decode", "Stream", "OggS\0\x02garbage", loads("Stream")},
      {"streamed WAV", "Stream", wav, loads("Stream")},
      {"unknown sound format", "Wav", "ID3\x03", loads("Wav")},
      {"prefab that does not parse", "Prefab", "{\"name\": ", loads("Prefab")},
      {"prefab of an unknown component", "Prefab", R"({"components": [{"type": "Nope"}]})", loads("Prefab")},
      {"not a font", "Font", "<html></html>", loads("Font")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YooAssets::Reset();
    MountDefault(pkg);
    // PathOf gives a full path whereas File takes one relative to the package root, hence the
    // fs::relative calls below.
    const fs::path file = pkg.PathOf(c.location);
    std::string good;
    {
      std::ifstream in(file, std::ios::binary);
      good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Overwritten after the mount, so the manifest stays good and the error can only come from the
    // load.
    pkg.File(fs::relative(file, pkg.root()).string(), c.bad);
    LogCapture log;
    EXPECT_FALSE(c.load());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_FALSE(c.load());  // nothing was kept: the second request reads the file again
    EXPECT_EQ(log.Count(LogType::Error), 2);
    // No Reset in between: the same mounted package must recover as soon as the file is good
    // again.
    pkg.File(fs::relative(file, pkg.root()).string(), good);
    EXPECT_TRUE(c.load());
  }
}

TEST_F(AssetsTest, MissingFileAndOutOfBoundsRectAreErrors) {
  TestPackage pkg;
  // Entries whose fault shows only on loading. "Gone" has no file on disk. "Wide" spans columns 2
  // to 2 + 4 = 6 of a 4-pixel image, and in "Tall" sprite b reaches row 3 + 2 = 5 of 4.
  pkg.Entry("Gone", {{"kind", "textAsset"}, {"file", "gone.txt"}})
      .Sprite("Wide", 4, 4, {{"rect", {2, 0, 4, 4}}})
      .Sheet("Tall", 4, 4, {{"a", {0, 0, 2, 2}}, {"b", {0, 3, 2, 2}}});
  MountDefault(pkg);
  // Opened after the mount, so the three errors counted below belong to the three loads, one each.
  LogCapture log;
  EXPECT_EQ(Load<engine::TextAsset>("Gone"), nullptr);
  EXPECT_EQ(Load<engine::Sprite>("Wide"), nullptr);
  // Sprite a fits, but one bad rect fails the whole sheet; there is no partial list.
  EXPECT_EQ(YooAssets::LoadSubAssetsSync<engine::Sprite>("Tall")->AllAssetObjects(), nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 3);
  EXPECT_TRUE(log.Contains(LogType::Error, "sprite 'b' lies outside the 4 x 4 image"));
}

TEST_F(AssetsTest, AsynchronousLoadsCompleteAtTheNextFrameOrAtOnceWhenLoaded) {
  TestPackage pkg;
  pkg.Text("T", "text").Sheet("S", 4, 4, {{"a", {0, 0, 2, 2}}});
  ResourcePackage* p = MountDefault(pkg);

  // Nothing is loaded yet at this point, so all three requests must wait for the frame, including
  // the one that is bound to fail.
  auto pending = YooAssets::LoadAssetAsync<engine::TextAsset>("T");
  auto sheet = YooAssets::LoadSubAssetsAsync<engine::Sprite>("S");
  auto missing = YooAssets::LoadAssetAsync<engine::TextAsset>("Nowhere");
  bool continued = false;
  // The callback writes to a local by reference, so it has to run before the test ends; the Frame
  // below sees to that.
  pending->Task().ContinueWith([&] { continued = true; });
  EXPECT_FALSE(pending->isDone());
  EXPECT_FALSE(sheet->isDone());
  EXPECT_FALSE(missing->isDone());
  EXPECT_EQ(pending->AssetObject(), nullptr);
  Frame();
  EXPECT_TRUE(continued);
  EXPECT_EQ(pending->status(), EOperationStatus::Succeed);
  ASSERT_NE(pending->AssetObject(), nullptr);
  ASSERT_NE(sheet->AllAssetObjects(), nullptr);
  EXPECT_EQ(sheet->AllAssetObjects()->size(), 1u);
  EXPECT_EQ(missing->status(), EOperationStatus::Failed);
  // The task reports that the waiting is over, not that an asset was found. Code that continues on
  // it must still check AssetObject for null.
  EXPECT_TRUE(missing->Task().IsCompletedSuccessfully());
  EXPECT_EQ(missing->AssetObject(), nullptr);

  auto again = YooAssets::LoadAssetAsync<engine::TextAsset>("T");
  EXPECT_TRUE(again->isDone());
  EXPECT_EQ(again->AssetObject(), pending->AssetObject());
  // Counts pending, sheet, missing and again: a failed request and a repeated one each have a
  // handle of their own.
  EXPECT_EQ(p->handleCount(), 4);

  // Work still queued when the system goes away fails rather than hanging.
  auto abandoned = YooAssets::LoadAssetAsync<engine::TextAsset>("Nowhere");
  YooAssets::Reset();
  EXPECT_EQ(abandoned->status(), EOperationStatus::Failed);
}

TEST_F(AssetsTest, MisuseOfTheSystemThrows) {
  EXPECT_THROW(YooAssets::CreatePackage("P"), AssetException);
  YooAssets::Initialize();
  // The system is initialised by now but has no default package, which is a misuse of its own and
  // must throw for both kinds of load.
  EXPECT_THROW(YooAssets::LoadAssetSync<engine::TextAsset>("T"), AssetException);
  EXPECT_THROW(YooAssets::LoadSubAssetsAsync<engine::Sprite>("S"), AssetException);
  LogCapture log;
  // From here on mistakes are logged and not thrown: one error for the unknown name, and one for
  // creating "P" twice, which answers the existing package.
  EXPECT_EQ(YooAssets::GetPackage("P"), nullptr);
  ResourcePackage* p = YooAssets::CreatePackage("P");
  EXPECT_EQ(YooAssets::CreatePackage("P"), p);
  EXPECT_EQ(log.Count(LogType::Error), 2);
}

namespace {
// Has one setting that names a sprite, so a prefab can show how such a reference is resolved. A
// reference that finds nothing leaves the field null.
class SpriteHolder final : public engine::MonoBehaviour {
 public:
  std::shared_ptr<engine::Sprite> sprite;
  void Configure(engine::SettingsReader& s) override {
    MonoBehaviour::Configure(s);
    sprite = s.Asset<engine::Sprite>("sprite");
  }
};
// The same for a setting that names a prefab, which lets a prefab refer to itself.
class PrefabHolder final : public engine::MonoBehaviour {
 public:
  std::shared_ptr<engine::Prefab> prefab;
  void Configure(engine::SettingsReader& s) override {
    MonoBehaviour::Configure(s);
    prefab = s.Asset<engine::Prefab>("prefab");
  }
};
}  // namespace

TEST_F(AssetsTest, PrefabSettingsResolveLocationsAndSheetSprites) {
  // Must come before the prefab is loaded, because a prefab with an unregistered component type
  // fails to load.
  engine::ComponentRegistry::Register<SpriteHolder>("SpriteHolder");
  TestPackage pkg;
  // The second sprite has a '#' in its own name. "Sheets/Pieces#b#2" must be split at the first
  // '#', giving sheet "Sheets/Pieces" and sprite "b#2"; this is unambiguous because a location may
  // not hold a '#'.
  pkg.Sheet("Sheets/Pieces", 8, 8, {{"a", {0, 0, 4, 4}}, {"b#2", {4, 0, 4, 4}}})
      .Sprite("Ui/Logo", 2, 2)
      .File("clip.json", R"({"length": 1, "curves": [{"property": "localScale.x", "keys": [[0, 1], [1, 2]]}]})")
      .Entry("Anim/Grow", {{"kind", "animationClip"}, {"file", "clip.json"}})
      .File("ctrl.json", R"({"states": [{"name": "Grow", "clip": "Anim/Grow"}]})")
      .Entry("Anim/Controller", {{"kind", "animatorController"}, {"file", "ctrl.json"}})
      .Prefab("Prefabs/Board", R"({"name": "Board", "components": [
          {"type": "SpriteHolder", "sprite": "Ui/Logo"},
          {"type": "Animator", "controller": "Anim/Controller"}],
        "children": [{"name": "Piece", "components": [{"type": "SpriteHolder", "sprite": "Sheets/Pieces#b#2"}]},
                     {"name": "Lost", "components": [{"type": "SpriteHolder", "sprite": "Sheets/Pieces#zz"}]}]})");
  MountDefault(pkg);
  auto prefab = Load<engine::Prefab>("Prefabs/Board");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* board = engine::Object::Instantiate(*prefab);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetComponent<SpriteHolder>()->sprite, Load<engine::Sprite>("Ui/Logo"));
  EXPECT_EQ(board->GetComponent<engine::Animator>()->runtimeAnimatorController,
            Load<engine::AnimatorController>("Anim/Controller"));
  const auto pieces = YooAssets::LoadSubAssetsSync<engine::Sprite>("Sheets/Pieces")->AllAssetObjects();
  EXPECT_EQ(board->transform()->Find("Piece")->gameObject()->GetComponent<SpriteHolder>()->sprite, (*pieces)[1]);
  // An unknown sprite name costs only that one setting; the prefab and its other objects are still
  // made.
  EXPECT_EQ(board->transform()->Find("Lost")->gameObject()->GetComponent<SpriteHolder>()->sprite, nullptr);
}

// While "Loop" is being loaded its own setting asks for "Loop" again. That inner request has to be
// cut short with an error, or the load would never end, but the outer load still succeeds.
TEST_F(AssetsTest, APrefabThatNamesItselfDoesNotRecurse) {
  engine::ComponentRegistry::Register<PrefabHolder>("PrefabHolder");
  TestPackage pkg;
  pkg.Prefab("Loop", R"({"components": [{"type": "PrefabHolder", "prefab": "Loop"}]})");
  MountDefault(pkg);
  LogCapture log;
  auto prefab = Load<engine::Prefab>("Loop");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "refers to itself"));
  // Once loaded, an instance finds the prefab it names.
  engine::GameObject* go = engine::Object::Instantiate(*prefab);
  // The reference was refused during the load, so finding it here means the setting is resolved
  // again when the prefab is instantiated.
  EXPECT_EQ(go->GetComponent<PrefabHolder>()->prefab, prefab);
}
