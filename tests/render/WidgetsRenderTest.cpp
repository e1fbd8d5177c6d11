// The scroll and paging widgets and the timed effects on the default package,
// moved by the scripted mouse and drawn for real. The frames are written to
// render-shots/ to be looked at.
#include <memory>
#include <string>
#include <vector>

#include "RenderTest.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "game/services/AssetCache.h"
#include "game/widgets/EffectSpawner.h"
#include "game/widgets/PagedCarousel.h"
#include "game/widgets/SnapScrollView.h"
#include "game/widgets/SnapScroller.h"
#include "tests/support/GameReset.h"
#include "tests/support/TestPackage.h"

using namespace engine;

namespace {
// Card colours, far enough apart to tell by a pixel.
const Color kCards[] = {{0.95f, 0.55f, 0.35f, 1}, {0.35f, 0.75f, 0.55f, 1}, {0.35f, 0.55f, 0.95f, 1},
                        {0.95f, 0.8f, 0.3f, 1},   {0.75f, 0.45f, 0.9f, 1},  {0.3f, 0.85f, 0.9f, 1},
                        {0.9f, 0.4f, 0.6f, 1},    {0.6f, 0.85f, 0.35f, 1},  {0.55f, 0.6f, 0.7f, 1}};
const Color kBackdrop{0.1f, 0.12f, 0.2f, 1};

class WidgetsRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    testsupport::ResetGame();
    Screen::ReportSize(1920, 1080);
    testsupport::MountFolder(std::string(PUZZLE_BINARY_DIR) + "/apps/DefaultPackage", "DefaultPackage");
    ASSERT_TRUE(renderer_->LoadDefaultFont(std::string(PUZZLE_BINARY_DIR) + "/package/fonts/DejaVuSans.ttf"));
    auto* go = GameObject::Create("Canvas");
    canvas_ = go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    canvas_->UpdateRootPlacement();
    Image* backdrop = Rect(canvas_->transform(), {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
    auto* rt = static_cast<RectTransform*>(backdrop->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    backdrop->color = kBackdrop;
    backdrop->raycastTarget = false;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    input_ = std::make_unique<ScriptedInput>();
  }
  void TearDown() override {
    input_.reset();
    testsupport::ResetGame();
    RenderTest::TearDown();
  }

  static RectTransform* Rect(Transform* parent, Vector2 pos, Vector2 size, const std::string& name = "Rect") {
    auto* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // A card: the package's panel tinted, with its number in the middle.
  static RectTransform* Card(Transform* parent, Vector2 size, int index, const std::string& name = "Card") {
    RectTransform* rt = Rect(parent, {0, 0}, size, name);
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = game::AssetCache::GetSprite("ui/panel");
    image->color = kCards[index % 9];
    Text* label = Rect(rt, {0, 0}, size * 0.8f, "Label")->gameObject()->AddComponent<Text>();
    label->text = std::to_string(index + 1);
    label->fontSize = static_cast<int>(size.y * 0.3f);
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {1, 1, 1, 0.95f};
    label->raycastTarget = false;
    return rt;
  }
  // A horizontal scroll view: top-left pivot, clipped, content anchored at its left edge.
  struct View {
    RectTransform* view;
    ScrollRect* scroll;
    RectTransform* content;
  };
  View ScrollView(Vector2 centre, Vector2 size, float contentWidth, const std::string& contentName = "Content") {
    View v;
    v.view = Rect(canvas_->transform(), {centre.x - size.x / 2, centre.y + size.y / 2}, size, "View");
    v.view->SetPivot({0, 1});
    v.view->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0.06f};
    v.view->gameObject()->AddComponent<RectMask2D>();
    v.scroll = v.view->gameObject()->AddComponent<ScrollRect>();
    v.scroll->vertical = false;
    v.content = Rect(v.view, {0, 0}, {contentWidth, 0}, contentName);
    v.content->SetAnchorMin({0, 0});
    v.content->SetAnchorMax({0, 1});
    v.content->SetPivot({0, 1});
    v.scroll->content = v.content;
    return v;
  }
  // A player's drag along x in canvas units at 1920 x 1080 (scale 0.5), released while moving.
  void Fling(Vector2 from, float units, int frames) {
    const int release = input_->DragAt(ScriptedInput::NextFrame(), Px(from), Px({from.x + units, from.y}), frames);
    ScriptedInput::Step(release - ScriptedInput::NextFrame() + 1);
  }
  static Vector2 Px(Vector2 canvasPoint) { return {960 + canvasPoint.x * 0.5f, 540 + canvasPoint.y * 0.5f}; }
  // The window pixel of a canvas point at the size last drawn.
  Color At(Vector2 canvasPoint) const {
    const float s = std::min(width_ / 3840.0f, height_ / 2160.0f);
    return Pixel(static_cast<int>(width_ / 2 + canvasPoint.x * s), static_cast<int>(height_ / 2 + canvasPoint.y * s));
  }

  Canvas* canvas_ = nullptr;
  std::unique_ptr<ScriptedInput> input_;
};

TEST_F(WidgetsRenderTest, SnapStripCentresTheNearestCardLargest) {
  View v = ScrollView({0, 0}, {3000, 800}, 100);
  for (int i = 0; i < 9; ++i) Card(v.content, {520, 640}, i);
  auto* strip = v.view->gameObject()->AddComponent<game::SnapScrollView>();
  strip->spacing = 40;
  strip->scaleEnabled = true;
  ScriptedInput::Step(1);
  Fling({900, 0}, -1300, 12);
  for (int i = 0; i < 600 && strip->state != game::SnapState::Idle; ++i) ScriptedInput::Step(1);
  ASSERT_EQ(strip->state, game::SnapState::Idle);
  const int page = strip->currentPage;
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 8);
  for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2560, 1080}}) {
    SCOPED_TRACE(w);
    RenderScene(w, h);
    SaveFrame("widget-snap-strip-" + std::to_string(w) + "x" + std::to_string(h));
    // The centred card stands full height; its neighbours, shrunk, leave their top strip to the backdrop.
    EXPECT_TRUE(ColorNear(At({0, 0}), kCards[page], 0.08f));
    EXPECT_TRUE(ColorNear(At({0, 370}), kCards[page], 0.08f));
    EXPECT_TRUE(ColorNear(At({560, 80}), kCards[page + 1], 0.08f));
    EXPECT_FALSE(ColorNear(At({560, 370}), kCards[page + 1], 0.08f));
  }
}

TEST_F(WidgetsRenderTest, GridScrollerLandsOnAColumn) {
  View v = ScrollView({0, 0}, {1700, 900}, 50 + 8 * 380 + 7 * 40 + 50);
  auto* grid = v.content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {380, 380};
  grid->spacing = {40, 40};
  grid->padding = {50, 50, 50, 50};
  grid->startAxis = GridLayoutGroup::Axis::Vertical;
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 2;
  for (int i = 0; i < 16; ++i) Card(v.content, {380, 380}, i);
  auto* scroller = v.view->gameObject()->AddComponent<game::SnapScroller>();
  ScriptedInput::Step(1);
  Fling({400, 0}, -900, 10);
  ScriptedInput::Step(90);
  ASSERT_TRUE(scroller->glide);
  const float x = v.content->localPosition().x;
  EXPECT_EQ(std::fmod(x, 420.0f), 0);
  const int column = static_cast<int>(-x / 420);
  ASSERT_GT(column, 0);
  for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}}) {
    SCOPED_TRACE(w);
    RenderScene(w, h);
    SaveFrame("widget-grid-scroller-" + std::to_string(w) + "x" + std::to_string(h));
    // The column now first sits where the first one stood: 50 + 190 units from the view's left edge.
    EXPECT_TRUE(ColorNear(At({-850 + 240, 150}), kCards[(2 * column) % 9], 0.08f));
    EXPECT_TRUE(ColorNear(At({-850 + 240, -270}), kCards[(2 * column + 1) % 9], 0.08f));
  }
}

TEST_F(WidgetsRenderTest, CarouselShowsOnePageAtATime) {
  View v = ScrollView({0, 300}, {2400, 1000}, 4 * 2400, std::string(game::GameConstants::CarouselContentName));
  for (int i = 0; i < 4; ++i) {
    RectTransform* page = Card(v.content, {2300, 900}, i + 2, "Page");
    page->SetAnchorMin({0, 0.5f});
    page->SetAnchorMax({0, 0.5f});
    page->SetAnchoredPosition({1200 + 2400.0f * static_cast<float>(i), 0});
  }
  auto* carousel = v.view->gameObject()->AddComponent<game::PagedCarousel>();
  carousel->moveSpeed = 1;
  ScriptedInput::Step(1, 0);
  ScriptedInput::Step(200);  // the first advance at 2 s, then a move of 1 s
  ASSERT_EQ(carousel->currentPage, 1);
  ASSERT_FALSE(carousel->moving);
  RenderScene(1920, 1080);
  SaveFrame("widget-carousel-page2");
  EXPECT_TRUE(ColorNear(At({0, 300}), kCards[3], 0.08f));
  EXPECT_TRUE(ColorNear(At({-1100, 300}), kCards[3], 0.08f));
  EXPECT_TRUE(ColorNear(At({1100, 300}), kCards[3], 0.08f));
  // Half way through the next move two pages share the view.
  ScriptedInput::Step(70);
  ASSERT_TRUE(carousel->moving);
  RenderScene(2560, 1080);
  SaveFrame("widget-carousel-moving");
  EXPECT_TRUE(ColorNear(At({-1100, 300}), kCards[3], 0.08f));
  EXPECT_TRUE(ColorNear(At({1100, 300}), kCards[4], 0.08f));
}

TEST_F(WidgetsRenderTest, TheThreeEffectsGlowOverTheBackdrop) {
  RectTransform* stage = Rect(canvas_->transform(), {0, 0}, {3840, 2160}, "Stage");
  ASSERT_TRUE(game::EffectSpawner::SpawnEffect1(stage, -1200, 0));
  ASSERT_TRUE(game::EffectSpawner::SpawnEffect2(stage, 0, 0));
  ASSERT_TRUE(game::EffectSpawner::SpawnEffect3(stage, 1200, 0));
  // The flash and the sparks setting out, the ring growing, the glow rising.
  ScriptedInput::Step(9);
  RenderScene(1920, 1080);
  SaveFrame("widget-effects-start");
  EXPECT_GT(At({-1200, 0}).r, kBackdrop.r + 0.3f);  // the sparkle's flash
  ScriptedInput::Step(15);
  RenderScene(1920, 1080);
  SaveFrame("widget-effects-early");
  ScriptedInput::Step(60);
  RenderScene(1920, 1080);
  SaveFrame("widget-effects-later");
  const auto brightness = [](Color c) { return c.r + c.g + c.b; };
  const float backdrop = brightness(kBackdrop);
  EXPECT_GT(brightness(At({1200, 0})), backdrop + 0.6f);  // the glow's centre
  // The sparkle and the ring have faded at 1.4 s; the backdrop shows again.
  EXPECT_TRUE(ColorNear(At({-1200, 0}), kBackdrop, 0.03f));
  EXPECT_TRUE(ColorNear(At({0, 0}), kBackdrop, 0.03f));
}
}  // namespace
