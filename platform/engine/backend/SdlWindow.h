#pragma once
#include <string>

struct SDL_Window;

namespace engine {

// The game's window: SDL2 with an OpenGL 3.3 core context (functions through
// libepoxy). While open it feeds the engine: events into Input at the frame's
// input stage, its size and mode into Screen, focus and minimising into the
// application-pause callback, and it serves Screen::SetResolution.
class SdlWindow {
 public:
  struct Options {
    std::string title = "Picture Puzzle";
    int width = 1920;
    int height = 1080;
    bool fullScreen = false;
    bool vsync = true;
  };

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and makes its GL context current; false (with a log line) on failure.
  bool Open(const Options& options);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Handles the pending window events (also run by the frame's input stage).
  void PumpEvents();
  // Shows the frame drawn into the window's framebuffer.
  void Present();

  // The user closed the window.
  bool closeRequested() const { return closeRequested_; }
  // The display's refresh rate in Hz (60 when unknown).
  int refreshRate() const;
  bool vsync() const { return vsync_; }
  SDL_Window* handle() const { return window_; }

 private:
  void ReportSize();
  void ReportPause(bool paused);
  void ApplyResolution(int width, int height, bool fullScreen);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int inputHook_ = 0;
  bool closeRequested_ = false;
  bool vsync_ = false;
  bool shownReported_ = false;
  bool paused_ = true;
  bool minimised_ = false;
  bool focusLost_ = false;
};

}  // namespace engine
