/*
 * Checks how transforms keep position, order and parentage consistent when the hierarchy changes.
 * The tests build small trees, move or reparent nodes, and compare local and world values worked
 * out by hand. RectTransform is covered both as a layout node, whose position derives from anchors
 * and pivot, and as a replacement for an object's plain transform. HierarchyListener counts the
 * notifications sent when a subtree moves.
 */
#include <cmath>

#include "EngineTest.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/RectTransform.h"

using namespace engine;

namespace {
// Compares each component with an absolute tolerance, since rotations leave small rounding errors.
// A failure is recorded without ending the test.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public EngineTest {};
}  // namespace

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnderScaledRotatedParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({100, 50, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("child");
  child->transform()->SetLocalPosition({10, 0, 0});
  child->transform()->SetLocalEulerAngles({0, 0, 30});

  child->transform()->SetParent(parent->transform(), true);
  ExpectNear(child->transform()->position(), {10, 0, 0});
  // Under a parent turned 90 degrees and scaled 2: local = R^-1 (p - t) / 2.
  ExpectNear(child->transform()->localPosition(), {-25, 45, 0});
  // 30 - 90 = -60 degrees, which is reported as 300 because the angle is given in the positive
  // range.
  EXPECT_NEAR(child->transform()->localEulerAngles().z, 300, 1e-3);
  ExpectNear(child->transform()->localScale(), {0.5f, 0.5f, 1});
  ExpectNear(child->transform()->lossyScale(), {1, 1, 1});
  EXPECT_NEAR(child->transform()->rotation().eulerAngles().z, 30, 1e-3);

  // Without keeping the world placement the local values stay.
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({10, 0, 0});
  other->transform()->SetParent(parent->transform(), false);
  ExpectNear(other->transform()->localPosition(), {10, 0, 0});
  // The untouched local (10, 0) is scaled to (20, 0), turned to (0, 20) and moved by (100, 50),
  // giving (100, 70).
  ExpectNear(other->transform()->position(), {100, 70, 0});

  // And back to the root keeps the world position again.
  other->transform()->SetParent(nullptr, true);
  ExpectNear(other->transform()->localPosition(), {100, 70, 0});
}

TEST_F(TransformTest, SiblingOrderFollowsParentingAndIndexChanges) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  for (GameObject* go : {a, b, c}) go->transform()->SetParent(parent->transform());
  // Joins the children's names in sibling order, so a whole arrangement can be compared as one
  // string.
  auto order = [&] {
    std::string s;
    for (int i = 0; i < parent->transform()->childCount(); ++i) s += parent->transform()->GetChild(i)->gameObject()->name();
    return s;
  };
  EXPECT_EQ(order(), "abc");
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(order(), "bca");
  a->transform()->SetSiblingIndex(0);
  EXPECT_EQ(order(), "abc");
  // The index is the place the child has after the move: c leaves "abc" and goes in at 1, which
  // pushes b to 2.
  c->transform()->SetSiblingIndex(1);
  EXPECT_EQ(order(), "acb");
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
  // An index past the end is limited to the last place, where b already is.
  b->transform()->SetSiblingIndex(99);
  EXPECT_EQ(order(), "acb");
  // Reparenting appends at the end; the old parent closes the gap.
  GameObject* other = GameObject::Create("other");
  c->transform()->SetParent(other->transform());
  EXPECT_EQ(order(), "ab");
  EXPECT_EQ(parent->transform()->Find("b"), b->transform());
  EXPECT_EQ(other->transform()->Find("c"), c->transform());
}

TEST_F(TransformTest, RefusesToParentUnderOwnDescendant) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->transform()->SetParent(a->transform());
  // Accepting this would make a loop of a and b, and a walk up the parents would never end. The
  // call must leave both links as they were.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST_F(TransformTest, HasChangedIsSetForTheTransformAndItsChildren) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->transform()->SetParent(a->transform());
  // Both flags are cleared after the parenting, so the true values below can only come from the
  // later move.
  a->transform()->SetHasChanged(false);
  b->transform()->SetHasChanged(false);
  a->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(a->transform()->hasChanged());
  EXPECT_TRUE(b->transform()->hasChanged());
}

TEST_F(TransformTest, RectTransformPlacesPivotRelativeToAnchors) {
  GameObject* parent = GameObject::Create("parent");
  auto* prt = parent->AddComponent<RectTransform>();
  prt->SetSizeDelta({400, 200});
  GameObject* child = GameObject::Create("child");
  // Parented while it still has a plain transform; the swap on the next line has to carry this
  // link over.
  child->transform()->SetParent(parent->transform(), false);
  auto* rt = child->AddComponent<RectTransform>();
  ASSERT_EQ(child->transform(), rt) << "the rect transform replaces the plain one";

  // Anchored at the parent's top-left corner, pivot top-left.
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({50, 20});
  rt->SetAnchoredPosition({10, -5});
  // The corner of the 400 x 200 parent lies at (-200, 100) from its centred pivot; adding (10, -5)
  // gives (-190, 95).
  ExpectNear(rt->localPosition(), {-190, 95, 0});
  // The rect is measured from the pivot. With the pivot at the top left it runs right from 0 to 50
  // and down from 0 to -20.
  EXPECT_EQ(rt->rect(), (Rect{0, -20, 50, 20}));

  // Stretched on both axes: the size follows the parent.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({-20, -20});
  rt->SetAnchoredPosition({0, 0});
  // With stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 and 200 -
  // 20 = 180, centred on the pivot.
  EXPECT_EQ(rt->rect(), (Rect{-190, -90, 380, 180}));
  prt->SetSizeDelta({200, 100});
  // The parent's change reaches the child without any call on it: 200 - 20 = 180 and 100 - 20 =
  // 80.
  EXPECT_EQ(rt->rect().size(), (Vector2{180, 80}));

  // Setting the local position goes back through the anchors.
  rt->SetLocalPosition({30, 40, 5});
  // Anchors and pivot are all centred, so the anchored position equals the local x and y; z is
  // kept separately.
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{30, 40}));
  EXPECT_FLOAT_EQ(rt->localPosition().z, 5);
}

TEST_F(TransformTest, ReplacingTheTransformKeepsChildrenAndPlacement) {
  GameObject* go = GameObject::Create("go");
  go->transform()->SetLocalPosition({5, 6, 0});
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(go->transform());
  Ref<Transform> old(go->transform());
  auto* rt = go->AddComponent<RectTransform>();
  // The old transform is gone as soon as the add returns, so code holding a plain pointer to it
  // must fetch transform() again.
  EXPECT_FALSE(old);
  EXPECT_EQ(rt->childCount(), 1);
  EXPECT_EQ(child->transform()->parent(), rt);
  ExpectNear(rt->localPosition(), {5, 6, 0});
}

namespace {
// Counts the hierarchy notifications it receives.
class HierarchyListener : public MonoBehaviour {
 public:
  int parentChanged = 0;
  int childrenChanged = 0;
  void OnTransformParentChanged() override { ++parentChanged; }
  void OnTransformChildrenChanged() override { ++childrenChanged; }
};
}  // namespace

TEST_F(TransformTest, SetParentNotifiesTheMovedTreeAndBothParents) {
  GameObject* from = GameObject::Create("from");
  GameObject* to = GameObject::Create("to");
  GameObject* moved = GameObject::Create("moved");
  GameObject* below = GameObject::Create("below");
  GameObject* asleep = GameObject::Create("asleep");
  moved->transform()->SetParent(from->transform());
  below->transform()->SetParent(moved->transform());
  asleep->transform()->SetParent(moved->transform());
  // Listeners are added after the tree is built, so the parenting above is not counted and the
  // counters start at 0.
  auto* fromL = from->AddComponent<HierarchyListener>();
  auto* toL = to->AddComponent<HierarchyListener>();
  auto* movedL = moved->AddComponent<HierarchyListener>();
  auto* belowL = below->AddComponent<HierarchyListener>();
  auto* asleepL = asleep->AddComponent<HierarchyListener>();
  // A second listener on the same object, disabled, shows that delivery is decided per behaviour
  // and not only per object.
  auto* off = moved->AddComponent<HierarchyListener>();
  off->SetEnabled(false);
  asleep->SetActive(false);

  moved->transform()->SetParent(to->transform());
  EXPECT_EQ(movedL->parentChanged, 1);
  EXPECT_EQ(belowL->parentChanged, 1) << "an ancestor moved";
  EXPECT_EQ(asleepL->parentChanged, 0) << "inactive objects hear nothing";
  EXPECT_EQ(off->parentChanged, 0) << "nor disabled behaviours";
  EXPECT_EQ(fromL->childrenChanged, 1);
  EXPECT_EQ(toL->childrenChanged, 1);
  // The moved object's own child list did not change, so it hears only about its parent; the new
  // parent in turn hears only about its children.
  EXPECT_EQ(movedL->childrenChanged, 0);
  EXPECT_EQ(toL->parentChanged, 0);
  // No move, no notification.
  moved->transform()->SetParent(to->transform());
  EXPECT_EQ(movedL->parentChanged, 1);
}
