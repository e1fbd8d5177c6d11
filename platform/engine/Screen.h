#pragma once
#include <functional>

namespace engine {

// The window's size in pixels and its full-screen state.
class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  // Asks the window for a size and mode; headless runs take the values at once.
  static void SetResolution(int width, int height, bool fullScreen);
  static void SetFullScreen(bool value);

  // Window backend: reports the real size and mode, and receives requests.
  using RequestHandler = std::function<void(int width, int height, bool fullScreen)>;
  static void SetRequestHandler(RequestHandler handler);
  static void ReportSize(int width, int height);
  static void ReportFullScreen(bool value);
  static void Reset();  // 1920 x 1080, windowed, no handler
};

}  // namespace engine
