#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "builder/Registry.h"

namespace content {

// Signal helpers for the synthesised sounds (mono, kSampleRate).
std::vector<float> Silence(double seconds);
std::size_t SampleAt(double seconds);

// A second-order filter (RBJ cookbook): low-pass, high-pass or band-pass.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass };
  Biquad(Type type, double frequency, double q);
  // Changes the frequency and keeps the state (for sweeps).
  void Tune(double frequency);
  float Step(float x);

 private:
  Type type_;
  double q_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();
  // Uniform in [lo, hi].
  double Range(double lo, double hi);

 private:
  std::uint32_t state_;
};

// Reads an Ogg Vorbis file as mono samples at kSampleRate (channels averaged,
// other rates resampled); false when it does not decode.
bool ReadVorbisMono(const std::string& path, std::vector<float>& out);

// Readies a sound for the game: trims silence at both ends, removes any DC
// offset, fades the ends so they do not click, and sets the loudness (the
// loudest 30 ms at -16 dB RMS, peaks at most -1 dB).
std::vector<std::int16_t> FinishSound(std::vector<float> samples);

}  // namespace content
