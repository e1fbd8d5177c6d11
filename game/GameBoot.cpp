/*
 * Reads the scene file whole, in binary so its bytes arrive unchanged, and hands the text to the
 * engine's scene loader.
 */
#include "game/GameBoot.h"

#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "game/GameComponents.h"

namespace game {

std::string DefaultSceneFile() { return engine::Application::dataPath() + "/scenes/Game.json"; }

bool LoadGameScene(const std::string& sceneFile) {
  // Must come before the load, since the scene's text refers to these types by name.
  RegisterGameComponents();
  std::ifstream in(sceneFile, std::ios::binary);
  if (!in) {
    engine::Debug::LogError("The game's scene is missing: " + sceneFile);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return engine::LoadScene(text.str(), sceneFile);
}

}  // namespace game
