/*
 * Queues screenshot paths until TakeRequests moves the whole list out, leaving an empty one for
 * the requests that follow.
 */
#include "engine/ScreenCapture.h"

#include <utility>

namespace engine {
namespace {
std::vector<std::string>& Pending() {
  static std::vector<std::string> p;
  return p;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(std::string path) { Pending().push_back(std::move(path)); }

std::vector<std::string> ScreenCapture::TakeRequests() { return std::exchange(Pending(), {}); }

bool ScreenCapture::hasRequests() { return !Pending().empty(); }

}  // namespace engine
