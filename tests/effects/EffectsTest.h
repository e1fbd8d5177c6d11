#pragma once
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectComponents.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/Transform.h"

// Every effects test starts from an empty scene.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngine();
    effects::RegisterEffectComponents();
  }
  void TearDown() override { engine::ResetEngine(); }

  // A new active object, under parent when given.
  static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};
