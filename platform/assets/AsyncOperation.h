#pragma once
#include <string>

#include "assets/Task.h"
#include "engine/Coroutine.h"

namespace assets {

enum class EOperationStatus { None, Processing, Succeed, Failed };

// An operation of the asset system that finishes on the main thread, at a later
// frame or at once. A coroutine can yield it to wait until it is done.
class AsyncOperationBase : public engine::YieldInstruction {
 public:
  EOperationStatus status() const { return status_; }
  bool isDone() const { return status_ == EOperationStatus::Succeed || status_ == EOperationStatus::Failed; }
  // Why the operation failed; empty otherwise.
  const std::string& error() const { return error_; }
  // Completes (normally, success or not) when the operation is done.
  const assets::Task<void>& Task() const { return done_.task(); }

  bool keepWaiting() const override { return !isDone(); }

 protected:
  friend class ResourcePackage;
  // Marks the operation done and runs what waits on it.
  void Finish(bool succeeded, std::string error = {}) {
    if (isDone()) return;
    status_ = succeeded ? EOperationStatus::Succeed : EOperationStatus::Failed;
    error_ = std::move(error);
    done_.SetResult();
  }

 private:
  EOperationStatus status_ = EOperationStatus::Processing;
  std::string error_;
  TaskCompletionSource<void> done_;
};

// A package's initialisation: reading and checking its manifest.
class InitializationOperation final : public AsyncOperationBase {};

}  // namespace assets
