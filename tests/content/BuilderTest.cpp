// The content builder's parts: incremental parallel jobs, the jigsaw cutter,
// the sheet packer and the finishing of sounds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <tuple>

#include "builder/AudioKit.h"
#include "builder/Cutter.h"
#include "builder/Jobs.h"
#include "builder/Packer.h"
#include "builder/Picture.h"

using namespace content;

namespace {
// mkdtemp replaces the X's in place and creates the folder, which is why it is given the string's
// own writable buffer. On failure the path is empty.
fs::path TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "content-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the next line of the caller runs.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::trunc) << text;
}

// Gives each test a folder of its own and jobs that count their runs. The state file lies beside
// the package folder and not inside it, and it links one Run with the next within a test.
class JobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = TempFolder();
    options_.packageDir = root_ / "package";
    options_.stateFile = root_ / "state.json";
    options_.threads = 4;
    fs::create_directories(options_.packageDir);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A job that writes its file from its input and counts its runs.
  Job Writer(const std::string& name, const std::string& recipe, const fs::path& input) {
    Job job;
    job.id = name;
    job.recipe = recipe;
    job.inputs = {input};
    // Takes name and input by copy because the job outlives this call. It also holds the fixture's
    // pointer, so it may run only while the test is alive.
    job.run = [this, name, input](JobResult& r) {
      {
        // Jobs run on the pool's threads side by side.
        std::lock_guard<std::mutex> hold(runsLock_);
        ++runs_[name];
      }
      std::ifstream in(input);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      WriteFile(options_.packageDir / (name + ".txt"), text);
      // File names are relative to the package folder, in the form in which the manifest refers to
      // them.
      r.files = {name + ".txt"};
      r.manifest[name] = {{"kind", "textAsset"}, {"file", name + ".txt"}};
      return true;
    };
    return job;
  }

  std::vector<JobResult> Run(std::vector<Job> jobs, bool expectOk = true) {
    std::vector<JobResult> results;
    EXPECT_EQ(RunJobs(jobs, options_, results), expectOk);
    return results;
  }

  fs::path root_;
  BuildOptions options_;
  std::mutex runsLock_;
  std::map<std::string, int> runs_;
};

TEST_F(JobsTest, OnlyJobsWhoseRecipeInputsOrFilesChangedRunAgain) {
  const fs::path inA = root_ / "a.in", inB = root_ / "b.in";
  WriteFile(inA, "alpha");
  WriteFile(inB, "beta");
  // Builds new Job objects for every run, so a job can be recognised only by what it says, its id,
  // recipe and inputs, and not by being the same object.
  auto jobs = [&](const std::string& recipeA) { return std::vector<Job>{Writer("a", recipeA, inA), Writer("b", "1", inB)}; };

  Run(jobs("1"));
  EXPECT_EQ(runs_, (std::map<std::string, int>{{"a", 1}, {"b", 1}}));

  // Nothing changed: nothing runs, and the results come back from the state.
  auto results = Run(jobs("1"));
  EXPECT_EQ(runs_, (std::map<std::string, int>{{"a", 1}, {"b", 1}}));
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].manifest.contains("a"));
  // Results keep the order of the jobs passed in, even for jobs that did not run.
  EXPECT_EQ(results[1].files, std::vector<std::string>{"b.txt"});

  Run(jobs("2"));  // a's recipe
  EXPECT_EQ(runs_["a"], 2);
  EXPECT_EQ(runs_["b"], 1);

  WriteFile(inB, "beta, longer");  // b's input
  Run(jobs("2"));
  EXPECT_EQ(runs_["a"], 2);
  EXPECT_EQ(runs_["b"], 2);

  fs::remove(options_.packageDir / "a.txt");  // a's file is gone
  Run(jobs("2"));
  EXPECT_EQ(runs_["a"], 3);
  EXPECT_EQ(runs_["b"], 2);
  std::ifstream in(options_.packageDir / "b.txt");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "beta, longer");
}

TEST_F(JobsTest, AFailedJobRunsAgainAndStrayFilesGo) {
  const fs::path in = root_ / "a.in";
  WriteFile(in, "alpha");
  bool fail = true;
  Job flaky = Writer("a", "1", in);
  auto inner = flaky.run;
  // fail is captured by reference, so the same job can be switched from failing to working between
  // two runs. inner is a copy of the original function.
  flaky.run = [&fail, inner](JobResult& r) { return !fail && inner(r); };
  WriteFile(options_.packageDir / "old/renamed.png", "left from an older build");

  auto results = Run({flaky}, false);
  EXPECT_TRUE(results[0].files.empty());
  EXPECT_TRUE(fs::exists(options_.packageDir / "old/renamed.png"));  // a failed build removes nothing

  fail = false;
  // Recipe and input are the same as in the failed run, so the job runs again only because a
  // failure is not recorded as done.
  Run({flaky});
  EXPECT_TRUE(fs::exists(options_.packageDir / "a.txt"));
  // The folder goes too once its last stray file has been removed.
  EXPECT_FALSE(fs::exists(options_.packageDir / "old"));
}

TEST_F(JobsTest, JobsRunSideBySideAndTwoJobsMayNotShareAnId) {
  const fs::path in = root_ / "x.in";
  WriteFile(in, "x");
  std::mutex m;
  std::condition_variable cv;
  int running = 0, most = 0;
  std::vector<Job> jobs;
  for (int i = 0; i < 4; ++i) {
    Job j = Writer("j" + std::to_string(i), "1", in);
    auto inner = j.run;
    // The shared counters are captured by reference, but inner is a local of the loop body and
    // must be copied.
    j.run = [&, inner](JobResult& r) {
      std::unique_lock<std::mutex> hold(m);
      most = std::max(most, ++running);
      cv.notify_all();
      // Wait (at most a while) for a second job to be running beside this one.
      cv.wait_for(hold, std::chrono::seconds(10), [&] { return most >= 2; });
      --running;
      // Unlocked before the real work, so the file writing of one job does not hold up the others.
      hold.unlock();
      return inner(r);
    };
    jobs.push_back(j);
  }
  Run(jobs);
  EXPECT_GE(most, 2);

  // The recipes differ, but the shared id alone must fail the build.
  Run({Writer("same", "1", in), Writer("same", "2", in)}, false);
}

// A picture whose every pixel differs from its neighbours'.
Surface TestPicture(int w, int h) {
  Surface s = NewSurface(w, h);
  auto* data = cairo_image_surface_get_data(s.get());
  // The stride is in bytes and may be larger than 4 * w, so rows are stepped by it and not by the
  // width.
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) row[x] = 0xff000000u | ((x * 7 % 256) << 16) | ((y * 5 % 256) << 8) | ((x + y) % 256);
  }
  // Cairo must be told that the pixels were written directly, or it may go on using what it had
  // cached.
  cairo_surface_mark_dirty(s.get());
  return s;
}

// Checks no bounds; the caller must keep x and y inside the surface.
std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                            y * cairo_image_surface_get_stride(s));
  return row[x];
}

TEST(CutterTest, PiecesCoverThePictureOverlapThinlyAndKeepItsPixels) {
  const int W = 480, H = 300, cols = 5, rows = 3;
  Surface picture = TestPicture(W, H);
  // With these sizes a cell is 480 / 5 = 96 wide and 300 / 3 = 100 high; the limits below are
  // worked out from those two numbers.
  JigsawCut cut = CutJigsaw(picture.get(), cols, rows, 7);
  ASSERT_EQ(cut.pieces.size(), static_cast<std::size_t>(cols * rows));

  std::vector<int> cover(static_cast<std::size_t>(W) * H, 0);
  int beyondCell = 0;
  const double cw = static_cast<double>(W) / cols, ch = static_cast<double>(H) / rows;
  for (const CutPiece& p : cut.pieces) {
    cairo_surface_t* s = p.sprite.get();
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    ASSERT_GE(p.x, 0);
    ASSERT_GE(p.y, 0);
    ASSERT_LE(p.x + w, W);  // nothing outside the picture: straight outer edges
    ASSERT_LE(p.y + h, H);
    // Beyond 15 percent over the cell, here about 110 wide or 115 high, a piece is larger than a
    // thin overlap explains, so it must have a tab.
    if (w > cw * 1.15 || h > ch * 1.15) ++beyondCell;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // A pixel counts as covered from about half opacity, so the soft edge of a cut is not
        // taken for full cover.
        if ((PixelAt(s, x, y) >> 24) > 127) ++cover[static_cast<std::size_t>(p.y + y) * W + p.x + x];
      }
    }
    // Away from the cut the piece shows the picture unchanged.
    const int cx = static_cast<int>((p.column + 0.5) * cw), cy = static_cast<int>((p.row + 0.5) * ch);
    EXPECT_EQ(PixelAt(s, cx - p.x, cy - p.y), PixelAt(picture.get(), cx, cy)) << p.column << "," << p.row;
  }
  int gaps = 0, shared = 0;
  for (int v : cover) gaps += v == 0, shared += v >= 2;
  EXPECT_EQ(gaps, 0);
  // Neighbours overlap, but only along the cuts: a band of a pixel or two.
  EXPECT_GT(shared, 0);
  // Six percent of the 144000 pixels, that is 8640.
  EXPECT_LT(shared, W * H * 6 / 100);
  EXPECT_GE(beyondCell, cols * rows / 2);  // tabs reach into the neighbours

  // Each piece and its right and lower neighbours share a band along their cut
  // at least a pixel wide on average (the tool finds neighbours by this).
  auto opaque = [](const CutPiece& p, int x, int y) {
    const int w = cairo_image_surface_get_width(p.sprite.get()), h = cairo_image_surface_get_height(p.sprite.get());
    // The bounds are tested first, and the short circuit keeps PixelAt from reading outside the
    // sprite.
    return x >= p.x && y >= p.y && x < p.x + w && y < p.y + h && (PixelAt(p.sprite.get(), x - p.x, y - p.y) >> 24) > 127;
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const CutPiece& a = cut.pieces[static_cast<std::size_t>(r * cols + c)];
      // Looks only right and down, so each pair is checked once. The cut to the right neighbour
      // runs along the cell's height, 100, and the one below along its width, 96.
      for (const auto& [dc, dr, length] : {std::tuple{1, 0, ch}, std::tuple{0, 1, cw}}) {
        if (c + dc >= cols || r + dr >= rows) continue;
        // Relies on the pieces being stored row by row, with column c of row r at r * cols + c.
        const CutPiece& b = cut.pieces[static_cast<std::size_t>((r + dr) * cols + c + dc)];
        int both = 0;
        for (int y = 0; y < H; ++y) {
          for (int x = 0; x < W; ++x) both += opaque(a, x, y) && opaque(b, x, y);
        }
        EXPECT_GE(both, length * 1.2) << c << "," << r << " and its neighbour " << dc << "," << dr;
        EXPECT_LE(both, length * 5) << c << "," << r << " and its neighbour " << dc << "," << dr;
      }
    }
  }
}

TEST(CutterTest, TheSameSeedCutsTheSameAndAnotherSeedOtherwise) {
  Surface picture = TestPicture(300, 200);
  const JigsawCut a = CutJigsaw(picture.get(), 3, 2, 11), b = CutJigsaw(picture.get(), 3, 2, 11),
                  c = CutJigsaw(picture.get(), 3, 2, 12);
  // Compares one curve of each outline and the piece's x, exactly and without tolerance, since the
  // same seed must repeat the same numbers.
  auto same = [](const JigsawCut& x, const JigsawCut& y) {
    for (std::size_t i = 0; i < x.pieces.size(); ++i) {
      const Cubic& p = x.pieces[i].outline[3];
      const Cubic& q = y.pieces[i].outline[3];
      if (p.p1.x != q.p1.x || p.p1.y != q.p1.y || x.pieces[i].x != y.pieces[i].x) return false;
    }
    return true;
  };
  EXPECT_TRUE(same(a, b));
  EXPECT_FALSE(same(a, c));
}

TEST(PackerTest, SpritesNeitherOverlapNorLeaveTheSheetAndFillItWell) {
  struct Case {
    const char* what;
    std::vector<PackRect> rects;
  };
  // A fixed seed with plain remainders gives the same sizes with any standard library, which the
  // standard's distributions do not promise. The pieces come out 120 to 179 on a side, the mixed
  // ones 10 to 309.
  std::mt19937 rng(3);
  std::vector<PackRect> pieces{{1952, 1232}};  // a plate and pieces, as a level has
  for (int i = 0; i < 120; ++i) pieces.push_back({120 + static_cast<int>(rng() % 60), 120 + static_cast<int>(rng() % 60)});
  std::vector<PackRect> mixed;
  for (int i = 0; i < 40; ++i) mixed.push_back({10 + static_cast<int>(rng() % 300), 10 + static_cast<int>(rng() % 300)});
  const Case cases[] = {{"a level", pieces}, {"mixed sizes", mixed}, {"one", {{50, 40}}}};
  // Copied because PackRects writes the positions into the rects it is given, and the table is
  // const.
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    const int gap = 2;
    const SheetSize size = PackRects(c.rects, gap, 4096);
    double area = 0;
    for (std::size_t i = 0; i < c.rects.size(); ++i) {
      const PackRect& a = c.rects[i];
      area += static_cast<double>(a.w) * a.h;
      EXPECT_GE(a.x, 0);
      EXPECT_GE(a.y, 0);
      EXPECT_LE(a.x + a.w, size.w);
      EXPECT_LE(a.y + a.h, size.h);
      for (std::size_t j = i + 1; j < c.rects.size(); ++j) {
        const PackRect& b = c.rects[j];
        // Two rects are apart if the gap fits between them on at least one axis: a 50-wide rect at
        // x 0 with gap 2 allows a neighbour from x 52 on.
        const bool apart = a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
        EXPECT_TRUE(apart) << i << " and " << j;
      }
    }
    // A single rect must fill its sheet almost wholly: one spare column beside 50 x 40 would
    // already give 2000 / 2040 = 0.98. So the gap belongs between sprites and not around them.
    EXPECT_GT(area / (static_cast<double>(size.w) * size.h), c.rects.size() > 1 ? 0.8 : 0.99);
  }
}

// Takes the loudest 30 ms stretch, moving on by a quarter of a window, and gives its level in
// decibels relative to full scale. Input that is silent or shorter than one window gives minus
// infinity.
double LoudestRms(const std::vector<std::int16_t>& s) {
  const std::size_t window = SampleAt(0.03);
  double best = 0;
  for (std::size_t i = 0; i + window <= s.size(); i += window / 4) {
    double sum = 0;
    for (std::size_t k = i; k < i + window; ++k) sum += (s[k] / 32768.0) * (s[k] / 32768.0);
    best = std::max(best, std::sqrt(sum / window));
  }
  return 20 * std::log10(best);
}

TEST(SoundTest, FinishedSoundsStartAndEndQuietlyAtOneLoudness) {
  auto tone = [](double amplitude, double offset) {
    std::vector<float> s = Silence(0.05);  // leading silence, trimmed away
    for (std::size_t i = 0; i < SampleAt(0.3); ++i) {
      s.push_back(static_cast<float>(offset + amplitude * std::sin(i * 0.05)));
    }
    return s;
  };
  const auto quiet = FinishSound(tone(0.05, 0.0));
  // This tone is 18 times the amplitude of the quiet one, about 25 dB, and is shifted off the zero
  // line by 0.05. Both must come out alike.
  const auto loud = FinishSound(tone(0.9, 0.05));
  for (const auto* s : {&quiet, &loud}) {
    // The input is 0.05 s of silence and 0.3 s of tone. A result under 0.33 s shows that the
    // silence was cut, and one over 0.25 s that the tone was not.
    ASSERT_GT(s->size(), SampleAt(0.25));
    EXPECT_LT(s->size(), SampleAt(0.33));
    EXPECT_LT(std::abs(s->front()), 200);  // no click at either end
    EXPECT_LT(std::abs(s->back()), 200);
    int peak = 0;
    for (std::int16_t v : *s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // The ceiling is 1 dB below full scale: 32767 * 0.891 is about 29203, plus one for rounding.
    EXPECT_LE(peak, static_cast<int>(32767 * std::pow(10.0, -1.0 / 20)) + 1);
  }
  EXPECT_NEAR(LoudestRms(quiet), LoudestRms(loud), 0.5);
  EXPECT_NEAR(LoudestRms(loud), -16.0, 1.0);
}
}  // namespace
