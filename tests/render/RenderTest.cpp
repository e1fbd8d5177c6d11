/*
 * Keeps one offscreen window and renderer for all the suites in the binary and gives each test a
 * reset engine. RenderScene steps the engine one frame with the renderer installed and copies the
 * result into memory; Pixel reads that copy, so it shows nothing newer than the last RenderScene.
 */
#include "RenderTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/FrameRenderer.h"

using namespace engine;

SdlWindow* RenderTest::window_ = nullptr;
SceneRenderer* RenderTest::renderer_ = nullptr;

void RenderTest::SetUpTestSuite() {
  // Runs once per suite, but the statics outlive a suite. If opening the window failed, later
  // suites return here too and their tests stop at the renderer check in SetUp.
  if (window_) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  window_ = new SdlWindow();
  SdlWindow::Options o;
  o.width = 320;
  o.height = 200;
  o.vsync = false;
  ASSERT_TRUE(window_->Open(o)) << "no GL context (SDL_VIDEODRIVER=offscreen expected)";
  renderer_ = new SceneRenderer();
  ASSERT_TRUE(renderer_->Init());
  renderer_->SetPresentToWindow(false);
}

// The window and the context live until the process ends: one per binary.
void RenderTest::TearDownTestSuite() {}

void RenderTest::SetUp() {
  ASSERT_TRUE(renderer_);
  ResetEngine();
  renderer_->clearColor = Color::black();
}

void RenderTest::TearDown() { ResetEngine(); }

void RenderTest::RenderScene(int width, int height) {
  Screen::ReportSize(width, height);
  // Installed for this one step only, so frames a test runs through PlayerLoop itself are not
  // drawn by this renderer.
  FrameRenderer::Install(renderer_);
  PlayerLoop::Step(1.0f / 60);
  FrameRenderer::Install(nullptr);
  pixels_ = renderer_->gl().ReadPixels();
  width_ = renderer_->gl().frameWidth();
  height_ = renderer_->gl().frameHeight();
}

Color RenderTest::Pixel(int x, int y) const {
  // Outside the frame the channels are -1, which matches no real colour.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1, -1};
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void RenderTest::SaveFrame(const std::string& name) const {
  const std::filesystem::path dir = std::filesystem::path(PUZZLE_BINARY_DIR) / "render-shots";
  std::filesystem::create_directories(dir);
  renderer_->gl().SavePng((dir / (name + ".png")).string());
}

::testing::AssertionResult ColorNear(const Color& a, const Color& e, float tol) {
  // Alpha is not compared.
  const bool ok = std::fabs(a.r - e.r) <= tol && std::fabs(a.g - e.g) <= tol && std::fabs(a.b - e.b) <= tol;
  if (ok) return ::testing::AssertionSuccess();
  std::ostringstream s;
  s << "got (" << a.r << ", " << a.g << ", " << a.b << ") want (" << e.r << ", " << e.g << ", " << e.b << ")";
  return ::testing::AssertionFailure() << s.str();
}
