/*
 * Builds small object trees, drives effects through their setters and reads back the effective
 * values, to pin down how a blend mode, an opacity and a shown state travel from an effect to the
 * ones below it. An ancestor's blend mode outranks a nearer one and opacities multiply, but both
 * stop at an object that carries no effect, while the shown state passes such a gap. Other tests
 * change the tree itself, by activating, moving and destroying, and expect the effective values to
 * be worked out anew. Nesting comes from passing one effect's object as the parent of the next.
 */
#include <cmath>
#include <limits>

#include "EffectsTest.h"
#include "effects/BlendEffectBase.h"
#include "effects/GraphicBlendEffect.h"
#include "effects/SpriteBlendEffect.h"
#include "engine/Debug.h"
#include "engine/ui/Canvas.h"

using effects::BlendEffectBase;
using engine::GameObject;

namespace {
// Counts what the setters run through the replaceable operations.
class Recording : public BlendEffectBase {
 public:
  int opacityWrites = 0;
  int setups = 0;
  void SetEffectiveOpacity(float value) override {
    // Counted before it is forwarded, so the base still stores the value and EffectiveOpacity()
    // reads as usual.
    ++opacityWrites;
    BlendEffectBase::SetEffectiveOpacity(value);
  }
  // Not forwarded: a Recording builds nothing, and setups is the number of times a build was asked
  // for.
  void Setup() override { ++setups; }
};

class BlendEffectBaseTest : public EffectsTest {
 protected:
  // An effect on a new object under parent (or at the root).
  template <class T = BlendEffectBase>
  T* Effect(const std::string& name, GameObject* parent = nullptr) {
    // The object has its parent before the effect is added, so the effect finds its ancestors as
    // soon as it comes into use.
    return Make(name, parent)->AddComponent<T>();
  }
  static GameObject* ObjectOf(const BlendEffectBase* e) { return e->gameObject(); }
};
}  // namespace

// The defaults are neutral: mode 0 lets a mode from elsewhere through and opacity 1 leaves a
// product as it is, so a fresh effect adds nothing of its own to a chain.
TEST_F(BlendEffectBaseTest, NewEffectStartsWithTheInitialValues) {
  auto* e = Effect("E");
  EXPECT_EQ(e->EffectRenderMode(), 0);
  EXPECT_EQ(e->BlendModeId(), 0);
  EXPECT_EQ(e->EffectiveBlendModeId(), 0);
  EXPECT_EQ(e->Opacity(), 1.0f);
  EXPECT_EQ(e->EffectiveOpacity(), 1.0f);
  EXPECT_TRUE(e->TargetEnabled());
  EXPECT_TRUE(e->EffectiveTargetEnabled());
  EXPECT_FALSE(e->HasChildEffects());
  EXPECT_EQ(e->Canvas(), nullptr);
}

// The own mode is limited at the switch, depending on the old and the new render mode. Going to 0
// keeps own modes 0 and 1, going from 2 to 1 turns a flagged mode into 1, and the switches out of
// 0 or into 2 listed here keep what is there.
TEST_F(BlendEffectBaseTest, RenderModeChangesConstrainTheOwnMode) {
  struct Case {
    int startRender, ownMode, newRender, wantOwn;
  };
  const Case cases[] = {
      {2, 5, 0, 1},    // leaving for render mode 0: anything but 0 and 1 becomes 1
      {2, 0, 0, 0},    // no mode of its own stays so
      {1, 1, 0, 1},
      {1, 13, 0, 1},
      {2, 7, 1, 1},    // a flagged mode leaving render mode 2
      {2, 24, 0, 1},
      {2, 13, 1, 13},  // not flagged: kept
      {0, 24, 1, 24},  // written after the switch to 0: leaving 0 keeps it
      {0, 24, 2, 24},
      {1, 7, 2, 7},    // every own mode survives the switch to 2
      {2, 7, 2, 7},    // the same render mode again changes nothing
  };
  for (const Case& c : cases) {
    auto* e = Effect("E");
    e->SetEffectRenderMode(c.startRender);
    // Writing a mode is not limited, only switching is: 24 goes in under render mode 0 and is
    // still there after the switch to 1, though a switch from 2 to 0 turns the same 24 into 1.
    e->SetBlendModeId(c.ownMode);
    e->SetEffectRenderMode(c.newRender);
    EXPECT_EQ(e->EffectRenderMode(), c.newRender);
    EXPECT_EQ(e->BlendModeId(), c.wantOwn) << c.startRender << " -> " << c.newRender << " with " << c.ownMode;
  }
}

TEST_F(BlendEffectBaseTest, BlendStatesOnAGraphicEffectSetsUpItsCanvas) {
  GameObject* root = Make("Canvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto* graphic = Effect<effects::GraphicBlendEffect>("Image", root);
  graphic->SetEffectRenderMode(1);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->sortingOrder(), 20000);
  EXPECT_EQ(graphic->Canvas(), canvas);
  // Also when the render mode already was 1.
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  // Back to other values first, so that a 20000 read afterwards proves the setup ran again.
  canvas->SetSortingOrder(3);
  graphic->SetEffectRenderMode(1);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->sortingOrder(), 20000);
  // Leaving render mode 1 does not undo it.
  graphic->SetEffectRenderMode(2);
  EXPECT_EQ(canvas->sortingOrder(), 20000);

  // A graphic effect in render mode 1 below one that changes mode sets it up too.
  canvas->SetSortingOrder(3);
  auto* parent = Effect<effects::GraphicBlendEffect>("Parent", root);
  auto* child = Effect<effects::GraphicBlendEffect>("Child", ObjectOf(parent));
  child->SetEffectRenderMode(1);
  // The child's own switch has just set up the canvas, so the order is put back to 3. The 20000
  // read below then comes from the parent's change, although the parent itself goes to render mode
  // 2.
  canvas->SetSortingOrder(3);
  parent->SetEffectRenderMode(2);
  EXPECT_EQ(canvas->sortingOrder(), 20000);

  // A sprite effect never touches a canvas.
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(3);
  // Sits under the same root as the graphic effects, so there is a canvas to be found; that it
  // stays as it was is due to the kind of effect.
  auto* sprite = Effect<effects::SpriteBlendEffect>("Sprite", root);
  sprite->SetEffectRenderMode(1);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->sortingOrder(), 3);
}

TEST_F(BlendEffectBaseTest, StoredBlendStatesModeSetsUpTheCanvasWhenTheEffectStarts) {
  GameObject* root = Make("Canvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  GameObject* image = Make("Image", root);
  // Inactive before the effect is added, so the effect's start waits for SetActive(true) below.
  image->SetActive(false);
  auto* graphic = image->AddComponent<effects::GraphicBlendEffect>();
  graphic->SetEffectRenderMode(1);
  canvas->SetSortingOrder(0);  // as a scene would store it
  image->SetActive(true);
  // The check comes after both the activation and one step, so it does not pin down which of the
  // two sets up the canvas.
  engine::PlayerLoop::Step(0.01f);
  EXPECT_EQ(canvas->sortingOrder(), 20000);
}

// The topmost own mode other than 0 wins. With A at 6, B at 9 and C at 22 all three show 6; once A
// is back at 0, B's 9 holds for B and also overrides C's 22.
TEST_F(BlendEffectBaseTest, BlendModeComesFromTheTopmostEffectOfTheUnbrokenChain) {
  auto* a = Effect("A");
  auto* b = Effect("B", ObjectOf(a));
  auto* c = Effect("C", ObjectOf(b));
  a->SetBlendModeId(6);
  // The inherited mode leaves C's own one out: it is 6 here, where C has none, and still 6 further
  // down, where C has 22.
  EXPECT_EQ(c->InheritedBlendModeId(), 6);
  c->SetBlendModeId(22);
  EXPECT_EQ(c->EffectiveBlendModeId(), 6);
  EXPECT_EQ(b->EffectiveBlendModeId(), 6);
  // An ancestor outranks a nearer effect.
  b->SetBlendModeId(9);
  EXPECT_EQ(c->InheritedBlendModeId(), 6);
  EXPECT_EQ(b->EffectiveBlendModeId(), 6);
  EXPECT_EQ(c->EffectiveBlendModeId(), 6);
  // Without a mode of A's own, B's goes down.
  a->SetBlendModeId(0);
  EXPECT_EQ(a->EffectiveBlendModeId(), 0);
  EXPECT_EQ(b->EffectiveBlendModeId(), 9);
  EXPECT_EQ(c->EffectiveBlendModeId(), 9);
}

TEST_F(BlendEffectBaseTest, AnObjectWithoutAnEffectCutsTheChain) {
  auto* a = Effect("A");
  GameObject* gap = Make("Gap", ObjectOf(a));
  auto* b = Effect("B", gap);
  auto* c = Effect("C", ObjectOf(b));
  a->SetBlendModeId(6);
  c->SetBlendModeId(22);
  // B is directly above C but has mode 0, and A's 6 stops at the gap. An inherited 0 means that
  // nothing came down, so C falls back on its own 22.
  EXPECT_EQ(c->InheritedBlendModeId(), 0);
  EXPECT_EQ(c->EffectiveBlendModeId(), 22);
  // A mode set above the gap leaves what B hands C alone.
  b->SetBlendModeId(8);
  EXPECT_EQ(c->EffectiveBlendModeId(), 8);
  a->SetBlendModeId(4);
  EXPECT_EQ(b->EffectiveBlendModeId(), 8);
  EXPECT_EQ(c->EffectiveBlendModeId(), 8);
}

// The effective opacity is the own one times that of the effect above. With A and B at 0.5, C gets
// 0.5 * 0.5 * 0.8 = 0.2; raising A to 1 makes it 0.5 * 0.8 = 0.4, so a change at the top has to
// run down the whole chain.
TEST_F(BlendEffectBaseTest, OpacityMultipliesDownTheChain) {
  auto* a = Effect("A");
  auto* b = Effect("B", ObjectOf(a));
  auto* c = Effect("C", ObjectOf(b));
  GameObject* gap = Make("Gap", ObjectOf(c));
  auto* d = Effect("D", gap);
  a->SetOpacity(0.5f);
  b->SetOpacity(0.5f);
  EXPECT_FLOAT_EQ(b->EffectiveOpacity(), 0.25f);
  EXPECT_FLOAT_EQ(c->EffectiveOpacity(), 0.25f);
  c->SetOpacity(0.8f);
  EXPECT_FLOAT_EQ(c->EffectiveOpacity(), 0.2f);
  a->SetOpacity(1.0f);
  EXPECT_FLOAT_EQ(b->EffectiveOpacity(), 0.5f);
  EXPECT_FLOAT_EQ(c->EffectiveOpacity(), 0.4f);
  EXPECT_FLOAT_EQ(d->EffectiveOpacity(), 1.0f) << "the gap cuts the chain";
}

// NaN is unequal to itself, so a setter that skips equal values still lets a repeated NaN through.
TEST_F(BlendEffectBaseTest, SameOpacityChangesNothingAndNaNIsAlwaysAChange) {
  auto* e = Make("E")->AddComponent<Recording>();
  e->SetOpacity(0.5f);
  // Read as a starting point, since one change may write more than once; the checks ask for no
  // further write or for at least one.
  const int writes = e->opacityWrites;
  e->SetOpacity(0.5f);
  EXPECT_EQ(e->opacityWrites, writes);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  e->SetOpacity(nan);
  EXPECT_GT(e->opacityWrites, writes);
  const int afterNan = e->opacityWrites;
  e->SetOpacity(nan);
  EXPECT_GT(e->opacityWrites, afterNan);
  EXPECT_TRUE(std::isnan(e->EffectiveOpacity()));
}

TEST_F(BlendEffectBaseTest, ShownStateGoesToEveryEffectBelowInactiveOnesToo) {
  auto* a = Effect("A");
  GameObject* gap = Make("Gap", ObjectOf(a));
  auto* b = Effect("B", gap);
  // B is now both beyond a gap and inactive. The shown state reaches it at once all the same,
  // whereas a blend mode set above an inactive object waits until the object comes back.
  ObjectOf(b)->SetActive(false);
  a->SetTargetEnabled(false);
  EXPECT_FALSE(a->TargetEnabled());
  EXPECT_TRUE(a->EffectiveTargetEnabled()) << "its own effective state is what came from above";
  EXPECT_FALSE(b->EffectiveTargetEnabled());
  a->SetTargetEnabled(true);
  EXPECT_TRUE(b->EffectiveTargetEnabled());
}

TEST_F(BlendEffectBaseTest, HiddenEffectRecordsItsOwnStateButHandsNothingDown) {
  auto* a = Effect("A");
  auto* b = Effect("B", ObjectOf(a));
  auto* c = Effect("C", ObjectOf(b));
  a->SetTargetEnabled(false);
  // The steps below mean something only while B is hidden from above, so the test stops here if it
  // is not.
  ASSERT_FALSE(b->EffectiveTargetEnabled());
  b->SetTargetEnabled(false);
  // Planted by hand as a marker. B's effective state is false, so if B's setter handed that down,
  // C would read false below.
  c->SetEffectiveTargetEnabled(true);
  b->SetTargetEnabled(true);
  EXPECT_TRUE(b->TargetEnabled());
  EXPECT_TRUE(c->EffectiveTargetEnabled()) << "untouched";
  c->SetEffectiveTargetEnabled(false);
  b->SetTargetEnabled(false);
  EXPECT_FALSE(c->EffectiveTargetEnabled());
}

TEST_F(BlendEffectBaseTest, SetAllStoresTheOwnShownStateWithoutHandingItDown) {
  auto* a = Make("A")->AddComponent<Recording>();
  auto* b = Effect("B", ObjectOf(a));
  // The arguments are the own blend mode, the opacity, the own shown state, the effective shown
  // state and the render mode, as the checks read them back.
  a->SetAll(13, 0.5f, false, true, 2);
  EXPECT_EQ(a->EffectRenderMode(), 2);
  EXPECT_EQ(a->BlendModeId(), 13);
  EXPECT_FLOAT_EQ(a->Opacity(), 0.5f);
  EXPECT_FALSE(a->TargetEnabled());
  EXPECT_TRUE(a->EffectiveTargetEnabled());
  // This is where SetAll differs from SetTargetEnabled(false), which would have hidden B. Blend
  // mode and opacity do go down to B.
  EXPECT_TRUE(b->EffectiveTargetEnabled());
  EXPECT_EQ(b->EffectiveBlendModeId(), 13);
  EXPECT_FLOAT_EQ(b->EffectiveOpacity(), 0.5f);
  EXPECT_EQ(a->setups, 1) << "the own-mode setter builds once";
  // Only the fourth argument differs from the first call, and A's effective state takes it as
  // given.
  a->SetAll(13, 0.5f, false, false, 2);
  EXPECT_FALSE(a->EffectiveTargetEnabled());
  EXPECT_EQ(a->setups, 1) << "nothing changed that builds";
}

TEST_F(BlendEffectBaseTest, EffectComingIntoUseTakesOverWhatIsAboveIt) {
  auto* a = Effect("A");
  a->SetBlendModeId(6);
  a->SetOpacity(0.5f);
  a->SetTargetEnabled(false);
  GameObject* child = Make("B", ObjectOf(a));
  // No step of the loop follows: mode, opacity and shown state from above have to be in place when
  // AddComponent returns.
  auto* b = child->AddComponent<BlendEffectBase>();
  EXPECT_EQ(b->EffectiveBlendModeId(), 6);
  EXPECT_FLOAT_EQ(b->EffectiveOpacity(), 0.5f);
  EXPECT_FALSE(b->EffectiveTargetEnabled());

  // Changes made above while an object was inactive reach it when it comes back.
  child->SetActive(false);
  a->SetBlendModeId(9);
  a->SetOpacity(0.25f);
  // The old 6 is expected here: an inactive effect keeps its last effective mode, which may be out
  // of date until the object is active again.
  EXPECT_EQ(b->EffectiveBlendModeId(), 6);
  child->SetActive(true);
  EXPECT_EQ(b->EffectiveBlendModeId(), 9);
  EXPECT_FLOAT_EQ(b->EffectiveOpacity(), 0.25f);
}

TEST_F(BlendEffectBaseTest, MovingAnEffectReevaluatesItAndTheEffectsBelowIt) {
  auto* a = Effect("A");
  a->SetBlendModeId(6);
  a->SetOpacity(0.5f);
  a->SetTargetEnabled(false);
  auto* b = Effect("B");
  b->SetOpacity(0.5f);
  auto* c = Effect("C", ObjectOf(b));
  // The move alone has to refresh B and, through it, C, as no setter runs afterwards. C's opacity
  // becomes 0.5 * 0.5 * 1 = 0.25, and A's hidden state reaches both.
  ObjectOf(b)->transform()->SetParent(ObjectOf(a)->transform());
  EXPECT_EQ(b->EffectiveBlendModeId(), 6);
  EXPECT_EQ(c->EffectiveBlendModeId(), 6);
  EXPECT_FLOAT_EQ(c->EffectiveOpacity(), 0.25f);
  EXPECT_FALSE(c->EffectiveTargetEnabled());
  // Out again: nothing above hands them anything.
  ObjectOf(b)->transform()->SetParent(nullptr);
  EXPECT_EQ(b->EffectiveBlendModeId(), 0);
  EXPECT_FLOAT_EQ(c->EffectiveOpacity(), 0.5f);
  // The hidden state came from A alone, so it has to be lifted again with the move out.
  EXPECT_TRUE(b->EffectiveTargetEnabled());
  EXPECT_TRUE(c->EffectiveTargetEnabled());
}

// Only the component goes; B's object stays and becomes a gap. C therefore loses A's opacity along
// with B's: it goes from 0.5 * 0.5 = 0.25 to 1, and C's own mode 9 comes into force.
TEST_F(BlendEffectBaseTest, DestroyingAnEffectHandsTheEffectsBelowToTheOnesAboveIt) {
  auto* a = Effect("A");
  auto* b = Effect("B", ObjectOf(a));
  auto* c = Effect("C", ObjectOf(b));
  a->SetOpacity(0.5f);
  b->SetBlendModeId(4);
  b->SetOpacity(0.5f);
  b->SetTargetEnabled(false);
  c->SetBlendModeId(9);
  ASSERT_EQ(c->EffectiveBlendModeId(), 4);
  engine::Object::DestroyImmediate(b);
  // B's object carries no effect now: it cuts C off from A.
  EXPECT_EQ(c->EffectiveBlendModeId(), 9);
  EXPECT_FLOAT_EQ(c->EffectiveOpacity(), 1.0f);
  // The shown state does pass the gap, and A is shown, so C no longer stays hidden by B.
  EXPECT_TRUE(c->EffectiveTargetEnabled());
  // Destroying a whole subtree leaves the rest alone.
  auto* d = Effect("D", ObjectOf(a));
  // C's object hangs below B's, in another branch than D, so D keeps A's 0.5.
  engine::Object::DestroyImmediate(ObjectOf(c));
  EXPECT_FLOAT_EQ(d->EffectiveOpacity(), 0.5f);
}

// Despite the name, only graphic effects count: Top has the sprite effect Mid below it and still
// answers false. The answer has to follow activation, moves and destruction of the leaf, through
// Mid up to Top.
TEST_F(BlendEffectBaseTest, HasChildEffectsFollowsGraphicEffectsBelow) {
  auto* top = Effect<effects::SpriteBlendEffect>("Top");
  auto* mid = Effect<effects::SpriteBlendEffect>("Mid", ObjectOf(top));
  EXPECT_FALSE(top->HasChildEffects());
  GameObject* leaf = Make("Leaf", ObjectOf(mid));
  auto* graphic = leaf->AddComponent<effects::GraphicBlendEffect>();
  // A graphic effect counts itself; there is nothing below Leaf.
  EXPECT_TRUE(graphic->HasChildEffects());
  EXPECT_TRUE(mid->HasChildEffects());
  EXPECT_TRUE(top->HasChildEffects());
  leaf->SetActive(false);
  EXPECT_FALSE(mid->HasChildEffects());
  EXPECT_FALSE(top->HasChildEffects());
  leaf->SetActive(true);
  EXPECT_TRUE(top->HasChildEffects());
  leaf->transform()->SetParent(nullptr);
  EXPECT_FALSE(top->HasChildEffects());
  // Put back so that the destruction below has a true to turn into false.
  leaf->transform()->SetParent(ObjectOf(mid)->transform());
  EXPECT_TRUE(top->HasChildEffects());
  engine::Object::DestroyImmediate(leaf);
  EXPECT_FALSE(top->HasChildEffects());
}

TEST_F(BlendEffectBaseTest, RenderModeNames) {
  EXPECT_EQ(BlendEffectBase::RenderModeName(1), effects::BlendRenderModeNames::BlendStates);
  EXPECT_EQ(BlendEffectBase::RenderModeName(2), effects::BlendRenderModeNames::ShaderComputed);
  // These four numbers share one name, so the name cannot be turned back into the number.
  for (int other : {0, 3, 5, -1}) EXPECT_EQ(BlendEffectBase::RenderModeName(other), effects::BlendRenderModeNames::TargetOnly);
}

TEST_F(BlendEffectBaseTest, SecondEffectOnAnObjectIsReported) {
  // Starts before the effects are added, because the warning comes while the second one is added.
  // The second effect is still added and works, as the next test shows.
  engine::LogCapture log;
  GameObject* go = Make("Twice");
  go->AddComponent<BlendEffectBase>();
  go->AddComponent<BlendEffectBase>();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "second blend effect"));
}

// Two effects on one object: both take over what is above, the effects below follow
// the first, and the second takes over when the first goes.
TEST_F(BlendEffectBaseTest, ASecondEffectOnAnObjectTakesOverWhenTheFirstGoes) {
  engine::LogCapture log;
  auto* top = Effect<effects::SpriteBlendEffect>("Top");
  top->SetOpacity(0.5f);
  GameObject* both = Make("Both", ObjectOf(top));
  auto* first = both->AddComponent<effects::GraphicBlendEffect>();
  auto* second = both->AddComponent<effects::GraphicBlendEffect>();
  auto* below = Effect<effects::SpriteBlendEffect>("Below", both);
  first->SetOpacity(0.8f);
  second->SetOpacity(0.25f);
  // The two effects do not multiply with each other: each takes Top's 0.5, giving 0.5 * 0.8 = 0.4
  // and 0.5 * 0.25 = 0.125. Below follows the first one, 0.4 * 1. With Top at 0.6 the same sums
  // give 0.48, 0.15 and 0.48.
  EXPECT_FLOAT_EQ(first->EffectiveOpacity(), 0.4f);
  EXPECT_FLOAT_EQ(second->EffectiveOpacity(), 0.125f);
  EXPECT_FLOAT_EQ(below->EffectiveOpacity(), 0.4f);
  top->SetOpacity(0.6f);
  EXPECT_FLOAT_EQ(first->EffectiveOpacity(), 0.48f);
  EXPECT_FLOAT_EQ(second->EffectiveOpacity(), 0.15f);
  EXPECT_FLOAT_EQ(below->EffectiveOpacity(), 0.48f);
  ASSERT_TRUE(top->HasChildEffects());

  // From here Below has to follow the second effect, so its opacity falls from 0.48 to 0.15, while
  // the second effect's own value stays the same.
  engine::Object::DestroyImmediate(first);
  EXPECT_FLOAT_EQ(second->EffectiveOpacity(), 0.15f);
  EXPECT_FLOAT_EQ(below->EffectiveOpacity(), 0.15f);
  EXPECT_TRUE(top->HasChildEffects()) << "the second graphic effect is still there";
  engine::Object::DestroyImmediate(second);
  EXPECT_FLOAT_EQ(below->EffectiveOpacity(), 1.0f) << "an object without an effect cuts the chain";
  EXPECT_FALSE(top->HasChildEffects());
}
