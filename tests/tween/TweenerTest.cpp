/*
 * Drives tweens on real scene objects by stepping the player loop with a fixed frame time, then
 * reads position, scale and rotation back from the transforms. Values move only when the loop
 * steps, so a test creates its objects, starts the tweens, steps, then checks. Midway values get a
 * small tolerance, while end positions and scales are compared exactly. The live tween count shows
 * that finished or orphaned tweens are let go.
 */
#include <cmath>
#include <string>
#include <vector>

#include "TweenTest.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "tween/DOTween.h"
#include "tween/ShortcutExtensions.h"

using namespace engine;
using tween::DOTween;

namespace {
float AngleZ(const Transform* t) { return t->localEulerAngles().z; }

// Plain float equality on each component: a finished tween has to leave the target itself, not a
// sum that comes close to it.
void ExpectExactly(Vector3 actual, Vector3 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// A piece as the board builds it: a root with a rect transform under the
// scatter area, and an image child that carries the rotation.
struct Piece {
  RectTransform* root;
  Transform* image;
};
Piece MakePiece(Transform* area) {
  GameObject* go = GameObject::Create("piece");
  auto* root = go->AddComponent<RectTransform>();
  root->SetSizeDelta({120, 90});
  root->SetParent(area, false);
  GameObject* image = GameObject::Create("image");
  image->AddComponent<RectTransform>();
  image->transform()->SetParent(root, false);
  return {root, image->transform()};
}

// The scatter's three tweens on one piece.
void Scatter(const Piece& p, Vector3 target, int rotationIndex) {
  tween::DOBlendableRotateBy(p.image, {0, 0, 90.0f * rotationIndex}, 1.0f);
  tween::DOLocalMove(p.root, target, 1.0f);
  // Zero is where the growth starts: DOScale is given only the end value and takes its start from
  // the transform.
  p.root->SetLocalScale({0, 0, 0});
  tween::DOScale(p.root, {1, 1, 1}, 1.0f);
}

RectTransform* MakeArea() {
  auto* area = GameObject::Create("area")->AddComponent<RectTransform>();
  area->SetSizeDelta({3840, 2160});
  return area;
}
}  // namespace

TEST_F(TweenTest, LocalMoveEasesOutAndEndsExactlyOnTarget) {
  Transform* t = GameObject::Create("a")->transform();
  t->SetLocalPosition({10, 20, 0});
  const Vector3 target{110.3f, -47.7f, 5.1f};
  tween::DOLocalMove(t, target, 1.0f);
  // The start is read at the tween's first frame, not when it is made.
  t->SetLocalPosition({-10, 0, 0});
  const Vector3 from{-10, 0, 0};

  // Out-quad is 1 - (1 - t)^2, so t = 0.5 gives 0.75. From -10, x should be -10 + 0.75 * 120.3 =
  // 80.225; a start read at creation (10) would give 85.225 instead.
  PlayerLoop::Run(5, 0.1f);  // half the time, three quarters of the way (out-quad)
  const Vector3 half = t->localPosition();
  EXPECT_NEAR(half.x, from.x + 0.75f * (target.x - from.x), 1e-3);
  EXPECT_NEAR(half.y, from.y + 0.75f * (target.y - from.y), 1e-3);
  EXPECT_NEAR(half.z, from.z + 0.75f * (target.z - from.z), 1e-3);

  // At t = 0.9 the ease has covered 0.99 of the way, so x is still about 1.2 units short.
  PlayerLoop::Run(4, 0.1f);
  EXPECT_GT(std::fabs(t->localPosition().x - target.x), 0.5f) << "not there before the end";
  PlayerLoop::Step(0.1f);
  ExpectExactly(t->localPosition(), target);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  // A finished tween must not move its target in later frames.
  PlayerLoop::Run(3, 0.1f);
  ExpectExactly(t->localPosition(), target);
}

TEST_F(TweenTest, SnappingMovesInWholeUnits) {
  Transform* t = GameObject::Create("a")->transform();
  tween::DOLocalMove(t, {100.4f, 33.0f, 0}, 0.5f, true);
  for (int i = 0; i < 6; ++i) {
    PlayerLoop::Step(0.1f);
    const Vector3 p = t->localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
  // The end value is rounded as well: 100.4 lands on 100.
  ExpectExactly(t->localPosition(), {100, 33, 0});
}

TEST_F(TweenTest, ZeroOrBadDurationEndsInTheFirstFrame) {
  // NaN fails every ordered comparison, so a check such as seconds <= 0 does not catch it by
  // itself.
  for (float seconds : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(seconds);
    Transform* t = GameObject::Create("a")->transform();
    tween::DOScale(t, {2, 3, 4}, seconds);
    PlayerLoop::Step(0.1f);
    ExpectExactly(t->localScale(), {2, 3, 4});
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  }
}

TEST_F(TweenTest, BlendableRotationsAddUp) {
  Transform* t = GameObject::Create("a")->transform();
  tween::DOBlendableRotateBy(t, {0, 0, 90}, 1.0f);
  tween::DOBlendableRotateBy(t, {0, 0, 180}, 0.5f);
  PlayerLoop::Run(5, 0.1f);
  // At half time the first tween has given 67.5 degrees and the shorter one its full 180, 247.5
  // together.
  EXPECT_NEAR(AngleZ(t), 0.75f * 90 + 180, 1e-3);
  PlayerLoop::Run(5, 0.1f);
  EXPECT_NEAR(AngleZ(t), 270, 1e-3);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, BlendableRotationKeepsADirectSetMeanwhile) {
  Transform* t = GameObject::Create("a")->transform();
  t->SetLocalEulerAngles({0, 0, 30});
  tween::DOBlendableRotateBy(t, {0, 0, 90}, 1.0f);  // relative to the 30 it has
  PlayerLoop::Run(5, 0.1f);
  EXPECT_NEAR(AngleZ(t), 30 + 67.5f, 1e-3);
  t->SetLocalEulerAngles({0, 0, 0});  // a direct set mid-way is kept: the rest is added to it
  PlayerLoop::Run(5, 0.1f);
  // Only the 22.5 degrees still to come land on top of the zero set midway; a tween writing
  // absolute angles would end at 120.
  EXPECT_NEAR(AngleZ(t), 90 - 67.5f, 1e-3);
}

TEST_F(TweenTest, ScatterOfOnePieceEndsExactlyAtTarget) {
  RectTransform* area = MakeArea();
  const Vector3 target{-1234.5f, 678.25f, 0};
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    Piece p = MakePiece(area);
    Scatter(p, target, index);
    // After 59 of 60 frames the scale is 1 - (1/60)^2, about 0.9997: close to 1 but still below
    // it.
    PlayerLoop::Run(59, 1.0f / 60);
    EXPECT_LT(p.root->localScale().x, 1.0f) << "still growing before the end";
    PlayerLoop::Step(1.0f / 60);
    ExpectExactly(p.root->localPosition(), target);
    ExpectExactly(p.root->localScale(), {1, 1, 1});
    EXPECT_EQ(p.image->localRotation(), Quaternion::Euler(0, 0, 90.0f * index));
    EXPECT_EQ(p.root->localRotation(), Quaternion::identity()) << "only the image turns";
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  }
}

TEST_F(TweenTest, ScatterPastTheTweenCapacityWarnsOnce) {
  LogCapture log;
  DOTween::SetTweensCapacity(800, 200);
  RectTransform* area = MakeArea();
  std::vector<Piece> pieces;
  for (int i = 0; i < 300; ++i) {  // 900 tweens
    pieces.push_back(MakePiece(area));
    Scatter(pieces.back(), {float(i), float(-i), 0}, i % 4);
  }
  // Counted before the first step, so the warning has to come from starting the tweens, and the
  // 100 tweens beyond 800 must not repeat it.
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(LogType::Warning, "tweeners"));
  // Going past the capacity must not drop tweens: each piece still reaches its own position and
  // quarter turn.
  PlayerLoop::Run(60, 1.0f / 60);
  for (int i = 0; i < 300; ++i) {
    ExpectExactly(pieces[i].root->localPosition(), {float(i), float(-i), 0});
    EXPECT_EQ(pieces[i].image->localRotation(), Quaternion::Euler(0, 0, 90.0f * (i % 4)));
  }
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  enum class Gone { BeforeFirstFrame, MidTween, AtEndOfFrame, WithParent, SceneCleared };
  for (Gone gone : {Gone::BeforeFirstFrame, Gone::MidTween, Gone::AtEndOfFrame, Gone::WithParent, Gone::SceneCleared}) {
    SCOPED_TRACE(static_cast<int>(gone));
    LogCapture log;
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("doomed");
    go->transform()->SetParent(parent->transform());
    Transform* survivor = GameObject::Create("survivor")->transform();
    tween::DOLocalMove(go->transform(), {100, 0, 0}, 1.0f);
    tween::DOScale(go->transform(), {2, 2, 2}, 1.0f);
    tween::DOBlendableRotateBy(go->transform(), {0, 0, 90}, 1.0f);
    tween::DOLocalMove(survivor, {50, 0, 0}, 1.0f);

    // Here the target goes before its tweens have read a start value.
    if (gone == Gone::BeforeFirstFrame) Object::DestroyImmediate(go);
    PlayerLoop::Run(3, 0.1f);
    switch (gone) {
      case Gone::BeforeFirstFrame: break;
      case Gone::MidTween: Object::DestroyImmediate(go); break;
      case Gone::AtEndOfFrame: Object::Destroy(go); break;
      case Gone::WithParent: Object::DestroyImmediate(parent); break;
      case Gone::SceneCleared: ResetEngine(); break;
    }
    PlayerLoop::Run(2, 0.1f);
    // The survivor's tween is the only one left (none at all after the clear).
    EXPECT_EQ(DOTween::TotalActiveTweens(), gone == Gone::SceneCleared ? 0 : 1);
    // Fifteen steps in all make 1.5 s, well past the survivor's one second.
    PlayerLoop::Run(10, 0.1f);
    // After the clear, survivor points to a destroyed transform and must not be read.
    if (gone != Gone::SceneCleared) ExpectExactly(survivor->localPosition(), {50, 0, 0});
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    EXPECT_TRUE(log.entries().empty());
    // Leftover objects such as the survivor go now, so the next pass starts from an empty scene.
    ResetEngine();
  }
}

TEST_F(TweenTest, NullTargetEndsQuietly) {
  LogCapture log;
  tween::DOLocalMove(nullptr, {1, 2, 3}, 1.0f);
  tween::DOBlendableRotateBy(nullptr, {0, 0, 90}, 1.0f);
  PlayerLoop::Step(0.1f);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  EXPECT_TRUE(log.entries().empty());
}
