#pragma once
#include <string>
#include <vector>

namespace engine {

// Screenshots: a request made during a frame is written as a PNG file once that
// frame has been drawn.
class ScreenCapture {
 public:
  static void CaptureScreenshot(std::string path);

  // Renderer: the requests made since the last call, oldest first.
  static std::vector<std::string> TakeRequests();
  static bool hasRequests();
};

}  // namespace engine
