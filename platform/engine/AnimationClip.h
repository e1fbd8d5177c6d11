#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Object.h"

namespace engine {

// A keyframed clip: curves of named properties of objects below the animated
// one ("localPosition.x", "localScale.y", "localEulerAngles.z", "color.a",
// "active", ...), and events that call a named int method at a time.
class AnimationClip : public Object {
 public:
  struct Binding {
    std::string path;      // from the animated object; empty for itself
    std::string property;
    AnimationCurve curve;
  };
  struct Event {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
  };

  float length = 0;
  bool loop = false;
  std::vector<Binding> bindings;
  std::vector<Event> events;  // sorted by time

  // {"length": s, "loop": b, "curves": [{"path", "property", "keys": [[t, v(, in, out)], ...]}],
  //  "events": [{"time", "function", "int"}]}. Throws std::runtime_error on bad data.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::ordered_json& json, std::string name);
  // One curve from its keys: [[t, v], ...] joined by straight lines, or
  // [[t, v, in, out], ...] with tangents ("inf" steps). Throws std::invalid_argument.
  static AnimationCurve CurveFromJson(const nlohmann::ordered_json& keys);
  // Logs one error and answers null when the text is not a clip.
  static std::shared_ptr<AnimationClip> Parse(std::string_view jsonText, std::string name);
};

// The states an animator can play, each a clip at a speed.
class AnimatorController : public Object {
 public:
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
  };
  std::vector<State> states;
  std::string defaultState;  // empty: the first state

  const State* FindState(std::string_view name) const;
  const State* DefaultState() const;

  // {"defaultState": n, "states": [{"name", "clip": <location or inline clip>, "speed"}]}.
  // Clip locations are resolved through the installed asset resolver.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json, std::string name);
  static std::shared_ptr<AnimatorController> Parse(std::string_view jsonText, std::string name);
};

}  // namespace engine
