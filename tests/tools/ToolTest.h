#pragma once
// A small arranged level built in code: a canvas root, the exporter object named
// with a sheet's location, piece images cut from one readable sheet texture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "tools/LevelLayoutExporter.h"

namespace tooltest {

namespace fs = std::filesystem;

// A fresh temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "layouttool-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A rectangle in image terms: top-left corner, x right, y down.
struct PixelBox {
  int x, y, w, h;
};

class ToolTest : public ::testing::Test {
 protected:
  static constexpr int kSheetSize = 512;

  void SetUp() override {
    engine::ResetEngine();
    layouttool::RegisterToolComponents();
    engine::Screen::ReportSize(3840, 2160);
    engine::Application::SetDataPath(data_.path().string());
    sheet_ = std::make_shared<engine::Texture2D>(kSheetSize, kSheetSize);
    sheet_->SetName("sheet");
    level_ = engine::GameObject::Create("Level");
    level_->AddComponent<engine::RectTransform>();
    level_->AddComponent<engine::Canvas>();
    level_->AddComponent<engine::CanvasScaler>();
    engine::GameObject* go = engine::GameObject::Create("sheets/test");
    go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(level_->transform(), false);
    exporter_ = go->AddComponent<layouttool::LevelLayoutExporter>();
  }
  void TearDown() override {
    engine::ResetEngine();
    engine::Application::Reset();
  }

  // Sets the alpha of a box of the sheet (image terms), colour white.
  void Paint(PixelBox box, std::uint8_t alpha) {
    for (int y = box.y; y < box.y + box.h; ++y) {
      for (int x = box.x; x < box.x + box.w; ++x) {
        sheet_->SetPixel(x, kSheetSize - 1 - y, {1, 1, 1, alpha / 255.0f});
      }
    }
  }

  // A sprite of the sheet over the box (image terms).
  std::shared_ptr<engine::Sprite> SpriteAt(const std::string& name, PixelBox box) const {
    auto sprite = engine::Sprite::Create(
        sheet_, {static_cast<float>(box.x), static_cast<float>(kSheetSize - box.y - box.h), static_cast<float>(box.w),
                 static_cast<float>(box.h)});
    sprite->SetName(name);
    return sprite;
  }

  // An image child of `parent` at native size with its top-left corner at (x, y).
  engine::GameObject* AddImage(engine::Transform* parent, const std::string& name,
                               std::shared_ptr<engine::Sprite> sprite, float x, float y,
                               engine::Vector2 pivot = {0, 1}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent, false);
    auto* image = go->AddComponent<engine::Image>();
    const engine::Vector2 size = sprite ? sprite->textureRect.size() : engine::Vector2{100, 100};
    image->sprite = std::move(sprite);
    rt->SetSizeDelta(size);
    rt->SetPivot(pivot);
    // Placed by its top-left corner whatever the pivot.
    rt->SetLocalPosition({x + pivot.x * size.x, y - (1 - pivot.y) * size.y, 0});
    return go;
  }

  // A piece of the exporter over a box of the sheet painted opaque.
  engine::GameObject* AddPiece(const std::string& name, PixelBox box, float x, float y) {
    Paint(box, 255);
    return AddImage(exporter_->transform(), name, SpriteAt(name, box), x, y);
  }

  engine::Image* ImageOf(engine::GameObject* go) const { return go->GetComponent<engine::Image>(); }

  fs::path LayoutPath(const std::string& key) const { return data_.path() / "layouts" / (key + ".json"); }

  TempFolder data_;
  std::shared_ptr<engine::Texture2D> sheet_;
  engine::GameObject* level_ = nullptr;
  layouttool::LevelLayoutExporter* exporter_ = nullptr;
};

}  // namespace tooltest
