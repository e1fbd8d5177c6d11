/*
 * Draws small hand-built scenes and checks chosen pixels against positions and colours worked out
 * by hand. The fixture sets up a scaled canvas and the default font, Add puts graphics on it,
 * RenderScene draws a frame, and Pixel or Ink examines it. Most positions rest on the canvas
 * scale: at 1920 x 1080 one canvas unit is half a pixel, so a 400-unit square is 200 px wide and
 * reaches 100 px from its centre. Tests that loop over cases rebuild the scene for each one.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "RenderTest.h"
#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

// Colours fill a row of w before moving to the next row. Point filtering keeps neighbouring texels
// from blending, so the tests can expect exact colours.
std::shared_ptr<Texture2D> Pixels(int w, int h, std::initializer_list<Color> colors) {
  auto t = std::make_shared<Texture2D>(w, h);
  int i = 0;
  for (const Color& c : colors) t->SetPixel(i % w, i / w, c), ++i;
  t->filterMode = Texture2D::FilterMode::Point;
  return t;
}

class UiRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<RectTransform>();
    canvas_->AddComponent<Canvas>();
    canvas_->AddComponent<CanvasScaler>();
    ASSERT_TRUE(renderer_->LoadDefaultFont(std::string(PUZZLE_BINARY_DIR) + "/package/fonts/DejaVuSans.ttf"));
  }
  // A rectangle of canvas units under parent (the canvas by default), centred on pos.
  template <class G = Image>
  G* Add(Vector2 pos, Vector2 size, Color color, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("g");
    go->AddComponent<RectTransform>();
    // Passing false keeps the local values instead of the world position, so the size and position
    // set below are plain canvas units under the parent.
    go->transform()->SetParent((parent ? parent : canvas_)->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    G* g = go->AddComponent<G>();
    g->color = color;
    return g;
  }
  // Bounding box of the pixels that differ from the background.
  Rect Ink(Color background) const {
    // Starts as an inside-out box, so x1 stays -1 when nothing differs and the result is an empty
    // Rect. Both edges count: a single pixel gives a width of 1, not 0.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (!ColorNear(Pixel(x, y), background, 0.1f)) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    return x1 < 0 ? Rect{} : Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
  }
  GameObject* canvas_ = nullptr;
};
}  // namespace

TEST_F(UiRenderTest, CanvasScalesTheReferenceCanvasToTheWindow) {
  struct Size {
    int w, h;
    float s;
  };
  // The scale is the smaller of width / 3840 and height / 2160. At 2560 x 1080 the height decides
  // with 0.5, and the canvas becomes 5120 units wide.
  for (Size sz : {Size{1280, 720, 1.0f / 3}, Size{2560, 1080, 0.5f}}) {
    // The reset takes the canvas with it, so SetUp has to run again before anything is added.
    ResetEngine();
    SetUp();
    Add({600, -300}, {600, 300}, kRed);
    // Pinned to the canvas's top-right corner: on a wider window the canvas is wider.
    Image* corner = Add({0, 0}, {300, 300}, kGreen);
    auto* rt = corner->rectTransform();
    // With both anchors and the pivot at the top-right, position (0, 0) puts the image's own
    // corner exactly on the canvas's corner.
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    RenderScene(sz.w, sz.h);
    SaveFrame("canvas-" + std::to_string(sz.w) + "x" + std::to_string(sz.h));
    // At 1280 x 720 the centre lands on (840, 260). The checks below probe 2 px inside and 2 px
    // outside the edges, so a scale that is slightly wrong shows up.
    const float cx = sz.w / 2.0f + 600 * sz.s, cy = sz.h / 2.0f - 300 * sz.s;
    EXPECT_TRUE(ColorNear(Pixel(int(cx), int(cy)), kRed)) << sz.w;
    EXPECT_TRUE(ColorNear(Pixel(int(cx - 300 * sz.s + 2), int(cy - 150 * sz.s + 2)), kRed)) << sz.w;
    EXPECT_TRUE(ColorNear(Pixel(int(cx - 300 * sz.s - 2), int(cy)), kBlack)) << sz.w;
    EXPECT_TRUE(ColorNear(Pixel(int(cx), int(cy + 150 * sz.s + 2)), kBlack)) << sz.w;
    EXPECT_TRUE(ColorNear(Pixel(sz.w - 2, sz.h - 2), kGreen)) << sz.w;
    EXPECT_TRUE(ColorNear(Pixel(int(sz.w - 300 * sz.s - 2), sz.h - 2), kBlack)) << sz.w;
  }
}

TEST_F(UiRenderTest, TintAlphaBlendingAndDrawingOrder) {
  Image* tinted = Add({-600, 0}, {400, 400}, {1, 0.5f, 0.25f, 1});
  tinted->sprite = Sprite::Create(Pixels(1, 1, {{0.8f, 0.8f, 0.8f, 1}}), {0, 0, 1, 1});
  Add({600, 0}, {400, 400}, kBlue);
  Add({600, 0}, {200, 200}, {1, 0, 0, 0.5f});  // later sibling: above
  RenderScene(1920, 1080);
  SaveFrame("tint-alpha");
  // The tint multiplies the texel: 0.8 times (1, 0.5, 0.25). Below, half-transparent red over blue
  // gives (0.5, 0, 0.5), and 80 px out only the larger blue square is left, since the red one ends
  // at 50 px.
  EXPECT_TRUE(ColorNear(Pixel(960 - 300, 540), {0.8f, 0.4f, 0.2f}));
  EXPECT_TRUE(ColorNear(Pixel(960 + 300, 540), {0.5f, 0, 0.5f}));
  EXPECT_TRUE(ColorNear(Pixel(960 + 300 + 80, 540), kBlue));
}

TEST_F(UiRenderTest, QuarterTurnRotatesTheSprite) {
  // Left half red, right half green; a quarter turn counter-clockwise puts green on top.
  Image* img = Add({0, 0}, {800, 400}, kWhite);
  img->sprite = Sprite::Create(Pixels(2, 1, {kRed, kGreen}), {0, 0, 2, 1});
  img->transform()->SetLocalEulerAngles({0, 0, 90});
  RenderScene(1920, 1080);
  SaveFrame("quarter-turn");
  EXPECT_TRUE(ColorNear(Pixel(960, 540 + 150), kGreen));
  EXPECT_TRUE(ColorNear(Pixel(960, 540 - 150), kRed));
  EXPECT_TRUE(ColorNear(Pixel(960 + 150, 540), kBlack));  // 400 units wide after the turn: 100 px each side
}

TEST_F(UiRenderTest, MaskClipsItsChildren) {
  Image* viewport = Add({0, 0}, {400, 400}, kBlue);
  viewport->gameObject()->AddComponent<RectMask2D>();
  // In pixels from the centre the child spans -200 to 400 across but only 50 up and down. So red
  // must stop at the mask's 100 px, and blue shows above the child at 90.
  Add({200, 0}, {1200, 200}, kRed, viewport->gameObject());
  Add({0, 400}, {1200, 100}, kGreen);  // outside the mask: not clipped
  RenderScene(1920, 1080);
  SaveFrame("mask");
  EXPECT_TRUE(ColorNear(Pixel(960 + 90, 540), kRed));
  EXPECT_TRUE(ColorNear(Pixel(960 + 110, 540), kBlack));  // the child goes on, the mask ends at 100 px
  EXPECT_TRUE(ColorNear(Pixel(960 - 90, 540 + 90), kBlue));
  EXPECT_TRUE(ColorNear(Pixel(960 + 250, 540 + 200), kGreen));
}

TEST_F(UiRenderTest, ShadowLiesBeneathOffsetInItsColour) {
  // On grey the half-transparent blue shadow mixes to (0.25, 0.25, 0.75), which differs from both
  // the background and the image.
  renderer_->clearColor = {0.5f, 0.5f, 0.5f, 1};
  Image* img = Add({0, 0}, {400, 400}, kWhite);
  Shadow* shadow = img->gameObject()->AddComponent<Shadow>();
  shadow->effectDistance = {80, -80};
  shadow->effectColor = {0, 0, 1, 0.5f};
  RenderScene(1920, 1080);
  SaveFrame("shadow");
  // 80 units are 40 px: the shadow shows right of and below the image.
  EXPECT_TRUE(ColorNear(Pixel(960 + 110, 540 - 60), {0.25f, 0.25f, 0.75f}));
  EXPECT_TRUE(ColorNear(Pixel(960 + 90, 540 - 90), kWhite));  // the graphic is above its shadow
  EXPECT_TRUE(ColorNear(Pixel(960 - 90, 540 - 110), {0.5f, 0.5f, 0.5f}));  // shifted right: nothing on the left
  EXPECT_TRUE(ColorNear(Pixel(960 + 110, 540 + 90), {0.5f, 0.5f, 0.5f}));  // shifted down: nothing at the top
}

TEST_F(UiRenderTest, TextIsDrawnInsideItsRect) {
  struct Case {
    TextAnchor anchor;
    float hx, vy;  // where the ink's centre sits in the rect, 0..1
  };
  for (Case c : {Case{TextAnchor::MiddleCenter, 0.5f, 0.5f}, Case{TextAnchor::UpperLeft, 0, 1},
                 Case{TextAnchor::LowerRight, 1, 0}}) {
    ResetEngine();
    SetUp();
    Text* t = Add<Text>({-400, 200}, {1600, 600}, kWhite);
    t->text = "Puzzle 42";
    t->fontSize = 160;
    t->alignment = c.anchor;
    RenderScene(1920, 1080);
    SaveFrame("text-" + std::to_string(static_cast<int>(c.anchor)));
    const Rect ink = Ink(kBlack);
    // The rect: 800 x 300 px with its centre at (760, 640).
    const Rect box{760 - 400, 640 - 150, 800, 300};
    // Without ink the box is empty and the position checks below would mean nothing, so the test
    // stops here.
    ASSERT_GT(ink.width, 100) << "anchor " << int(c.anchor);
    EXPECT_GE(ink.xMin(), box.xMin()) << int(c.anchor);
    EXPECT_LE(ink.xMax(), box.xMax()) << int(c.anchor);
    EXPECT_GE(ink.yMin(), box.yMin()) << int(c.anchor);
    EXPECT_LE(ink.yMax(), box.yMax()) << int(c.anchor);
    // Slack is the room the ink leaves in the rect. An anchor fraction of 0 puts all of it after
    // the ink, 1 puts all of it before, and 0.5 splits it evenly.
    const float slackX = box.width - ink.width, slackY = box.height - ink.height;
    EXPECT_NEAR(ink.xMin() - box.xMin(), slackX * c.hx, 12) << int(c.anchor);
    EXPECT_NEAR(ink.yMin() - box.yMin(), slackY * c.vy, 25) << int(c.anchor);
  }
}

TEST_F(UiRenderTest, TextMeasuresWrapsAndTruncates) {
  Text* t = Add<Text>({0, 0}, {400, 100}, kWhite);
  t->fontSize = 50;
  t->text = "word";
  const float one = t->preferredWidth();
  t->text = "word word word word word";
  EXPECT_GT(one, 50);
  // Five words and the four spaces between them have to be wider than five words alone.
  EXPECT_GT(t->preferredWidth(), 5 * one);
  // Within 400 units it takes more than one line.
  EXPECT_GT(t->preferredHeight(), 100);
  // Drawn with truncation only the first line shows; with overflow all of them.
  RenderScene(1920, 1080);
  const float truncated = Ink(kBlack).height;
  t->verticalOverflow = VerticalWrapMode::Overflow;
  RenderScene(1920, 1080);
  EXPECT_GT(Ink(kBlack).height, truncated * 1.5f);
}

TEST_F(UiRenderTest, SpriteRendererDrawsInWorldUnits) {
  auto* sr = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  // The last argument is pixels per unit: at 1, the one-pixel texture covers a whole unit. Centred
  // on x = 2 it reaches 50 px either side of pixel 700, hence the probes at 45 and 55.
  sr->sprite = Sprite::Create(Pixels(1, 1, {kWhite}), {0, 0, 1, 1}, {0.5f, 0.5f}, 1);  // 1 x 1 world unit
  sr->color = kGreen;
  sr->transform()->SetLocalPosition({2, 0, 0});
  RenderScene(1000, 1000);  // ten units high: 100 px a unit
  EXPECT_TRUE(ColorNear(Pixel(500 + 200, 500), kGreen));
  EXPECT_TRUE(ColorNear(Pixel(500 + 200 + 45, 500 + 45), kGreen));
  EXPECT_TRUE(ColorNear(Pixel(500 + 200 + 55, 500), kBlack));
  sr->SetEnabled(false);
  RenderScene(1000, 1000);
  EXPECT_TRUE(ColorNear(Pixel(700, 500), kBlack));
}

TEST_F(UiRenderTest, ImagesOfOneAtlasShareOneDrawCall) {
  auto atlas = Pixels(2, 2, {kRed, kGreen, kBlue, kWhite});
  for (int i = 0; i < 100; ++i) {
    // Images 20 units wide at steps of 30 never overlap. Their sprites cycle through the four
    // texels of the atlas: (0,0), (1,0), (0,1), (1,1).
    Image* img = Add({float(i * 30 - 1500), 0}, {20, 20}, kWhite);
    img->sprite = Sprite::Create(atlas, {float(i % 2), float(i / 2 % 2), 1, 1});
  }
  RenderScene(1920, 1080);
  EXPECT_EQ(renderer_->gl().drawCalls(), 1);
}

TEST_F(UiRenderTest, ScreenshotIsWrittenAfterTheFrame) {
  Add({0, 0}, {400, 400}, kRed);
  const std::string path = std::string(PUZZLE_BINARY_DIR) + "/render-shots/requested.png";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // A file left by an earlier run would otherwise pass for the new one.
  std::filesystem::remove(path);
  // This only files a request; the frame drawn by RenderScene fulfils it, and the queue must be
  // empty afterwards.
  ScreenCapture::CaptureScreenshot(path);
  RenderScene(640, 360);
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  unsigned char header[24];
  in.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  // A PNG starts with an 8-byte signature and the 8-byte head of its first chunk, so the width
  // sits at byte 16 and the height at byte 20, highest byte first.
  const int w = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
  const int h = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  EXPECT_FALSE(ScreenCapture::hasRequests());
}

TEST_F(UiRenderTest, UnreadableFontsAreLoggedAndDrawNothing) {
  // Set up before the failing load so that its error is counted too.
  LogCapture log;
  EXPECT_FALSE(renderer_->LoadDefaultFont(std::string(PUZZLE_BINARY_DIR) + "/no-such-font.ttf"));
  EXPECT_TRUE(log.Contains(LogType::Error, "no-such-font.ttf"));
  Text* t = Add<Text>({0, 0}, {1600, 400}, kWhite);
  t->text = "garbage";
  t->fontSize = 100;
  t->font = std::make_shared<Font>();
  // 64 bytes of the value 7 are no font, yet the data is there, so the failure comes from reading
  // it and not from a missing buffer.
  t->font->data = std::make_shared<std::vector<std::uint8_t>>(64, 7);
  RenderScene(640, 360);
  // The second frame shows that a bad font is reported once: an error per frame would bring the
  // count to 3.
  RenderScene(640, 360);
  EXPECT_EQ(log.Count(LogType::Error), 2);  // the file, then the font once
  EXPECT_EQ(Ink(kBlack).width, 0);
  EXPECT_EQ(t->preferredWidth(), 0);
}
