#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/MonoBehaviour.h"

namespace engine {

// Plays the states of a controller on its object and the objects below it.
// Enabling it (or activating its object) starts the default state from the
// beginning; Play restarts a state. A looping clip wraps, any other holds its
// last frame. Events fire once each time the clip passes their time.
class Animator final : public MonoBehaviour {
 public:
  std::shared_ptr<AnimatorController> runtimeAnimatorController;

  // Plays the named state from its start at the next animation step.
  void Play(std::string_view stateName);
  const std::string& currentStateName() const { return stateName_; }
  // Seconds into the current state's clip.
  float currentTime() const { return time_; }
  bool isPlaying() const;

  // Advances every enabled animator by deltaTime (the frame loop's animation stage).
  static void AdvanceAll(float deltaTime);

  void Configure(SettingsReader& settings) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Begin(const AnimatorController::State* state);
  void Advance(float deltaTime);
  void Sample(float time);
  // Fires the events in (from, to]; at the start also those at exactly 0. False
  // when a handler replaced the state or switched this animator off.
  bool FireEvents(float from, float to, bool includeStart);

  const AnimatorController::State* state_ = nullptr;
  std::string stateName_;
  float time_ = 0;
  bool fresh_ = false;  // started, not yet advanced
  int generation_ = 0;  // bumped by every Play, so handlers that replay stop the old pass
  std::vector<Ref<GameObject>> targets_;  // one per binding of the current clip
};

}  // namespace engine
