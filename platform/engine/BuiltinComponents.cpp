/*
 * Binds component type names, as strings, to the engine's C++ classes in ComponentRegistry, so
 * that a prefab can ask for a component by name. It is one flat list of calls with no result, and
 * a type left out of it is not registered here.
 */
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Prefab.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Every component type of the engine that prefabs may name.
void RegisterBuiltinComponents() {
  // The key is a literal, not derived from the type: renaming the class leaves it as it is, while
  // editing the string breaks prefabs that name it. Transform is not in the list;
  // GameObject::Create adds one itself.
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Shadow>("Shadow");
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<EventSystem>("EventSystem");
}

}  // namespace engine
