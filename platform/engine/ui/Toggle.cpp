/*
 * Flips a stored state on left clicks and shows it through a graphic's alpha. Clicks and setters
 * meet in Set, while Configure writes the state directly, without notifying, and OnEnable then
 * shows it.
 */
#include "engine/ui/Toggle.h"

#include "engine/Prefab.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  // Stored and shown before notifying, so listeners that query the toggle already see the new
  // state.
  isOn_ = value;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->rendererAlpha = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Configure(SettingsReader& s) {
  Selectable::Configure(s);
  isOn_ = s.Bool("isOn", isOn_);
  s.ObjectRef("graphic", graphic);
}

void Toggle::OnEnable() { ShowGraphic(); }

}  // namespace engine
