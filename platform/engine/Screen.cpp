/*
 * Holds the window's size and mode and routes requests to change them. With a handler set, a
 * request leaves the stored values alone until the backend reports the outcome.
 */
#include "engine/Screen.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1920;
  int height = 1080;
  bool fullScreen = false;
  Screen::RequestHandler handler;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (S().handler) {
    S().handler(width, height, fullScreen);
  } else {
    S().width = width;
    S().height = height;
    S().fullScreen = fullScreen;
  }
}

// Sends the stored size along, so a size request the backend has not yet reported is not included.
void Screen::SetFullScreen(bool value) { SetResolution(S().width, S().height, value); }
void Screen::SetRequestHandler(RequestHandler handler) { S().handler = std::move(handler); }
void Screen::ReportSize(int width, int height) {
  S().width = width;
  S().height = height;
}
void Screen::ReportFullScreen(bool value) { S().fullScreen = value; }
void Screen::Reset() { S() = {}; }

}  // namespace engine
