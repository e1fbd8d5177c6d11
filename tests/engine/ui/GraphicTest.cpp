/*
 * Checks what UI components show and how they are configured: sprite sizes, texture reads,
 * animated colours, prefab data and material defaults. Most tests set up a component or a JSON
 * prefab in code and read the resulting fields straight back, without any pointer input. The two
 * prefab tests go together, one with settings that must all arrive and one with settings that must
 * make parsing fail. The material test needs no canvas and runs without the fixture.
 */
#include <string>

#include "UITest.h"
#include "engine/BuiltinShaders.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {
// Adds nothing to UITest; it gives these tests a suite name of their own.
class GraphicTest : public UITest {};

// Makes a sprite from a new texture of w by h pixels. The rect picks the part that the sprite
// shows, the pivot is its centre, and ppu is pixels per unit, where a higher value gives a smaller
// native size.
std::shared_ptr<Sprite> MakeSprite(int w, int h, Rect rect, float ppu = 100) {
  return Sprite::Create(std::make_shared<Texture2D>(w, h), rect, {0.5f, 0.5f}, ppu);
}
}  // namespace

// Native size is the sprite's rect scaled by 100 / ppu, so 64 x 48 pixels at 200 become 32 x 24
// units. The anchors start apart and must be brought together, since a stretched rectangle would
// take part of its size from the parent.
TEST_F(GraphicTest, NativeSizeIsTheSpritesPixelSize) {
  Image* img = MakeImage("Img", canvas->transform(), {10, 10});
  auto* rt = img->rectTransform();
  rt->SetAnchorMin({0.2f, 0.3f});
  rt->SetAnchorMax({0.8f, 0.9f});
  img->SetNativeSize();  // no sprite: nothing
  EXPECT_EQ(rt->anchorMax(), Vector2(0.8f, 0.9f));
  // The rect is much smaller than the 256-pixel texture and starts away from its corner, so using
  // the texture's size or the rect's position by mistake would show.
  img->sprite = MakeSprite(256, 256, {16, 32, 64, 48});
  img->SetNativeSize();
  EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
  EXPECT_EQ(rt->rect().size(), Vector2(64, 48));
  img->sprite = MakeSprite(256, 256, {0, 0, 64, 48}, 200);  // twice as dense: half the size
  img->SetNativeSize();
  EXPECT_EQ(rt->rect().size(), Vector2(32, 24));
}

TEST_F(GraphicTest, PixelReadsWorkOnReadableTexturesAndThrowOtherwise) {
  std::vector<std::uint8_t> rgba(4 * 2 * 2, 0);
  // Four bytes per pixel, row by row: pixel (1, 1) has index 1 * 2 + 1 = 3, and its alpha is byte
  // 4 * 3 + 3 = 15. The value 255 reads back as 1.0.
  rgba[4 * 3 + 3] = 255;  // pixel (1, 1) opaque
  Texture2D tex(2, 2, rgba);
  EXPECT_FLOAT_EQ(tex.GetPixel(1, 1).a, 1.0f);
  EXPECT_FLOAT_EQ(tex.GetPixel(0, 1).a, 0.0f);
  tex.isReadable = false;
  // The same pixel was read a moment ago, so the flag alone makes the difference.
  EXPECT_THROW(tex.GetPixel(1, 1), EngineException);
  try {
    tex.GetPixel(0, 0);
    // By default FAIL records the failure and returns from the test without throwing, so the catch
    // below cannot hide it.
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()), "");
  }
}

// Animation addresses a channel by a text path. Setting one channel must leave the others alone:
// red and blue are still at their initial 1 afterwards. An unknown channel is reported by
// returning false.
TEST_F(GraphicTest, ColourChannelsAnimate) {
  Image* img = MakeImage("Img", canvas->transform(), {10, 10});
  EXPECT_TRUE(img->SetAnimatedValue("color.a", 0.25f));
  EXPECT_TRUE(img->SetAnimatedValue("color.g", 0.5f));
  EXPECT_EQ(img->color, (Color{1, 0.5f, 1, 0.25f}));
  EXPECT_FALSE(img->SetAnimatedValue("color.q", 1));
  EXPECT_EQ(img->materialForRendering()->shader, Shader::Find("UI/Default"));
  // An image added to a plain object brings its own RectTransform.
  auto* plain = GameObject::Create("Plain");
  EXPECT_NE(plain->AddComponent<Text>()->rectTransform(), nullptr);
}

TEST_F(GraphicTest, PrefabsConfigureEveryUIComponent) {
  // Object references are paths that start below the root, so "View/Content" leaves out "Screen".
  // They may name children that appear later in the text than the component using them. A colour
  // may have three numbers, as in the title, or four with alpha.
  const char* json = R"({
    "name": "Screen",
    "transform": {"type": "RectTransform"},
    "components": [{"type": "Canvas", "sortingOrder": 3, "renderMode": "ScreenSpaceCamera"},
                   {"type": "CanvasScaler", "screenMatchMode": "Shrink"}],
    "children": [
      {"name": "Title", "transform": {"type": "RectTransform"},
       "components": [{"type": "Text", "text": "Hello", "fontSize": 40, "alignment": "LowerRight",
                       "color": [1, 0, 0], "raycastTarget": false},
                      {"type": "Shadow", "effectDistance": [4, -4], "effectColor": [0, 0, 0, 0.8]}]},
      {"name": "View", "transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
       "components": [{"type": "Image"}, {"type": "RectMask2D", "padding": [1, 2, 3, 4]},
                      {"type": "ScrollRect", "content": "View/Content", "vertical": false,
                       "movementType": "Clamped", "decelerationRate": 0.5, "scrollSensitivity": 25}],
       "children": [{"name": "Content", "transform": {"type": "RectTransform"},
                     "components": [{"type": "GridLayoutGroup", "cellSize": [300, 400], "spacing": [30, 0],
                                     "padding": [10, 20, 0, 0], "constraint": "FixedRowCount",
                                     "constraintCount": 1}]}]},
      {"name": "Volume", "transform": {"type": "RectTransform"},
       "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4.4,
                       "fillRect": "Volume/Fill"}],
       "children": [{"name": "Fill", "transform": {"type": "RectTransform"}}]},
      {"name": "Full", "transform": {"type": "RectTransform"},
       "components": [{"type": "Toggle", "isOn": true, "graphic": "Full/Check"}, {"type": "Button"}],
       "children": [{"name": "Check", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]}
    ]
  })";
  auto prefab = Prefab::Parse(json, "screen");
  ASSERT_TRUE(prefab);
  GameObject* root = prefab->Instantiate();
  auto* c = root->GetComponent<Canvas>();
  EXPECT_EQ(c->sortingOrder(), 3);
  EXPECT_EQ(c->renderMode(), RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(root->GetComponent<CanvasScaler>()->screenMatchMode, CanvasScaler::ScreenMatchMode::Shrink);
  auto* title = root->transform()->Find("Title")->gameObject();
  auto* text = title->GetComponent<Text>();
  EXPECT_EQ(text->text, "Hello");
  EXPECT_EQ(text->fontSize, 40);
  EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
  // Alignment is turned into fractions: 1 is the right edge horizontally and 0 the bottom edge
  // vertically.
  EXPECT_FLOAT_EQ(HorizontalAlignment(text->alignment), 1.0f);
  EXPECT_FLOAT_EQ(VerticalAlignment(text->alignment), 0.0f);
  EXPECT_FALSE(text->raycastTarget);
  EXPECT_EQ(title->GetComponent<Shadow>()->effectDistance, Vector2(4, -4));
  // The shadow has no reference in the JSON; it finds the Text on its own object.
  EXPECT_EQ(title->GetComponent<Shadow>()->graphic(), text);
  auto* view = root->transform()->Find("View")->gameObject();
  auto* scroll = view->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->content.get(), root->transform()->Find("View/Content"));
  EXPECT_FALSE(scroll->vertical);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
  EXPECT_FLOAT_EQ(scroll->scrollSensitivity, 25);
  EXPECT_FLOAT_EQ(view->GetComponent<RectMask2D>()->padding.w, 4);
  auto* grid = scroll->content->gameObject()->GetComponent<GridLayoutGroup>();
  // The four padding numbers are read as left, right, top, bottom, so the second one, 20, is the
  // right side.
  EXPECT_EQ(grid->padding.right, 20);
  EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedRowCount);
  auto* slider = root->transform()->Find("Volume")->gameObject()->GetComponent<Slider>();
  // The value 4.4 is rounded to 4 because of wholeNumbers, and the fill then ends at 4 / 10 = 0.4
  // of its area.
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.4f, 1e-6f);
  auto* toggle = root->transform()->Find("Full")->gameObject()->GetComponent<Toggle>();
  EXPECT_TRUE(toggle->isOn());
  // The path names an object, but the toggle stores the Image found on it.
  EXPECT_EQ(toggle->graphic.get(), root->transform()->Find("Full/Check")->gameObject()->GetComponent<Image>());
}

// One mistake per prefab: a referenced object lacking the needed component, an unknown enum name,
// two padding numbers in place of four, and text where a number belongs. Parsing must give no
// prefab at all, not one with defaults filled in.
TEST_F(GraphicTest, BadUISettingsRejectThePrefab) {
  const char* cases[] = {
      // A reference to an object without the component.
      R"({"name": "A", "components": [{"type": "ScrollRect", "content": "B"}],
          "children": [{"name": "B"}]})",
      R"({"name": "A", "components": [{"type": "Text", "alignment": "Sideways"}]})",
      R"({"name": "A", "components": [{"type": "RectMask2D", "padding": [1, 2]}]})",
      R"({"name": "A", "components": [{"type": "Slider", "minValue": "low"}]})",
  };
  for (const char* json : cases) {
    // Created anew for each case so that the count starts at zero; a bad prefab must log exactly
    // one error.
    LogCapture log;
    EXPECT_FALSE(Prefab::Parse(json, "bad")) << json;
    EXPECT_EQ(log.Count(LogType::Error), 1) << json;
  }
}

TEST(MaterialTest, NewMaterialHoldsTheBlendShadersDeclaredProperties) {
  // The ids are looked up once and used with all the shaders below, so they belong to the property
  // name and not to a particular shader.
  const int mode = Shader::PropertyToID(BlendShaderProperties::Mode);
  const int srcB = Shader::PropertyToID(BlendShaderProperties::SrcBlendB);
  const int dstA = Shader::PropertyToID(BlendShaderProperties::DstBlendA);
  for (std::string_view name : {BuiltinShaders::BlendHardware, BuiltinShaders::BlendStates, BuiltinShaders::BlendComputed}) {
    Material m(Shader::Find(name));
    EXPECT_TRUE(m.HasFloat(mode)) << name;
    EXPECT_EQ(m.GetFloat(mode), 1.0f);
    EXPECT_EQ(m.GetFloat(srcB), static_cast<float>(BlendFactor::Zero));
    EXPECT_EQ(m.GetFloat(dstA), static_cast<float>(BlendFactor::OneMinusSrcAlpha));
    // Materials are independent copies of the defaults.
    m.SetFloat(mode, 13);
    EXPECT_EQ(Material(Shader::Find(name)).GetFloat(mode), 1.0f);
  }
  // A shader that does not declare the property gives a material without it, so HasFloat tells a
  // missing property from one that holds a default.
  EXPECT_FALSE(Material(Shader::Find(BuiltinShaders::UIDefault)).HasFloat(mode));
}
