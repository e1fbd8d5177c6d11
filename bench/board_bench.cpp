// The board with 1000 pieces: a level start from a warm pool and a cold one
// (the 2048 x 2048 sheet decoded for the first time), the PNG decoders side by
// side, one frame of board logic while the mouse presses through every piece
// or drags one, and a rendered frame at 1920 x 1080. Heap allocations are
// counted with a replaced global operator new (CountingNew.h).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <epoxy/gl.h>
#include <spng.h>
#include <stb_image.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "assets/AssetDecoders.h"
#include "assets/YooAssets.h"
#include "engine/Application.h"
#include "engine/FrameRenderer.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "game/board/GameBoardView.h"
#include "game/board/PuzzlePiece.h"
#include "game/framework/ViewManager.h"
#include "tests/support/BoardGame.h"
#include "tests/support/GameReset.h"
#include "tween/DOTween.h"

#include "CountingNew.h"
#include "OffscreenGl.h"

namespace {

using engine::Vector2;
using testsupport::BoardLevel;

// 1000 pieces of 48 units filling the picture area, in a 2048 x 2048 sheet.
BoardLevel ThousandPieces() {
  BoardLevel level;
  level.columns = 40;
  level.rows = 25;
  level.cell = 48;
  level.sheetWidth = 2048;
  level.sheetHeight = 2048;
  level.slots = BoardLevel::SlotsAroundThePicture();
  return level;
}

std::filesystem::path BuiltPackage() { return std::filesystem::path(PUZZLE_BINARY_DIR) / "apps" / "DefaultPackage"; }

// The game started on the built assets and the 1000-piece level, its board open and settled.
class Board {
 public:
  Board() {
    testsupport::ResetGame();
    std::string pattern = (std::filesystem::temp_directory_path() / "puzzle-board-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    engine::Application::SetPersistentDataPath(folder_);
    engine::Screen::ReportSize(1920, 1080);
    testsupport::AddBoardGame(pkg_, BuiltPackage(), {level_});
    ok_ = testsupport::StartBoardGame(pkg_);
    game::SaveManager::data().showFirstPlayHint = false;
    testsupport::ChooseLevel(level_);
    testsupport::OpenBoard();
    board_ = game::ViewManager::GetView<game::GameBoardView>();
    Settle();
  }
  ~Board() {
    engine::FrameRenderer::Install(nullptr);
    testsupport::ResetGame();
    engine::Application::SetPersistentDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  bool ok() const { return ok_ && board_ && board_->loosePieces.size() == 1000; }
  game::GameBoardView* board() const { return board_; }
  const BoardLevel& level() const { return level_; }
  const testsupport::TestPackage& package() const { return pkg_; }
  // Runs the tweens and sounds of a level start out.
  static void Settle() { engine::PlayerLoop::Run(70, 1.0f / 60); }

 private:
  testsupport::TestPackage pkg_;
  BoardLevel level_ = ThousandPieces();
  std::string folder_;
  bool ok_ = false;
  game::GameBoardView* board_ = nullptr;
};

void BM_LevelStartWarmPool(benchmark::State& state) {
  Board b;
  if (!b.ok()) return state.SkipWithError("the board did not start");
  for (auto _ : state) {
    b.board()->OnOpen();
    state.PauseTiming();
    Board::Settle();
    state.ResumeTiming();
  }
  state.counters["scattered"] = static_cast<double>(b.board()->loosePieces.size());
}
BENCHMARK(BM_LevelStartWarmPool)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first opening of a level whose sheet was never loaded: the sheet's PNG is
// decoded inside the level start.
void BM_LevelStartColdSheet(benchmark::State& state) {
  Board b;
  if (!b.ok()) return state.SkipWithError("the board did not start");
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh asset system: nothing of the level is loaded. The pieces stay in
    // their pool and the sounds are loaded again here, outside the measurement.
    game::AssetCache::Reset();
    assets::YooAssets::Reset();
    testsupport::MountDefault(b.package(), std::string(game::GameConstants::AssetPackageName));
    for (auto clip : {game::GameConstants::ScatterSound, game::GameConstants::LevelCompleteSound}) {
      game::AssetCache::GetAudioClip(clip);
    }
    state.ResumeTiming();
    b.board()->OnOpen();
    state.PauseTiming();
    Board::Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelStartColdSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The level's sheet written three ways: by stb_image_write (as the test
// package writes it), by libspng, and by cairo (as the content builder writes
// the game's sheets).
struct SheetFiles {
  std::string stbWritten;
  std::string spngWritten;
  std::string cairoWritten;
  const std::string& Get(std::int64_t which) const {
    return which == 0 ? stbWritten : which == 1 ? spngWritten : cairoWritten;
  }
  static const char* Name(std::int64_t which) {
    return which == 0 ? "stb-written" : which == 1 ? "spng-written" : "cairo-written";
  }
};
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
const SheetFiles& Sheets() {
  static const SheetFiles files = [] {
    SheetFiles f;
    const BoardLevel level = ThousandPieces();
    f.stbWritten = testsupport::TestPackage::Png(2048, 2048, [&level](int x, int y) { return level.PixelAt(x, y); });
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(f.stbWritten.data()),
                                        static_cast<int>(f.stbWritten.size()), &w, &h, &n, 4);
    spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0};
    spng_set_ihdr(enc, &ihdr);
    spng_encode_image(enc, px, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, SPNG_FMT_PNG,
                      SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    int error = 0;
    void* out = spng_get_png_buffer(enc, &size, &error);
    f.spngWritten.assign(static_cast<const char*>(out), size);
    std::free(out);
    spng_ctx_free(enc);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const stbi_uc* p = px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        const std::uint32_t a = p[3];
        const std::uint32_t v = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        std::memcpy(dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x) * 4, &v, 4);
      }
    }
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png_stream(surface, &AppendTo, &f.cairoWritten);
    cairo_surface_destroy(surface);
    stbi_image_free(px);
    return f;
  }();
  return files;
}

void BM_PngDecodeStb(benchmark::State& state) {
  const std::string& file = Sheets().Get(state.range(0));
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()),
                                        &w, &h, &n, 4);
    benchmark::DoNotOptimize(px);
    stbi_image_free(px);
  }
  state.SetLabel(SheetFiles::Name(state.range(0)));
}
BENCHMARK(BM_PngDecodeStb)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Arg 1: the file's writer; arg 2: 1 skips the checksums, as stb_image does.
void BM_PngDecodeSpng(benchmark::State& state) {
  const std::string& file = Sheets().Get(state.range(0));
  std::vector<unsigned char> out(2048u * 2048u * 4u);
  for (auto _ : state) {
    spng_ctx* ctx = spng_ctx_new(state.range(1) ? SPNG_CTX_IGNORE_ADLER32 : 0);
    if (state.range(1)) spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
    spng_set_png_buffer(ctx, file.data(), file.size());
    spng_decode_image(ctx, out.data(), out.size(), SPNG_FMT_RGBA8, 0);
    benchmark::DoNotOptimize(out.data());
    spng_ctx_free(ctx);
  }
  state.SetLabel(SheetFiles::Name(state.range(0)));
}
BENCHMARK(BM_PngDecodeSpng)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// What the asset layer does with a sheet file: decode into a texture.
void BM_PngDecodeAssetLayer(benchmark::State& state) {
  const std::string& file = Sheets().Get(state.range(0));
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  for (auto _ : state) benchmark::DoNotOptimize(assets::DecodePng(bytes, "sheet"));
  state.SetLabel(SheetFiles::Name(state.range(0)));
}
BENCHMARK(BM_PngDecodeAssetLayer)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Pieces stacked so that a point lies on the transparent corner of every piece
// but the bottom one: a press there walks all 1000 before it finds a piece.
Vector2 StackForAFullWalk(game::GameBoardView* board, int cell) {
  const float half = static_cast<float>(cell) / 2;
  const Vector2 point{-half + 2, half - 2};
  for (game::PuzzlePiece* p : board->loosePieces) {
    p->rotationIndex = 0;
    p->ApplyRotation(0);
    p->rectTransform->SetLocalPosition({0, 0, 0});
  }
  game::PuzzlePiece* bottom = board->loosePieces[0];
  bottom->rectTransform->SetLocalPosition({point.x, point.y, 0});
  bottom->pieceObject->transform()->SetSiblingIndex(0);
  return point;
}
Vector2 ScreenOf(Vector2 p) {
  const float s = game::GameBoardView::CanvasScale();
  return {engine::Screen::width() / 2.0f + p.x * s, engine::Screen::height() / 2.0f + p.y * s};
}
void SetMouse(Vector2 screen, bool down) {
  engine::Input::QueueMouseMove(screen.x, screen.y);
  engine::Input::QueueMouseButton(0, down);
  engine::Input::BeginFrame();
}

void BM_BoardLogicPressThroughEveryPiece(benchmark::State& state) {
  Board b;
  if (!b.ok()) return state.SkipWithError("the board did not start");
  game::GameBoardView* board = b.board();
  const Vector2 at = ScreenOf(StackForAFullWalk(board, b.level().cell));
  long allocs = 0;
  for (auto _ : state) {
    SetMouse(at, true);
    const long before = gAllocations;
    {
      Counted counted;
      board->OnTick(1.0f / 60);
      board->OnFrameUpdate(1.0f / 60);
    }
    allocs += gAllocations - before;
    state.PauseTiming();
    if (board->heldPiece != board->loosePieces[0]) state.SkipWithError("the press did not reach the bottom piece");
    SetMouse(at, false);
    board->OnFrameUpdate(1.0f / 60);
    board->loosePieces[0]->pieceObject->transform()->SetSiblingIndex(0);
    game::AudioManager::activeSounds.clear();
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardLogicPressThroughEveryPiece)->Unit(benchmark::kMicrosecond);

// The steady frame: a piece held and dragged, 1000 loose pieces on the board.
void BM_BoardLogicDragFrame(benchmark::State& state) {
  Board b;
  if (!b.ok()) return state.SkipWithError("the board did not start");
  game::GameBoardView* board = b.board();
  const Vector2 at = ScreenOf(StackForAFullWalk(board, b.level().cell));
  SetMouse(at, true);
  board->OnTick(1.0f / 60);
  board->OnFrameUpdate(1.0f / 60);
  long allocs = 0;
  float dx = 1;
  for (auto _ : state) {
    engine::Input::QueueMouseMove(at.x + dx, at.y);
    engine::Input::BeginFrame();
    dx = -dx;
    const long before = gAllocations;
    {
      Counted counted;
      board->OnTick(1.0f / 60);
      board->OnFrameUpdate(1.0f / 60);
    }
    allocs += gAllocations - before;
  }
  if (!board->heldPiece) state.SkipWithError("nothing was held");
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardLogicDragFrame)->Unit(benchmark::kMicrosecond);

// The same drag through the whole headless frame loop (engine stages included).
void BM_HeadlessFrameWhileDragging(benchmark::State& state) {
  Board b;
  if (!b.ok()) return state.SkipWithError("the board did not start");
  const Vector2 at = ScreenOf(StackForAFullWalk(b.board(), b.level().cell));
  engine::Input::QueueMouseMove(at.x, at.y);
  engine::Input::QueueMouseButton(0, true);
  engine::PlayerLoop::Run(30, 1.0f / 60);  // the pick-up and its animation settle
  long allocs = 0;
  float dx = 1;
  for (auto _ : state) {
    engine::Input::QueueMouseMove(at.x + dx, at.y);
    dx = -dx;
    const long before = gAllocations;
    {
      Counted counted;
      engine::PlayerLoop::Step(1.0f / 60);
    }
    allocs += gAllocations - before;
  }
  if (!b.board()->heldPiece) state.SkipWithError("nothing was held");
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessFrameWhileDragging)->Unit(benchmark::kMicrosecond);


// A rendered frame at 1920 x 1080 on the offscreen driver (llvmpipe): the table,
// the frame, the top bar and 1000 scattered pieces with their shadows.
void BM_RenderedBoardFrame(benchmark::State& state) {
  benchsupport::OffscreenGl gl;
  if (!gl.ok) return state.SkipWithError("no GL context");
  engine::SceneRenderer& renderer = gl.renderer;
  {
    Board b;
    if (!b.ok()) return state.SkipWithError("the board did not start");
    engine::FrameRenderer::Install(&renderer);
    engine::PlayerLoop::Step(1.0f / 60);  // textures and glyphs uploaded outside the measurement
    glFinish();
    benchsupport::MeasureRenderedFrames(state, renderer);
    engine::FrameRenderer::Install(nullptr);
  }
}
BENCHMARK(BM_RenderedBoardFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
