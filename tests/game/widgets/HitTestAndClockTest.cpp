#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/GameConstants.h"
#include "game/widgets/SpriteAlphaHitTest.h"
#include "game/widgets/TimeFormatter.h"

using engine::LogCapture;
using engine::LogType;
using engine::Vector2;
using game::GameConstants;
using game::SpriteAlphaHitTest;
using game::TimeFormatter;

namespace {

// A 3840 x 2160 window (one canvas unit a pixel) with a 4 x 2 image at native
// size in the middle, its sprite the rectangle (2, 1, 4, 2) of an 8 x 4 texture.
// Every pixel's alpha byte is given by the test; the colour channels are unused.
class AlphaHitTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngine();
    engine::Screen::SetResolution(3840, 2160, false);
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    root->GetComponent<engine::Canvas>()->UpdateRootPlacement();
    engine::GameObject* go = engine::GameObject::Create("Piece");
    go->AddComponent<engine::RectTransform>()->SetParent(root->transform(), false);
    image = go->AddComponent<engine::Image>();
    alpha.assign(8 * 4, 0);
  }
  void TearDown() override { engine::ResetEngine(); }

  // Alpha of texture pixel (x, y), bottom-left origin.
  void SetAlpha(int x, int y, std::uint8_t a) { alpha[static_cast<std::size_t>(y * 8 + x)] = a; }
  void MakeSprite(bool readable = true) {
    std::vector<std::uint8_t> rgba(8 * 4 * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    auto texture = std::make_shared<engine::Texture2D>(8, 4, rgba);
    texture->isReadable = readable;
    image->sprite = engine::Sprite::Create(texture, {2, 1, 4, 2});
    image->SetNativeSize();
  }
  // The window point at (x, y) units from the image rectangle's lower-left corner.
  static Vector2 At(float x, float y) { return {1920 - 2 + x, 1080 - 1 + y}; }

  engine::Image* image = nullptr;
  std::vector<std::uint8_t> alpha;
};

TEST_F(AlphaHitTestTest, OpaqueMeansAlphaStrictlyAboveTheThreshold) {
  struct Case {
    std::uint8_t alpha;
    float threshold;
    bool opaque;
  };
  const Case cases[] = {
      {128, 128 / 255.0f, false},  // equal to the threshold
      {131, 0.5f, true},           // 0.51
      {127, 0.5f, false},          // 0.498
      {0, 0.0f, false},
      {255, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alpha));
    SetAlpha(3, 1, c.alpha);  // sprite pixel (1, 0)
    MakeSprite();
    EXPECT_EQ(SpriteAlphaHitTest::IsOpaqueAt(*image, At(1.5f, 0.5f), c.threshold), c.opaque);
  }
}

TEST_F(AlphaHitTestTest, PointsMapOneUnitToOnePixelAndTheFarEdgesAreInside) {
  SetAlpha(2, 1, 255);  // sprite pixel (0, 0)
  SetAlpha(5, 2, 255);  // sprite pixel (3, 1)
  SetAlpha(6, 3, 255);  // just beyond the sprite's top-right corner: read for the edge point
  MakeSprite();
  struct Case {
    Vector2 point;
    bool opaque;
  };
  const Case cases[] = {
      {At(0, 0), true},        {At(0.9f, 0.9f), true},  {At(1, 0), false},     {At(3.5f, 1.5f), true},
      {At(2.5f, 1.5f), false}, {At(4, 2), true},        {At(4.01f, 2), false}, {At(-0.01f, 0), false},
      {At(0, -0.01f), false},  {At(4, 2.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(SpriteAlphaHitTest::IsOpaqueAt(*image, c.point, 0.5f), c.opaque);
  }
}

TEST_F(AlphaHitTestTest, ATurnedImageIsTestedInItsOwnFrame) {
  SetAlpha(5, 1, 255);  // sprite pixel (3, 0): the right end of the bottom row
  MakeSprite();
  // A quarter turn counter-clockwise: the image's +x points up the window and its +y to the left.
  image->transform()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_TRUE(SpriteAlphaHitTest::IsOpaqueAt(*image, {1920 + 0.5f, 1080 + 1.5f}, 0.5f));
  EXPECT_FALSE(SpriteAlphaHitTest::IsOpaqueAt(*image, {1920 + 0.5f, 1080 - 1.5f}, 0.5f));
}

TEST_F(AlphaHitTestTest, FailedReadsAreLoggedOncePerCallAndMissesReadNothing) {
  SetAlpha(3, 1, 255);
  MakeSprite(false);
  LogCapture log;
  EXPECT_FALSE(SpriteAlphaHitTest::IsOpaqueAt(*image, At(1, 0), 0.5f));
  EXPECT_FALSE(SpriteAlphaHitTest::IsOpaqueAt(*image, At(1, 0), 0.5f));
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_TRUE(log.Contains(LogType::Error, GameConstants::HitTestErrorPrefix));
  log.Clear();
  // Outside the rectangle nothing is read, so the unreadable texture is not noticed.
  EXPECT_FALSE(SpriteAlphaHitTest::IsOpaqueAt(*image, At(5, 0), 0.5f));
  image->sprite->texture = nullptr;
  EXPECT_FALSE(SpriteAlphaHitTest::IsOpaqueAt(*image, At(1, 0), 0.5f));
  EXPECT_EQ(log.Count(LogType::Error), 1);
  log.Clear();
  image->sprite = nullptr;
  EXPECT_FALSE(SpriteAlphaHitTest::IsOpaqueAt(*image, At(1, 0), 0.5f));
  EXPECT_TRUE(log.entries().empty());
}

TEST(TimeFormatterTest, HoursMinutesAndSecondsArePaddedToTwoDigits) {
  ASSERT_EQ(GameConstants::ZeroText, "0");
  ASSERT_EQ(GameConstants::ClockSeparator, ":");
  struct Case {
    int seconds;
    const char* text;
  };
  const Case cases[] = {
      {1, "00:00:01"},         {59, "00:00:59"},          {60, "00:01:00"},
      {3599, "00:59:59"},      {3725, "01:02:05"},        {36000, "10:00:00"},
      {359999, "99:59:59"},    {360000, "100:00:00"},     {2147483647, "596523:14:07"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeFormatter::FormatTime(c.seconds), c.text) << c.seconds;
  for (int s : {0, -5, -2147483647 - 1}) EXPECT_EQ(TimeFormatter::FormatTime(s), GameConstants::ZeroClockText) << s;
}

}  // namespace
