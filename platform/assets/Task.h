#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Coroutine.h"

namespace assets {

enum class TaskStatus { Running, RanToCompletion, Faulted };

template <class T>
class TaskCompletionSource;

// The result of an asynchronous operation that completes once, with a value or
// with an exception. Copies share one state. Everything runs on the main thread:
// continuations run inside the call that completes the task, or at once when
// the task is already complete. A coroutine can yield a task to wait for it.
template <class T>
class Task : public engine::YieldInstruction {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

 public:
  TaskStatus Status() const { return state_->status; }
  bool IsCompleted() const { return state_->status != TaskStatus::Running; }
  bool IsCompletedSuccessfully() const { return state_->status == TaskStatus::RanToCompletion; }
  bool IsFaulted() const { return state_->status == TaskStatus::Faulted; }
  std::exception_ptr Exception() const { return state_->error; }

  // The value; rethrows the exception of a faulted task.
  const Stored& Result() const
    requires(!std::is_void_v<T>)
  {
    Check();
    return *state_->value;
  }
  // Rethrows the exception of a faulted task.
  void Wait() const { Check(); }

  // Runs fn once the task is complete: at once when it already is.
  void ContinueWith(std::function<void()> fn) const {
    if (IsCompleted()) {
      fn();
    } else {
      state_->continuations.push_back(std::move(fn));
    }
  }

  bool keepWaiting() const override { return !IsCompleted(); }

  static Task FromResult(Stored value)
    requires(!std::is_void_v<T>)
  {
    TaskCompletionSource<T> source;
    source.SetResult(std::move(value));
    return source.task();
  }
  static Task FromException(std::exception_ptr error) {
    TaskCompletionSource<T> source;
    source.SetException(std::move(error));
    return source.task();
  }

 private:
  friend class TaskCompletionSource<T>;
  struct State {
    TaskStatus status = TaskStatus::Running;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
  };
  Task() : state_(std::make_shared<State>()) {}

  void Check() const {
    if (state_->status == TaskStatus::Faulted) std::rethrow_exception(state_->error);
    if (state_->status == TaskStatus::Running) throw std::logic_error("the task has not completed");
  }

  // Answers false when the task was already complete.
  bool Complete(TaskStatus status, std::optional<Stored> value, std::exception_ptr error) {
    if (state_->status != TaskStatus::Running) return false;
    state_->status = status;
    state_->value = std::move(value);
    state_->error = std::move(error);
    // Moved out first: a continuation may add others, which then run at once.
    auto continuations = std::move(state_->continuations);
    state_->continuations.clear();
    for (auto& fn : continuations) fn();
    return true;
  }

  std::shared_ptr<State> state_;
};

// The producing side of a task.
template <class T>
class TaskCompletionSource {
  using Stored = typename Task<T>::Stored;

 public:
  const Task<T>& task() const { return task_; }

  bool SetResult(Stored value)
    requires(!std::is_void_v<T>)
  {
    return task_.Complete(TaskStatus::RanToCompletion, std::move(value), nullptr);
  }
  bool SetResult()
    requires std::is_void_v<T>
  {
    return task_.Complete(TaskStatus::RanToCompletion, std::monostate{}, nullptr);
  }
  bool SetException(std::exception_ptr error) {
    return task_.Complete(TaskStatus::Faulted, std::nullopt, std::move(error));
  }

 private:
  Task<T> task_;
};

}  // namespace assets
