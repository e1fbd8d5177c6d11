#pragma once
#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "builder/Jobs.h"

namespace content {

constexpr int kSampleRate = 44100;

// Draws one picture of the package onto a cleared ARGB surface of width x height.
// params is the entry's "params" object (empty when it has none).
using Painter = void (*)(cairo_t* cr, int width, int height, const Json& params);
// Makes one sound: mono samples at kSampleRate, roughly -1..1. The builder
// levels, fades and writes it.
using SoundMaker = std::vector<float> (*)(const Json& params);

template <class Fn>
struct Generator {
  Fn fn = nullptr;
  std::string source;  // the builder file that defines it: its text is part of the recipe
};

// The painters and sound makers, by the names that package.json's "generate"
// gives. Each drawing file registers its own with PUZZLE_ART / PUZZLE_SOUND, so
// adding a picture touches only that file and package.json.
template <class Fn>
class Registry {
 public:
  static Registry& Get() {
    static Registry r;
    return r;
  }
  bool Add(const std::string& name, Fn fn, const char* file) {
    entries_[name] = {fn, file};
    return true;
  }
  const Generator<Fn>* Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Generator<Fn>> entries_;
};

using ArtRegistry = Registry<Painter>;
using SoundRegistry = Registry<SoundMaker>;

}  // namespace content

#define PUZZLE_CONCAT2(a, b) a##b
#define PUZZLE_CONCAT(a, b) PUZZLE_CONCAT2(a, b)
// PUZZLE_ART("boardFrame", DrawBoardFrame); at namespace scope of the file that defines it.
#define PUZZLE_ART(name, fn) \
  static const bool PUZZLE_CONCAT(puzzleArt_, __LINE__) = ::content::ArtRegistry::Get().Add(name, fn, __FILE__)
#define PUZZLE_SOUND(name, fn) \
  static const bool PUZZLE_CONCAT(puzzleSound_, __LINE__) = ::content::SoundRegistry::Get().Add(name, fn, __FILE__)
