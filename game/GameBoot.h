#pragma once
#include <string>

namespace game {

// Loads the game's scene (its UI root carries the launcher, which brings the
// package up and starts the framework on the next frames). False, with one
// error logged, when the scene file is missing or does not load.
bool LoadGameScene(const std::string& sceneFile);

// The scene file beside the executable.
std::string DefaultSceneFile();

}  // namespace game
