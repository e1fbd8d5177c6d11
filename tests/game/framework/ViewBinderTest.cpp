/*
 * Checks how ViewBinder::AutoBind fills the named references of a Bindable from an object tree.
 * Target lists its references under string keys; the tests build small trees with Child, bind, and
 * compare the pointers with the objects they expect. The cases cover which of several equal names
 * wins, component references, names without a match and a repeated bind. The engine is reset
 * around each test, so a tree made by one does not reach the next.
 */
#include <gtest/gtest.h>

#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/framework/ViewBinder.h"

namespace game::testing {
namespace {
using engine::GameObject;

struct Target : Bindable {
  engine::Ref<GameObject> panel;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::RectTransform> frame;
  engine::Ref<engine::Transform> root;
  const std::vector<Binding>& GetBindings() const override {
    // Built on the first call and shared by all Targets. That works because the entries are made
    // from pointers to members, not from addresses inside one instance.
    static const auto list = BindingList<Target>()
                                 .Add("panel", &Target::panel)
                                 .Add("icon", &Target::icon)
                                 .Add("frame", &Target::frame)
                                 .Add("root", &Target::root)
                                 .entries();
    return list;
  }
};

// Siblings end up in the order of the calls, and the pre-order that the tests count on follows
// from it.
GameObject* Child(GameObject* parent, const char* name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform());
  return go;
}

class ViewBinderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetEngine(); }
  void TearDown() override { engine::ResetEngine(); }
};

TEST_F(ViewBinderTest, FirstObjectInPreOrderWinsInactiveIncluded) {
  // root
  //   a            (inactive)
  //     panel      <- wins: a's subtree comes before the later sibling
  //   panel
  GameObject* root = GameObject::Create("root");
  GameObject* a = Child(root, "a");
  GameObject* deep = Child(a, "panel");
  Child(root, "panel");
  // The expected match sits below this object, so a search that skipped inactive objects would
  // answer the later sibling instead.
  a->SetActive(false);
  Target t;
  ViewBinder::AutoBind(t, root);
  EXPECT_EQ(t.panel.get(), deep);
  EXPECT_EQ(t.root.get(), root->transform()) << "a reference named like the root binds the root";
}

TEST_F(ViewBinderTest, ParentBeatsItsOwnChild) {
  GameObject* root = GameObject::Create("top");
  GameObject* parent = Child(root, "panel");
  Child(parent, "panel");
  Target t;
  ViewBinder::AutoBind(t, root);
  EXPECT_EQ(t.panel.get(), parent);
}

TEST_F(ViewBinderTest, ComponentReferencesTakeTheMatchOrBecomeNone) {
  GameObject* root = GameObject::Create("top");
  GameObject* icon = Child(root, "icon");
  auto* image = icon->AddComponent<engine::Image>();
  GameObject* frame = Child(root, "frame");
  auto* frameRect = frame->AddComponent<engine::RectTransform>();
  Target t;
  ViewBinder::AutoBind(t, root);
  EXPECT_EQ(t.icon.get(), image);
  EXPECT_EQ(t.frame.get(), frameRect);

  // A later match without the component sets the reference to none.
  GameObject* other = GameObject::Create("other");
  Child(other, "icon");
  ViewBinder::AutoBind(t, other);
  EXPECT_FALSE(t.icon);
  // No match at all leaves references as they were.
  EXPECT_EQ(t.frame.get(), frameRect);
  GameObject* empty = GameObject::Create("empty");
  // Set again because the previous bind cleared it; on an empty reference the check below could
  // not tell "left alone" from "set to none".
  t.icon = image;
  ViewBinder::AutoBind(t, empty);
  EXPECT_EQ(t.icon.get(), image);
  EXPECT_EQ(t.frame.get(), frameRect);
}

TEST_F(ViewBinderTest, BindingTwiceGivesTheSameValues) {
  GameObject* root = GameObject::Create("top");
  GameObject* panel = Child(root, "panel");
  Target t;
  ViewBinder::AutoBind(t, root);
  ViewBinder::AutoBind(t, root);
  EXPECT_EQ(t.panel.get(), panel);
}

}  // namespace
}  // namespace game::testing
