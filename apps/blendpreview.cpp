// blendpreview: draws a source picture over a destination picture through a
// blend effect, offscreen, with the game's own renderer, and writes a PNG:
// one mode, or a labelled contact sheet of all 28. For artists choosing a mode
// and for checking the renderer.
#include <SDL2/SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "effects/BlendModeDefinition.h"
#include "effects/BlendRenderMode.h"
#include "effects/GraphicBlendEffect.h"
#include "effects/SpriteBlendEffect.h"
#include "engine/Application.h"
#include "engine/FrameRenderer.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/backend/SceneRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using effects::BlendModeDefinition;

namespace {

// Turns the command line into an Options value, loads both pictures, builds a small scene from
// them, steps the engine for one frame and saves the drawn result. The scene is either one
// destination and source pair filling the frame or a 7 by 4 grid of pairs with captions, and both
// layouts place their pairs through the same helper. Positions are in frame pixels from the
// bottom-left corner; the sprite path converts them to world units. Bad arguments and unreadable
// pictures are thrown as UsageError and reported in main, while window, renderer, font and output
// failures are printed in Run and give status 1.
constexpr const char* kUsage =
    "usage: blendpreview [options] DESTINATION SOURCE OUTPUT.png\n"
    "Draws SOURCE over DESTINATION through a blend effect and writes OUTPUT.png.\n"
    "  --mode M      blend mode: an id from 0 to 27 or a name (default: normal)\n"
    "  --render R    render mode: 0 TargetOnly, 1 BlendStates, 2 ShaderComputed (default: 2)\n"
    "  --opacity X   effect opacity from 0 to 1 (default: 1)\n"
    "  --sprite      draw the pictures as sprites through a SpriteBlendEffect\n"
    "                (default: UI images through a GraphicBlendEffect)\n"
    "  --sheet       a contact sheet of all 28 modes, labelled, instead of one mode\n"
    "  --width N     width of the output (one mode) or of each tile (sheet) in pixels\n"
    "  --font PATH   TrueType font of the sheet's labels\n";

// The command line after checking, with the defaults for what was not given. Width 0 means "not
// given", which no user value can collide with because Parse refuses widths below 16; an empty
// font likewise makes FontPath search.
struct Options {
  std::string destination, source, output;
  int mode = 1;
  int renderMode = 2;
  float opacity = 1;
  bool sprite = false;
  bool sheet = false;
  int width = 0;
  std::string font;
};

// A failure the user can mend: a message and exit status 2.
struct UsageError {
  std::string message;
};

std::string ModeNames() {
  std::string all;
  for (int id = 0; id < BlendModeDefinition::Count; ++id) {
    all += (id ? ", " : "") + BlendModeDefinition::FromId(id).name;
  }
  return all;
}

// Accepts text only if the whole of it is one number: "12" gives 12, while "12px", " 12", "+12",
// an empty text and a value too large for T give nullopt. std::from_chars stops quietly at the
// first foreign character, so the end pointer has to be compared too.
template <class T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A text that reads as a number is judged as an id alone: "28" or "-1" fails here and is not tried
// as a name.
int ParseMode(const std::string& text) {
  if (auto id = Number<int>(text)) {
    if (*id < 0 || *id >= BlendModeDefinition::Count) throw UsageError{"blend mode id " + text + " is not between 0 and 27"};
    return *id;
  }
  // Lookup names first, then the names the lists show (any letter case).
  const BlendModeDefinition& d = BlendModeDefinition::FromName(text);
  // The lookup hands back a definition whatever the text was, so only an equal name proves a
  // match.
  if (d.name == text) return d.id;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (int id = 0; id < BlendModeDefinition::Count; ++id) {
    const BlendModeDefinition& m = BlendModeDefinition::FromId(id);
    if (lower(m.altName) == lower(text) || lower(m.name) == lower(text)) return id;
  }
  throw UsageError{"unknown blend mode '" + text + "'; use an id from 0 to 27 or one of: " + ModeNames()};
}

// A number outside 0 to 2 is not refused at once: it falls through to the names, matches none and
// ends in the same error. Names must match in letter case, unlike blend mode names.
int ParseRenderMode(const std::string& text) {
  using effects::BlendEffectBase;
  if (auto r = Number<int>(text); r && *r >= 0 && *r <= 2) return *r;
  for (int r = 0; r <= 2; ++r) {
    if (text == effects::BlendEffectBase::RenderModeName(r)) return r;
  }
  throw UsageError{"unknown render mode '" + text + "'; use 0 (TargetOnly), 1 (BlendStates) or 2 (ShaderComputed)"};
}

Options Parse(int argc, char** argv) {
  Options o;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again. The value may start with a dash: "--opacity -1" reaches the range check instead of
    // being taken for an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
      return argv[++i];
    };
    if (arg == "--mode") {
      o.mode = ParseMode(value());
    } else if (arg == "--render") {
      o.renderMode = ParseRenderMode(value());
    } else if (arg == "--opacity") {
      const std::string v = value();
      const auto x = Number<float>(v);
      // Written as a negated range because from_chars also reads "nan": every comparison with NaN
      // is false, so the negation refuses it, where x < 0 || x > 1 would let it through.
      if (!x || !(*x >= 0 && *x <= 1)) throw UsageError{"opacity '" + v + "' is not a number from 0 to 1"};
      o.opacity = *x;
    } else if (arg == "--width") {
      const std::string v = value();
      const auto n = Number<int>(v);
      if (!n || *n < 16 || *n > 8192) throw UsageError{"width '" + v + "' is not a whole number from 16 to 8192"};
      o.width = *n;
    } else if (arg == "--font") {
      o.font = value();
    } else if (arg == "--sprite") {
      o.sprite = true;
    } else if (arg == "--sheet") {
      o.sheet = true;
    } else if (arg == "--help" || arg == "-h") {
      // Help ends the program during the parse, so the three paths need not be given, but a bad
      // argument standing before it is still reported first.
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here; it counts as a path.
      throw UsageError{"unknown option " + arg};
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 3) throw UsageError{"expected DESTINATION SOURCE OUTPUT.png"};
  o.destination = positional[0];
  o.source = positional[1];
  o.output = positional[2];
  return o;
}

// A picture file as a texture (rows from the bottom up, as textures hold them).
std::shared_ptr<Texture2D> LoadPicture(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels gives RGBA whatever the file holds; n receives the file's own count and
  // is not used. The deleter frees the pixels on each way out.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &n, 4), stbi_image_free);
  if (!data) throw UsageError{"cannot read the picture '" + path + "': " + stbi_failure_reason()};
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    // stb_image delivers the top row first, so the rows are copied in reverse: with h = 3, texture
    // row 0 comes from file row 2.
    std::copy_n(data.get() + static_cast<std::size_t>(h - 1 - y) * row, row, rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  return std::make_shared<Texture2D>(w, h, std::move(rgba));
}

// The largest centred part of the texture with the aspect of a w x h frame:
// the picture covers the frame without being stretched.
std::shared_ptr<Sprite> Cover(const std::shared_ptr<Texture2D>& t, float w, float h, float pixelsPerUnit = 100) {
  const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
  // k is texels per frame unit along the tighter side. A 400 x 300 texture in a 200 x 100 frame
  // gives min(2, 3) = 2, so the crop is 400 x 200 and starts at (0, 50).
  const float k = std::min(tw / w, th / h);
  const float cw = w * k, ch = h * k;
  return Sprite::Create(t, {(tw - cw) / 2, (th - ch) / 2, cw, ch}, {0.5f, 0.5f}, pixelsPerUnit);
}

GameObject* UiObject(const std::string& name, GameObject* parent, Rect rect) {
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  go->transform()->SetParent(parent->transform(), false);
  // Canvas units from the bottom-left corner of the frame.
  rt->SetAnchorMin({0, 0});
  // With both anchors on the same corner the size delta is the object's full size and does not
  // depend on the parent's.
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({rect.x, rect.y});
  rt->SetSizeDelta({rect.width, rect.height});
  return go;
}

// Both the sprite and the UI path end here. The mode is a separate argument because each sheet
// tile passes its own id, while o.mode holds only the single mode.
void Configure(effects::MaterialBlendEffect* e, const Options& o, int mode) {
  // Render mode first: switching to 0 would otherwise turn the mode into 1.
  e->SetEffectRenderMode(o.renderMode);
  e->SetBlendModeId(mode);
  e->SetOpacity(o.opacity);
}

// Destination and source, one blend mode, in a frame rectangle.
void AddPair(const Options& o, const std::shared_ptr<Texture2D>& dst, const std::shared_ptr<Texture2D>& src,
             GameObject* canvas, Rect r, int mode, int order, float frameHeight) {
  if (o.sprite) {
    // The world view is 10 units high over the frame: one unit is frameHeight / 10 pixels.
    const float unit = frameHeight / 10;
    // World coordinates have their origin in the middle of the frame. In a 500 x 1000 frame a unit
    // is 100 pixels, so a rectangle at (0, 0) of 100 x 200 has its centre at (-2, -4).
    // Screen::width() must already report the frame's width.
    const Vector3 centre{(r.x + r.width / 2 - Screen::width() / 2.0f) / unit, (r.y + r.height / 2 - frameHeight / 2) / unit, 0};
    auto place = [&](const char* name, const std::shared_ptr<Texture2D>& t, int sorting) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetLocalPosition(centre);
      auto* sr = go->AddComponent<SpriteRenderer>();
      // The same k as in Cover. The crop is r.width * k texels wide, so k * unit pixels per unit
      // makes it r.width / unit units, which is r.width pixels on the frame. With k = 2 and unit =
      // 100, 400 texels become 2 units, or 200 pixels.
      const float k = std::min(static_cast<float>(t->width()) / r.width, static_cast<float>(t->height()) / r.height);
      sr->sprite = Cover(t, r.width, r.height, k * unit);
      sr->sortingOrder = sorting;
      return go;
    };
    // Two sorting orders per pair keep a source just above its own destination: pair 3 gets 6 and
    // 7.
    place("Destination", dst, order * 2);
    GameObject* source = place("Source", src, order * 2 + 1);
    Configure(source->AddComponent<effects::SpriteBlendEffect>(), o, mode);
    return;
  }
  UiObject("Destination", canvas, r)->AddComponent<Image>()->sprite = Cover(dst, r.width, r.height);
  // The UI path does not use order. The source is created after the destination under the same
  // canvas, so creation order must stay as it is for it to be drawn on top.
  GameObject* source = UiObject("Source", canvas, r);
  source->AddComponent<Image>()->sprite = Cover(src, r.width, r.height);
  Configure(source->AddComponent<effects::GraphicBlendEffect>(), o, mode);
}

Text* Label(GameObject* canvas, const std::string& text, Rect r, int size, TextAnchor anchor, Color color) {
  auto* t = UiObject("Label", canvas, r)->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = anchor;
  t->color = color;
  // Lets a caption wider than its tile run on in one line instead of wrapping out of its low
  // strip.
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  return t;
}

// An explicit --font wins, then the package's font if it exists, then a system path. The first and
// last are returned unchecked, so a missing file shows up only when Run loads the font.
std::string FontPath(const Options& o) {
  if (!o.font.empty()) return o.font;
  const std::filesystem::path beside =
      std::filesystem::path(Application::dataPath()) / "DefaultPackage" / "fonts" / "DejaVuSans.ttf";
  if (std::filesystem::exists(beside)) return beside.string();
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string Format(float v) {
  char buf[32];
  // %g drops trailing zeros, so the title reads "0.5" or "1" and not "1.000000".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

int Run(const Options& o) {
  // Loaded before the window opens, so a wrong path ends with status 2 without starting any
  // graphics.
  const auto dst = LoadPicture(o.destination);
  const auto src = LoadPicture(o.source);
  // The destination alone sets the shape of the frame or tile; the source is cropped to fit it.
  const float aspect = static_cast<float>(dst->height()) / static_cast<float>(dst->width());

  // 7 x 4 gives room for 28 tiles while the loop below runs to BlendModeDefinition::Count, so the
  // grid has to change with that count.
  constexpr int kColumns = 7, kRows = 4, kMargin = 12, kLabel = 30, kTitle = 44, kFooter = 30;
  int frameW = 0, frameH = 0, tileW = 0, tileH = 0;
  if (o.sheet) {
    tileW = o.width ? o.width : 300;
    tileH = std::max(8, static_cast<int>(std::lround(static_cast<float>(tileW) * aspect)));
    // With 300 pixel tiles and an 800 x 600 destination, tileH is 225, frameW is 7 * 300 + 8 * 12
    // = 2196 and frameH is 44 + 4 * (225 + 30 + 12) + 30 = 1142.
    frameW = kColumns * tileW + (kColumns + 1) * kMargin;
    frameH = kTitle + kRows * (tileH + kLabel + kMargin) + kFooter;
  } else {
    frameW = o.width ? o.width : std::min(dst->width(), 1920);
    frameH = std::max(1, static_cast<int>(std::lround(static_cast<float>(frameW) * aspect)));
  }

  // The last argument 0 keeps a driver the caller has already chosen. It has to be set before SDL
  // starts its video.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Lives until the process ends (see the end of Run).
  static SdlWindow* window = new SdlWindow();
  SdlWindow::Options wo;
  wo.title = "blendpreview";
  // The window only supplies the OpenGL context; the size of the picture comes from
  // Screen::ReportSize.
  wo.width = 64;
  wo.height = 64;
  wo.vsync = false;
  if (!window->Open(wo)) {
    std::fprintf(stderr, "blendpreview: no OpenGL context (SDL: %s)\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    // The inner block destroys the renderer while the window, and with it the context, still
    // exists.
    SceneRenderer renderer;
    if (!renderer.Init()) {
      std::fprintf(stderr, "blendpreview: the renderer does not start\n");
      return 1;
    }
    renderer.SetPresentToWindow(false);
    renderer.clearColor = o.sheet ? Color{0.13f, 0.13f, 0.14f, 1} : Color::black();
    // Must come before the pairs are placed, since AddPair reads the screen width for sprites.
    Screen::ReportSize(frameW, frameH);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    auto* c = canvas->AddComponent<Canvas>();
    // One canvas unit is then one pixel, so the rectangles computed here can be used unchanged.
    c->SetScaleFactor(1);
    if (o.sheet) {
      if (!renderer.LoadDefaultFont(FontPath(o))) {
        std::fprintf(stderr, "blendpreview: no font for the labels (give one with --font)\n");
        return 1;
      }
      const Color text{0.92f, 0.92f, 0.92f, 1}, dim{0.65f, 0.65f, 0.68f, 1};
      const std::string title = std::string(o.sprite ? "SpriteBlendEffect" : "GraphicBlendEffect") + ", render mode " +
                                std::to_string(o.renderMode) + " (" +
                                std::string(effects::BlendEffectBase::RenderModeName(o.renderMode)) + "), opacity " +
                                Format(o.opacity);
      Label(canvas, title, {static_cast<float>(kMargin), static_cast<float>(frameH - kTitle), static_cast<float>(frameW), kTitle},
            22, TextAnchor::MiddleLeft, text);
      bool anyPlain = false;
      for (int id = 0; id < BlendModeDefinition::Count; ++id) {
        const int col = id % kColumns, row = id / kColumns;
        const float x = static_cast<float>(kMargin + col * (tileW + kMargin));
        // The y axis points up, so rows are counted down from the top. In the 2196 x 1142 sheet,
        // id 9 is column 2, row 1: x = 636, top = 831, the tile starts at y = 606 and its label at
        // 576.
        const float top = static_cast<float>(frameH - kTitle - row * (tileH + kLabel + kMargin));
        const Rect tile{x, top - static_cast<float>(tileH), static_cast<float>(tileW), static_cast<float>(tileH)};
        AddPair(o, dst, src, canvas, tile, id, id, static_cast<float>(frameH));
        const BlendModeDefinition& d = BlendModeDefinition::FromId(id);
        // Render mode 0 draws every mode plainly; render mode 1 has no blend state for the flagged ones.
        const bool plain = o.renderMode == 0 ? id > 1 : o.renderMode == 1 && d.flag;
        anyPlain |= plain;
        Label(canvas, std::to_string(id) + "  " + d.altName + (plain ? " *" : ""),
              {x, tile.y - kLabel, static_cast<float>(tileW), kLabel}, 17, TextAnchor::MiddleLeft, plain ? dim : text);
      }
      if (anyPlain) {
        Label(canvas, "* drawn as Normal in this render mode",
              {static_cast<float>(kMargin), 0, static_cast<float>(frameW), kFooter}, 16, TextAnchor::MiddleLeft, dim);
      }
    } else {
      AddPair(o, dst, src, canvas, {0, 0, static_cast<float>(frameW), static_cast<float>(frameH)}, o.mode, 0,
              static_cast<float>(frameH));
    }

    FrameRenderer::Install(&renderer);
    // One step draws the whole scene through the installed renderer. The renderer is a local
    // object, so it is uninstalled before the block ends, or the engine would keep a pointer to a
    // destroyed one.
    PlayerLoop::Step(1.0f / 60);
    FrameRenderer::Install(nullptr);
    if (!renderer.gl().SavePng(o.output)) {
      std::fprintf(stderr, "blendpreview: cannot write '%s'\n", o.output.c_str());
      // Only the status is set, so the engine is still reset after a failed write.
      status = 1;
    }
    ResetEngine();
  }
  // The window and the GL driver go with the process: unloading the driver
  // first leaves its own allocations unreferenced, which leak checkers report.
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(Parse(argc, argv));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "blendpreview: %s\n", e.message.c_str());
    // The usage text is chosen by how the message begins, so rewording those two messages in Parse
    // also changes when it is printed. "unknown blend mode" does not match and prints its message
    // alone.
    if (e.message.find("expected") == 0 || e.message.find("unknown option") == 0) std::fputs(kUsage, stderr);
    return 2;
  }
}
