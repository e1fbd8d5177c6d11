#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added (a button's click,
// a slider's value change). A listener may add or remove listeners while the
// event runs; the change takes effect from the next Invoke. A listener may also
// destroy the event's owner: the running Invoke finishes on what it began with.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent& other) : UIEvent() { *this = other; }
  UIEvent& operator=(const UIEvent& other) {
    if (this == &other) return *this;
    auto fresh = std::make_shared<State>();
    for (const auto& e : other.state_->listeners) {
      if (!e->removedAt) fresh->listeners.push_back(std::make_shared<Entry>(Entry{e->id, e->fn, 0}));
    }
    fresh->nextId = other.state_->nextId;
    state_ = std::move(fresh);
    return *this;
  }

  // Answers an id for RemoveListener.
  int AddListener(Listener listener) {
    const int id = state_->nextId++;
    state_->listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), 0}));
    return id;
  }
  void RemoveListener(int id) {
    for (auto& e : state_->listeners) {
      if (e->id == id && !e->removedAt) e->removedAt = state_->serial + 1;
    }
    state_->Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : state_->listeners) {
      if (!e->removedAt) e->removedAt = state_->serial + 1;
    }
    state_->Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (const auto& e : state_->listeners) n += e->removedAt ? 0 : 1;
    return n;
  }

  // In place, without copying the list: listeners added meanwhile are not called this time,
  // and one removed meanwhile still is.
  void Invoke(Args... args) const {
    if (state_->listeners.empty()) return;
    const std::shared_ptr<State> state = state_;  // lives on if a listener destroys the owner
    const unsigned serial = ++state->serial;
    ++state->invoking;
    const std::size_t n = state->listeners.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::shared_ptr<Entry> e = state->listeners[i];  // a listener that removes itself still runs
      // Removed before this Invoke began: skipped.
      if (e->fn && (!e->removedAt || e->removedAt > serial)) e->fn(args...);
    }
    --state->invoking;
    state->Compact();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    unsigned removedAt;  // 0 while listed; else one past the last Invoke begun before the removal
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> listeners;
    unsigned serial = 0;
    int invoking = 0;
    int nextId = 1;
    // Removed entries go once no Invoke is running.
    void Compact() {
      if (invoking == 0) std::erase_if(listeners, [](const std::shared_ptr<Entry>& e) { return e->removedAt != 0; });
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
