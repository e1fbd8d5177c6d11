#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace engine {

// A scripted component with the engine's callbacks:
// Awake and OnEnable when it becomes active (at once inside AddComponent on an
// active object), Start before its first Update, Update and LateUpdate once a
// frame, OnDisable, OnDestroy.
class MonoBehaviour : public Behaviour {
 public:
  MonoBehaviour();
  ~MonoBehaviour() override;

  // Runs the routine up to its first yield at once, then once a frame.
  Coroutine StartCoroutine(std::unique_ptr<IEnumerator> routine);
  // A routine that calls step once a frame (the first call at once) until it answers false.
  Coroutine StartCoroutine(std::function<bool()> step);
  void StopCoroutine(Coroutine coroutine);
  void StopAllCoroutines();
  bool IsCoroutineRunning(Coroutine coroutine) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // After SetParent moved this object or one of its ancestors.
  virtual void OnTransformParentChanged() {}
  // After SetParent took a child from this object or gave it one.
  virtual void OnTransformChildrenChanged() {}

  // Engine bookkeeping, read by the frame loop.
  bool awakeCalled() const { return awakeCalled_; }
  bool startCalled() const { return startCalled_; }

 protected:
  void EnabledStateChanged() override;

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;
  friend class PrefabBuilder;
  struct Running {
    int id;
    std::unique_ptr<IEnumerator> routine;
  };
  // Brings the callbacks in line with isActiveAndEnabled (Awake, OnEnable, OnDisable).
  void SyncActivation();
  // The engine's calls of the callbacks: a fault in one is logged and ends only that call.
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunApplicationPause(bool paused);
  void StepCoroutines();
  void RunDestroy();

  std::vector<Running> coroutines_;
  int nextCoroutineId_ = 1;
  int stepping_ = 0;
  bool awakeCalled_ = false;
  bool startCalled_ = false;
  bool enableCalled_ = false;
  bool destroyCalled_ = false;
};

}  // namespace engine
