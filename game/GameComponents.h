#pragma once

namespace game {

// Registers the game's component types by name, so scenes and prefabs can name
// them. Safe to call more than once.
void RegisterGameComponents();

}  // namespace game
