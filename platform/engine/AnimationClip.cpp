/*
 * Builds animation clips and animator controllers from JSON and finds a controller's states by
 * name. Parse turns text into a JSON value and hands it to FromJson, which fills a new object and
 * throws at the first thing that does not fit. Parse catches that, logs it and answers null, so
 * its caller gets a complete object or nothing. A state's clip comes either from an inline object,
 * read by the clip's own FromJson, or from a location given to the installed asset resolver.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Prefab.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

// Marked noreturn, so code after a failed check can rely on the type that was checked.
[[noreturn]] void Bad(const std::string& name, const std::string& what) {
  throw std::runtime_error("animation '" + name + "': " + what);
}

float Number(const Json& v, const std::string& name, const char* what) {
  if (!v.is_number()) Bad(name, std::string(what) + " must be a number");
  return v.get<float>();
}

}  // namespace

// Works in two passes: the first checks the shape of the keys and finds out whether tangents were
// given, the second reads the numbers. Errors leave without a clip name, which FromJson adds.
AnimationCurve AnimationClip::CurveFromJson(const Json& keys) {
  auto bad = [](const char* what) { throw std::invalid_argument(what); };
  auto number = [&](const Json& v, const char* what) {
    if (!v.is_number()) bad(what);
    return v.get<float>();
  };
  if (!keys.is_array() || keys.empty()) bad("a curve needs an array of keys");
  bool allLinear = true;
  for (const auto& k : keys) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) bad("a key is [time, value] or [time, value, in, out]");
    allLinear = allLinear && k.size() == 2;
  }
  if (allLinear) {
    std::vector<std::pair<float, float>> pts;
    for (const auto& k : keys) pts.emplace_back(number(k[0], "key time must be a number"), number(k[1], "key value must be a number"));
    return AnimationCurve::Linear(std::move(pts));
  }
  // One key with tangents is enough to bring the whole curve here, and its two-element keys then
  // get flat tangents of 0 instead of line slopes. For example [[0, 0], [1, 5, 0, 0]] eases from 0
  // to 5, while [[0, 0], [1, 5]] is a straight line.
  std::vector<Keyframe> out;
  for (const auto& k : keys) {
    Keyframe kf{number(k[0], "key time must be a number"), number(k[1], "key value must be a number"), 0, 0};
    if (k.size() == 4) {
      // "inf" as a tangent makes a step.
      auto tangent = [&](const Json& t) {
        if (t.is_string() && t.get<std::string>() == "inf") return INFINITY;
        return number(t, "tangent must be a number");
      };
      kf.inTangent = tangent(k[2]);
      kf.outTangent = tangent(k[3]);
    }
    out.push_back(kf);
  }
  return AnimationCurve(std::move(out));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string name) {
  if (!json.is_object()) Bad(name, "a clip must be a JSON object");
  auto clip = std::make_shared<AnimationClip>();
  clip->SetName(name);
  // Keys may come in any order. An unknown key at this level is an error, so a misspelt one is
  // reported; extra keys inside a curve or an event are ignored.
  for (const auto& [key, v] : json.items()) {
    if (key == "length") {
      clip->length = Number(v, name, "length");
    } else if (key == "loop") {
      if (!v.is_boolean()) Bad(name, "loop must be true or false");
      clip->loop = v.get<bool>();
    } else if (key == "curves") {
      if (!v.is_array()) Bad(name, "curves must be an array");
      for (const auto& c : v) {
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("keys")) {
          Bad(name, "a curve needs a property and keys");
        }
        Binding b;
        if (c.contains("path")) {
          if (!c["path"].is_string()) Bad(name, "a curve path must be a string");
          b.path = c["path"].get<std::string>();
        }
        b.property = c["property"].get<std::string>();
        try {
          b.curve = AnimationClip::CurveFromJson(c["keys"]);
        } catch (const std::invalid_argument& e) {
          // Turned into the clip's own error here, so that the message names the clip.
          Bad(name, e.what());
        }
        clip->bindings.push_back(std::move(b));
      }
    } else if (key == "events") {
      if (!v.is_array()) Bad(name, "events must be an array");
      for (const auto& e : v) {
        if (!e.is_object() || !e.contains("time") || !e.contains("function") || !e["function"].is_string()) {
          Bad(name, "an event needs a time and a function");
        }
        Event ev;
        ev.time = Number(e["time"], name, "event time");
        ev.functionName = e["function"].get<std::string>();
        if (e.contains("int")) {
          if (!e["int"].is_number_integer()) Bad(name, "an event's int must be an integer");
          ev.intParameter = e["int"].get<int>();
        }
        clip->events.push_back(std::move(ev));
      }
    } else {
      Bad(name, "unknown key '" + key + "'");
    }
  }
  // Written as a negation so that a NaN length fails too. A clip without a length keeps 0 and
  // passes.
  if (!(clip->length >= 0)) Bad(name, "length must not be negative");
  // Animators fire events in list order, so they are put in time order here. The stable sort keeps
  // events of equal time in the order they were written.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view jsonText, std::string name) {
  try {
    return FromJson(Json::parse(jsonText), std::move(name));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("cannot read animation clip: ") + e.what());
    return nullptr;
  }
}

// The first state wins when names repeat. The answer points into states, so changing that vector
// can leave a held pointer dangling.
const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
  for (const auto& s : states) {
    if (s.name == stateName) return &s;
  }
  return nullptr;
}

// A defaultState that names no state gives null, not the first state. FromJson rejects such a
// name, but code that fills the fields itself can still cause it.
const AnimatorController::State* AnimatorController::DefaultState() const {
  if (!defaultState.empty()) return FindState(defaultState);
  return states.empty() ? nullptr : &states.front();
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string name) {
  if (!json.is_object() || !json.contains("states") || !json["states"].is_array()) {
    Bad(name, "a controller needs an array of states");
  }
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->SetName(name);
  for (const auto& [key, v] : json.items()) {
    if (key == "defaultState") {
      if (!v.is_string()) Bad(name, "defaultState must be a string");
      ctrl->defaultState = v.get<std::string>();
    } else if (key != "states") {
      Bad(name, "unknown key '" + key + "'");
    }
  }
  for (const auto& s : json["states"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("clip")) {
      Bad(name, "a state needs a name and a clip");
    }
    State st;
    st.name = s["name"].get<std::string>();
    if (s.contains("speed")) st.speed = Number(s["speed"], name, "speed");
    const Json& c = s["clip"];
    if (c.is_object()) {
      // An inline clip is named after its controller and state, such as hero/run, so an error in
      // it shows where it sits.
      st.clip = AnimationClip::FromJson(c, name + "/" + st.name);
    } else if (c.is_string()) {
      AssetResolver* r = AssetResolver::Installed();
      auto obj = r ? r->Resolve(c.get<std::string>(), typeid(AnimationClip)) : nullptr;
      // The cast gives null for a null pointer and for an asset of another type, so a missing
      // resolver, an unresolved location and a wrong type all end in the error below.
      st.clip = std::dynamic_pointer_cast<AnimationClip>(obj);
      if (!st.clip) Bad(name, "no animation clip at '" + c.get<std::string>() + "'");
    } else {
      Bad(name, "a state's clip is a location or a clip object");
    }
    ctrl->states.push_back(std::move(st));
  }
  // Checked last, because the states it may name have to be read first.
  if (!ctrl->defaultState.empty() && !ctrl->FindState(ctrl->defaultState)) {
    Bad(name, "no state named '" + ctrl->defaultState + "'");
  }
  return ctrl;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view jsonText, std::string name) {
  try {
    return FromJson(Json::parse(jsonText), std::move(name));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("cannot read animator controller: ") + e.what());
    return nullptr;
  }
}

}  // namespace engine
