// Textures uploaded ahead of their first drawing, a part a frame: however far
// the upload got, the texture draws whole, and a prepared texture goes up after
// the frames' drawing within the frame's budget.
#include <functional>
#include <memory>

#include "RenderTest.h"
#include "engine/FrameRenderer.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {
// Every pixel its own colour, so that a missing or misplaced row shows.
std::shared_ptr<Texture2D> Pattern(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 4);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>((x + y) % 2 ? 200 : 40);
      p[3] = 255;
    }
  }
  auto t = std::make_shared<Texture2D>(width, height, std::move(rgba));
  t->filterMode = Texture2D::FilterMode::Point;
  return t;
}

class UploadAheadTest : public RenderTest {
 protected:
  // Draws the texture over the whole frame, one texel a pixel, and reads it back.
  void Draw(const Texture2D& texture) {
    GlRenderer& gl = renderer_->gl();
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    const Vector2 corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    gl.BeginFrame(texture.width(), texture.height());
    gl.DrawQuad(&texture, corners, {0, 0, 1, 1}, Color::white(), nullptr);
    gl.EndFrame();
    pixels_ = gl.ReadPixels();
    width_ = gl.frameWidth();
    height_ = gl.frameHeight();
  }
  void ExpectDrawnWhole(const Texture2D& texture) {
    int wrong = 0;
    for (int y = 0; y < texture.height(); ++y) {
      for (int x = 0; x < texture.width(); ++x) wrong += ColorNear(Pixel(x, y), texture.GetPixel(x, y), 0.5f / 255) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(UploadAheadTest, ATextureDrawsWholeHoweverFarItsUploadGot) {
  constexpr int W = 40, H = 48;
  constexpr std::size_t Row = W * 4;
  struct Case {
    const char* what;
    int calls;       // UploadAhead calls before the drawing
    bool changed;    // a pixel changed after them
  };
  const Case cases[] = {
      {"not uploaded", 0, false}, {"storage only", 1, false}, {"some rows", 2, false},
      {"all but the last rows", 3, false}, {"whole", 4, false}, {"whole, then changed", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto texture = Pattern(W, H);
    for (int i = 0; i < c.calls; ++i) {
      std::size_t budget = 16 * Row;
      const bool done = renderer_->gl().UploadAhead(*texture, budget);
      EXPECT_EQ(budget, 0u) << "the storage, then 16 rows a call, take the whole budget";
      EXPECT_EQ(done, i == 3) << "call " << i;
    }
    if (c.changed) texture->SetPixel(3, 5, Color(1, 0, 1, 1));
    Draw(*texture);
    ExpectDrawnWhole(*texture);
    std::size_t budget = 16 * Row;
    EXPECT_TRUE(renderer_->gl().UploadAhead(*texture, budget)) << "drawn means up whole";
    EXPECT_EQ(budget, 16 * Row);
  }
}

TEST_F(UploadAheadTest, PreparedTexturesGoUpAfterTheFramesDrawingWithinItsBudget) {
  // A first texture larger than a frame's budget, then a small one, and one that goes away.
  const int rows = static_cast<int>(SceneRenderer::UploadAheadBytes / (256 * 4)) + 8;
  auto large = Pattern(256, rows);
  auto small = Pattern(8, 8);
  auto gone = Pattern(8, 8);
  renderer_->PrepareTexture(large);
  renderer_->PrepareTexture(gone);
  renderer_->PrepareTexture(small);
  gone.reset();
  RenderScene(64, 32);
  EXPECT_NE(large->rendererData, nullptr) << "its storage, the first frame's whole budget";
  EXPECT_EQ(small->rendererData, nullptr);
  RenderScene(64, 32);  // the budget's rows of the large one
  EXPECT_EQ(small->rendererData, nullptr);
  RenderScene(64, 32);  // its last rows, then the small one
  EXPECT_NE(small->rendererData, nullptr);
  std::size_t budget = 4;
  EXPECT_TRUE(renderer_->gl().UploadAhead(*large, budget));
  EXPECT_TRUE(renderer_->gl().UploadAhead(*small, budget));
  Draw(*large);
  ExpectDrawnWhole(*large);
}

}  // namespace
