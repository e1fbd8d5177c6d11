#include <string>
#include <vector>

#include "UITest.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {
class ControlsTest : public UITest {
 protected:
  Slider* MakeSlider() {
    auto* go = GameObject::Create("Slider");
    auto* s = go->AddComponent<Slider>();
    s->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    return s;
  }
  std::vector<float> heard;
};
}  // namespace

TEST_F(ControlsTest, SliderNotifiesOnlyRealChangesAndStaysInRange) {
  Slider* s = MakeSlider();
  struct Step {
    float set;
    float value;
    bool notifies;
  };
  const Step steps[] = {
      {0.25f, 0.25f, true}, {0.25f, 0.25f, false},  // the same value again: quiet
      {3, 1, true},         {7, 1, false},          // clamped to the top, then the same clamped value
      {-1, 0, true},        {0, 0, false},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.set);
    heard.clear();
    s->SetValue(st.set);
    EXPECT_FLOAT_EQ(s->value(), st.value);
    EXPECT_EQ(heard, st.notifies ? std::vector<float>{st.value} : std::vector<float>{});
  }

  // A new range moves a value that falls outside it, with a notification.
  s->SetValue(0.5f);
  heard.clear();
  s->SetMinValue(0.75f);
  EXPECT_FLOAT_EQ(s->value(), 0.75f);
  EXPECT_EQ(heard, std::vector<float>{0.75f});
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  heard.clear();
  s->SetValue(3.4f);
  EXPECT_EQ(heard, std::vector<float>{3.0f});
  s->SetValue(2.6f);  // rounds to the value it has
  EXPECT_EQ(heard.size(), 1u);
  s->SetValueWithoutNotify(8);
  EXPECT_FLOAT_EQ(s->value(), 8.0f);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_NEAR(s->normalizedValue(), (8.0f - 0.75f) / (10.0f - 0.75f), 1e-6f);
}

TEST_F(ControlsTest, ToggleNotifiesOnlyRealChangesAndShowsItsMark) {
  auto* go = GameObject::Create("Toggle");
  Image* mark = MakeImage("Mark", canvas->transform(), {10, 10});
  auto* t = go->AddComponent<Toggle>();
  t->graphic = mark;
  std::vector<bool> changes;
  t->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  t->SetIsOn(false);  // already off
  EXPECT_TRUE(changes.empty());
  t->SetIsOn(true);
  t->SetIsOn(true);
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(mark->rendererAlpha, 1.0f);
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t->isOn());
  EXPECT_FLOAT_EQ(mark->rendererAlpha, 0.0f);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ControlsTest, ClickingAToggleFlipsIt) {
  Image* box = MakeImage("Box", canvas->transform(), {100, 100});
  auto* t = box->gameObject()->AddComponent<Toggle>();
  std::vector<bool> changes;
  t->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Click({0, 0});
  Click({0, 0});
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  t->interactable = false;
  Click({0, 0});
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, SliderFollowsThePointerFromTheFirstMovement) {
  // A 400-unit track; the handle and fill are laid out in areas of the same width.
  Image* track = MakeImage("Track", canvas->transform(), {400, 40});
  auto* s = track->gameObject()->AddComponent<Slider>();
  RectTransform* fillArea = MakeRect("FillArea", track->transform(), {0, 0});
  fillArea->SetAnchorMin({0, 0});
  fillArea->SetAnchorMax({1, 1});
  RectTransform* fill = MakeRect("Fill", fillArea, {0, 0});
  RectTransform* handleArea = MakeRect("HandleArea", track->transform(), {0, 0});
  handleArea->SetAnchorMin({0, 0});
  handleArea->SetAnchorMax({1, 1});
  RectTransform* handle = MakeRect("Handle", handleArea, {20, 40});
  s->fillRect = fill;
  s->handleRect = handle;
  s->SetValue(0.5f);
  EXPECT_EQ(fill->anchorMax(), Vector2(0.5f, 1));
  EXPECT_EQ(handle->anchorMin(), Vector2(0.5f, 0));

  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // Press at a quarter of the track (off the handle): the value jumps there.
  // A 4-pixel move is below the drag threshold, but a slider drags at once.
  const int f = ScriptedInput::NextFrame();
  input->MoveAt(f, Px({-100, 0})).PressAt(f);
  input->MoveAt(f + 1, {Px({-100, 0}).x + 4, Px({0, 0}).y});
  input->MoveAt(f + 2, Px({100, 0})).ReleaseAt(f + 3);
  ScriptedInput::Step(4);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[0], 0.25f, 1e-5f);
  EXPECT_NEAR(values[1], 0.27f, 1e-5f);  // 4 pixels = 8 units of 400
  EXPECT_NEAR(values[2], 0.75f, 1e-5f);
  EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-5f);

  // Grabbing the handle off-centre does not make the value jump.
  values.clear();
  const Vector2 grab = Px({100 + 6, 0});
  input->MoveAt(f + 4, grab).PressAt(f + 4).ReleaseAt(f + 5);
  ScriptedInput::Step(2);
  EXPECT_TRUE(values.empty());
}

// Listeners changed while the event runs take effect from the next Invoke; a nested Invoke
// started after a removal is such a next one.
TEST(UIEventTest, ChangesDuringAnInvokeTakeEffectFromTheNext) {
  UIEvent<int> event;
  std::vector<std::string> heard;
  int second = 0, added = 0;
  event.AddListener([&](int v) {
    heard.push_back("first " + std::to_string(v));
    if (v == 1) {
      event.RemoveListener(second);
      added = event.AddListener([&](int w) { heard.push_back("added " + std::to_string(w)); });
      event.Invoke(2);
    }
  });
  second = event.AddListener([&](int v) { heard.push_back("second " + std::to_string(v)); });
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "added 2", "second 1"}));
  EXPECT_EQ(event.listenerCount(), 2);
  heard.clear();
  event.RemoveListener(added);
  event.Invoke(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 3"}));
}
