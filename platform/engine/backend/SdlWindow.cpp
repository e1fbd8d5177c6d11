/*
 * Owns an SDL window and its OpenGL context, and turns what SDL reports into calls on Screen,
 * Input and PlayerLoop. Open registers ApplyResolution with Screen and PumpEvents with the frame's
 * input stage; both callbacks hold a bare this, so Close withdraws them before destroying the
 * window. The event loop keeps flags for first shown, minimised and focus lost, which together
 * decide when the application resumes.
 */
#include "engine/backend/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerLoop.h"
#include "engine/Screen.h"

namespace engine {
namespace {
// Other buttons give -1, and PumpEvents then queues neither the press nor its position.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Letters and digits map by offset, so KeyCode must keep them consecutive from A and Alpha0:
// SDLK_c becomes KeyCode::A + 2. PumpEvents drops None.
KeyCode Key(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::None;
  }
}
}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const Options& options) {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogError(std::string("Cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A window larger than the desktop would hang over its edges: shrink it to fit
  // nine tenths of the usable area, keeping its shape.
  int width = options.width, height = options.height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (width > usable.w || height > usable.h)) {
    // The smaller ratio wins so that both sides fit. For 1920x1080 in a usable 1280x1000 the
    // ratios are 0.6 and about 0.83, giving about 1152x648.
    const double k = std::min(0.9 * usable.w / width, 0.9 * usable.h / height);
    width = std::max(1, static_cast<int>(width * k));
    height = std::max(1, static_cast<int>(height * k));
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             flags);
  if (!window_) {
    Debug::LogError(std::string("Cannot open the window: ") + SDL_GetError());
    // Close returns early when there is neither window nor context, so the subsystem is released
    // here directly.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Debug::LogError(std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Epoxy reports 3.3 as 33, and it asks the current context, so this has to follow
  // SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    Debug::LogError("The OpenGL context is older than 3.3");
    Close();
    return false;
  }
  // True only when vsync was asked for and the driver accepted the interval.
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);

  closeRequested_ = false;
  shownReported_ = false;
  // Starting as paused makes the first shown event a change, so ReportPause passes the resume on.
  paused_ = true;
  minimised_ = false;
  focusLost_ = false;
  Screen::SetRequestHandler([this](int w, int h, bool fs) { ApplyResolution(w, h, fs); });
  Screen::ReportFullScreen(false);
  // Uses the size asked for, not the one shrunk to fit the desktop.
  if (options.fullScreen) ApplyResolution(options.width, options.height, true);
  ReportSize();
  inputHook_ = PlayerLoop::AddHook(FrameStage::Input, [this] { PumpEvents(); }, "window events");
  return true;
}

// Also unwinds an Open that failed after creating the window, when no hook is set yet. Repeated
// calls do nothing more. The context goes before its window, and the final quit balances Open's
// SDL_InitSubSystem.
void SdlWindow::Close() {
  if (inputHook_) PlayerLoop::RemoveHook(inputHook_);
  inputHook_ = 0;
  if (!window_ && !context_) return;
  Screen::SetRequestHandler(nullptr);
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Reports drawable pixels, which can outnumber window points on high-density displays. An empty
// size is skipped, leaving Screen with the last one reported.
void SdlWindow::ReportSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w > 0 && h > 0) Screen::ReportSize(w, h);
}

// Forwards changes only: minimising and losing focus together produce a single pause.
void SdlWindow::ReportPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  PlayerLoop::ReportApplicationPause(paused);
}

void SdlWindow::ApplyResolution(int width, int height, bool fullScreen) {
  if (!window_) return;
  if (fullScreen) {
    // A real mode change to the asked size; a display that cannot change its
    // mode gets a borderless window over the whole display instead.
    SDL_DisplayMode want{};
    want.w = width;
    want.h = height;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Each step runs only if the one before it succeeded; any failure leads to the borderless
    // attempt below.
    bool exclusive = SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &mode) != nullptr &&
                     SDL_SetWindowDisplayMode(window_, &mode) == 0 &&
                     SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
    if (!exclusive && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Debug::LogWarning(std::string("Cannot switch to full screen: ") + SDL_GetError());
    }
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
  }
  // Read back from the window rather than taken from the request, so a refused switch still
  // reports the actual mode.
  Screen::ReportFullScreen((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0);
  ReportSize();
}

void SdlWindow::PumpEvents() {
  if (!window_) return;
  int h = 0;
  SDL_GetWindowSize(window_, nullptr, &h);
  int drawW = 0, drawH = 0;
  SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
  // Events come in window points; Input wants drawable pixels from the bottom left.
  int winW = 0;
  SDL_GetWindowSize(window_, &winW, nullptr);
  // An 800x600 window with a 1600x1200 drawable gives a scale of 2: y = 599, the bottom row,
  // becomes 0, and y = 0 becomes 1198.
  const float sx = winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(drawH) / static_cast<float>(h) : 1.0f;
  auto mouse = [&](int x, int y) {
    Input::QueueMouseMove(static_cast<float>(x) * sx, static_cast<float>(h - 1 - y) * sy);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_MOUSEMOTION:
        mouse(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (int b = MouseButton(e.button.button); b >= 0) {
          // The position is queued ahead of the button so that the click lands where it happened.
          mouse(e.button.x, e.button.y);
          Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_MOUSEWHEEL: {
        // Positive y is away from the user whatever the system's scroll direction.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::QueueScroll(flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key queues one press.
        if (e.key.repeat) break;
        if (KeyCode k = Key(e.key.keysym.sym); k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SHOWN:
            if (!shownReported_) {
              shownReported_ = true;
              ReportPause(false);
            }
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            ReportSize();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            ReportPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            ReportSize();
            // Resuming needs every reason for the pause gone: a window restored without focus
            // stays paused until focus returns.
            if (shownReported_ && !focusLost_) ReportPause(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost_ = true;
            ReportPause(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost_ = false;
            if (shownReported_ && !minimised_) ReportPause(false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

void SdlWindow::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

// Without a window, or when its display is unknown, display 0 is asked. SDL gives a rate of 0 when
// unspecified, which also falls back to 60.
int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

}  // namespace engine
