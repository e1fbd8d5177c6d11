/*
 * Runs the blendpreview program as a child process on small one-colour PNGs and checks its exit
 * status, its messages and the pixels it writes. The fixture makes a backdrop and a source picture
 * in a temporary folder before each test and removes the folder afterwards. Preview starts the
 * program and gathers its output, and Read loads the resulting picture for comparison with colours
 * worked out by hand.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderTest.h"

namespace fs = std::filesystem;
using engine::Color;

namespace {
// A status of -1 means the program could not be started or did not exit normally, so it never
// equals an expected exit status.
struct Result {
  int status;
  std::string output;
};

// Runs the preview with the arguments (each quoted) and collects what it prints.
Result Preview(const std::vector<std::string>& args) {
  std::string cmd = "'" + std::string(PUZZLE_BINARY_DIR) + "/apps/blendpreview'";
  // The single quotes keep the shell from splitting or expanding an argument, so an argument must
  // not contain one itself.
  for (const std::string& a : args) cmd += " '" + a + "'";
  // Error output joins standard output, because popen reads only the latter and the tests search
  // for messages in it.
  cmd += " 2>&1";
  Result r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Origin at the top left, as the file holds it.
  Color At(int x, int y) const {
    // There is no bounds check, so callers assert the picture's size first; the stored alpha is
    // ignored and reported as 1.
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
};

// Asks for four channels whatever the file holds, which At relies on. If the file is missing, the
// size stays 0 and rgba empty.
Picture Read(const fs::path& path) {
  Picture pic;
  int n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &pic.width, &pic.height, &n, 4),
                                                        stbi_image_free);
  if (data) pic.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(pic.width) * pic.height * 4);
  return pic;
}

// Returns void because ASSERT_TRUE needs that; a failed write ends only this function, not the
// SetUp that called it. Rounding to 8 bits stores 0.3 as 77, which reads back as about 0.302, one
// reason the colour checks allow a tolerance.
void WriteSolid(const fs::path& path, int w, int h, Color c) {
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<unsigned char>(std::lround(c.r * 255));
    px[i + 1] = static_cast<unsigned char>(std::lround(c.g * 255));
    px[i + 2] = static_cast<unsigned char>(std::lround(c.b * 255));
    px[i + 3] = 255;
  }
  ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4));
}

class BlendPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("blendpreview-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    WriteSolid(dir_ / "dst.png", 12, 8, backdrop_);
    WriteSolid(dir_ / "src.png", 6, 6, source_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
  const Color backdrop_{0.3f, 0.6f, 0.9f, 1};
  const Color source_{0.8f, 0.4f, 0.2f, 1};
};
}  // namespace

TEST_F(BlendPreviewTest, DrawsOneModeOverTheWholePicture) {
  struct Case {
    std::vector<std::string> options;
    Color want;
  };
  // Modes are given by name in either case or by number. Multiply at opacity 0.5 gives 0.3 * (1 -
  // 0.5 * 0.2) = 0.3 * 0.9 in red. Render mode 0 ignores the multiply and only applies the
  // opacity: 0.3 + 0.25 * 0.5 = 0.425. Each row must start with the mode option, since the failure
  // message prints options[1].
  const Case cases[] = {
      {{"--mode", "difference"}, {0.5f, 0.2f, 0.7f, 1}},
      {{"--mode", "Difference", "--sprite"}, {0.5f, 0.2f, 0.7f, 1}},
      {{"--mode", "4", "--render", "BlendStates", "--opacity", "0.5"}, {0.3f * 0.9f, 0.6f * 0.7f, 0.9f * 0.6f, 1}},
      {{"--mode", "screen", "--render", "1", "--sprite"}, {0.86f, 0.76f, 0.92f, 1}},
      {{"--mode", "multiply", "--render", "0", "--opacity", "0.25"}, {0.425f, 0.55f, 0.725f, 1}},
      {{"--mode", "color-burn"}, {1 - 0.7f / 0.8f, 0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    for (const char* a : {"--width", "24"}) args.emplace_back(a);
    args.push_back(Path("dst.png"));
    args.push_back(Path("src.png"));
    args.push_back(Path("out.png"));
    const Result r = Preview(args);
    ASSERT_EQ(r.status, 0) << r.output;
    const Picture out = Read(dir_ / "out.png");
    ASSERT_EQ(out.width, 24);
    // The 12 x 8 destination scaled to a width of 24 is 16 high; the square source does not affect
    // the shape.
    ASSERT_EQ(out.height, 16) << "the destination's shape";
    // Points near two opposite corners and in the middle show that the 6 x 6 source is stretched
    // over the whole picture.
    for (auto [x, y] : {std::pair{1, 1}, {12, 8}, {22, 14}}) {
      EXPECT_TRUE(ColorNear(out.At(x, y), c.want, 4.0f / 255)) << c.options[1] << " at " << x << ", " << y;
    }
  }
}

TEST_F(BlendPreviewTest, ContactSheetShowsEveryModeLabelled) {
  const Result r = Preview({"--sheet", "--width", "32", Path("dst.png"), Path("src.png"), Path("sheet.png")});
  ASSERT_EQ(r.status, 0) << r.output;
  const Picture sheet = Read(dir_ / "sheet.png");
  // Seven columns and four rows of 32 x 21 tiles, 12-pixel margins, a label under each.
  ASSERT_EQ(sheet.width, 7 * 32 + 8 * 12);
  const int tileH = 21, title = 44, label = 30, margin = 12;
  ASSERT_EQ(sheet.height, title + 4 * (tileH + label + margin) + 30);
  // Modes fill the sheet row by row from 0. Mode 20 is column 6, row 2, so its centre is x = 12 +
  // 6 * 44 + 16 = 292 and y = 44 + 2 * 83 + 10 = 220.
  auto tileCentre = [&](int mode) {
    return sheet.At(margin + (mode % 7) * (32 + margin) + 16, title + (mode / 7) * (tileH + label + margin) + tileH / 2);
  };
  EXPECT_TRUE(ColorNear(tileCentre(1), source_, 3.0f / 255));
  EXPECT_TRUE(ColorNear(tileCentre(4), {0.24f, 0.24f, 0.18f, 1}, 3.0f / 255));
  EXPECT_TRUE(ColorNear(tileCentre(20), {0.5f, 0.2f, 0.7f, 1}, 3.0f / 255));
  // The source's luminosity is 0.498 and the backdrop's 0.543, so each backdrop channel drops by
  // 0.045.
  EXPECT_TRUE(ColorNear(tileCentre(27), {0.255f, 0.555f, 0.855f, 1}, 4.0f / 255))
      << "luminosity: the backdrop's colour at the source's lightness";
  // Each label band holds light text on the dark sheet.
  for (int row = 0; row < 4; ++row) {
    int light = 0;
    // The band starts just below the tiles, so bright tile pixels are not counted as label text.
    const int y0 = title + row * (tileH + label + margin) + tileH;
    for (int y = y0; y < y0 + label; ++y) {
      for (int x = 0; x < sheet.width; ++x) light += sheet.At(x, y).r > 0.6f;
    }
    EXPECT_GT(light, 40) << "row " << row;
  }
}

TEST_F(BlendPreviewTest, BadInputGetsAMessageAndAFailingStatus) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string dst = Path("dst.png"), src = Path("src.png"), out = Path("out.png");
  // Each row breaks one thing and leaves the rest valid. "0,5" checks that the whole text must be
  // a number, as reading just the leading 0 would give an allowed opacity.
  const Case cases[] = {
      {{"--mode", "sparkle", dst, src, out}, "unknown blend mode 'sparkle'"},
      {{"--mode", "28", dst, src, out}, "not between 0 and 27"},
      {{"--render", "3", dst, src, out}, "unknown render mode"},
      {{"--opacity", "1.5", dst, src, out}, "not a number from 0 to 1"},
      {{"--opacity", "0,5", dst, src, out}, "not a number from 0 to 1"},
      {{"--width", "many", dst, src, out}, "width 'many'"},
      {{dst, Path("missing.png"), out}, "cannot read the picture"},
      {{dst, src}, "expected DESTINATION SOURCE OUTPUT.png"},
      {{"--shiny", dst, src, out}, "unknown option --shiny"},
  };
  for (const Case& c : cases) {
    const Result r = Preview(c.args);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  // Checked after the whole loop, so it covers every case above that names this output; SetUp's
  // files do not include it.
  EXPECT_FALSE(fs::exists(out));
  // The arguments and both pictures are good here and only the output folder is missing, which has
  // status 1 instead of the 2 for bad input.
  const Result unwritable = Preview({dst, src, Path("no/such/folder/out.png")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.output.find("cannot write"), std::string::npos) << unwritable.output;
}
