// The synthesised sounds. Each is short and built from a few filtered
// partials and noise bursts; FinishSound levels them all to one loudness.
#include <cmath>

#include "builder/AudioKit.h"
#include "builder/Registry.h"

namespace content {
namespace {
constexpr double kTau = 6.283185307179586;

// A tap of cardboard on cardboard: a band-passed noise burst with a fast decay.
void AddTap(std::vector<float>& buf, double start, double gain, double centre, double decay, std::uint32_t seed) {
  Noise noise(seed);
  Biquad band(Biquad::Type::BandPass, centre, 1.4);
  const auto first = SampleAt(start);
  const auto count = SampleAt(8.0 / decay);
  for (std::size_t i = 0; i < count && first + i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double env = std::min(1.0, t / 0.0008) * std::exp(-t * decay);
    buf[first + i] += static_cast<float>(gain * env * band.Step(noise.Next()));
  }
}

// A body resonance under a tap: a sine whose pitch settles as it decays.
void AddThock(std::vector<float>& buf, double start, double gain, double from, double to, double decay) {
  const auto first = SampleAt(start);
  const auto count = SampleAt(7.0 / decay);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double freq = to + (from - to) * std::exp(-t * 60);
    phase += kTau * freq / kSampleRate;
    const double env = std::min(1.0, t / 0.001) * std::exp(-t * decay);
    buf[first + i] += static_cast<float>(gain * env * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
  }
}

// A piece seated home: a firm low knock with a bright edge and a small settle tap.
std::vector<float> Snap(const Json&) {
  auto buf = Silence(0.16);
  AddThock(buf, 0, 0.8, 240, 150, 45);
  AddTap(buf, 0, 1.6, 2600, 180, 11);
  AddTap(buf, 0.028, 0.5, 1900, 220, 12);
  return buf;
}

// A quarter turn: a quick airy swish that rises, with a light tick at its start.
std::vector<float> Rotate(const Json&) {
  auto buf = Silence(0.12);
  Noise noise(21);
  Biquad band(Biquad::Type::BandPass, 1200, 2.0);
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate, u = t / 0.12;
    band.Tune(1200 + 2600 * u);
    const double env = std::sin(kTau / 2 * u) * std::sin(kTau / 2 * u);
    buf[i] += static_cast<float>(0.55 * env * band.Step(noise.Next()));
  }
  AddTap(buf, 0, 0.5, 3200, 300, 22);
  return buf;
}

// A drop that does not fit: a soft low two-step bump, falling, never harsh.
std::vector<float> Miss(const Json&) {
  auto buf = Silence(0.26);
  for (int step = 0; step < 2; ++step) {
    const double start = step * 0.09, f0 = step == 0 ? 330 : 247;
    const auto first = SampleAt(start);
    double phase = 0;
    for (std::size_t i = 0; first + i < buf.size() && i < SampleAt(0.16); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      phase += kTau * f0 * (1 - 0.12 * t / 0.16) / kSampleRate;
      const double env = std::min(1.0, t / 0.006) * std::exp(-t * 22);
      buf[first + i] += static_cast<float>(0.5 * env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
  }
  return buf;
}

// Pieces thrown across the board: a broad whoosh with a patter of light taps.
std::vector<float> Scatter(const Json&) {
  const double length = 0.75;
  auto buf = Silence(length);
  Noise noise(5);
  Biquad band(Biquad::Type::BandPass, 500, 0.9);
  Biquad low(Biquad::Type::LowPass, 5000, 0.707);
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double u = static_cast<double>(i) / buf.size();
    band.Tune(500 + 2200 * std::sin(kTau / 2 * u));
    const double env = std::pow(std::sin(kTau / 2 * std::pow(u, 0.7)), 2);
    buf[i] += static_cast<float>(0.35 * env * low.Step(band.Step(noise.Next())));
  }
  Noise pick(99);
  for (int k = 0; k < 16; ++k) {
    const double at = 0.05 + 0.55 * std::pow(k / 16.0, 1.3) + pick.Range(0, 0.03);
    AddTap(buf, at, 0.45 * (1 - 0.5 * k / 16.0), pick.Range(1800, 3400), pick.Range(160, 260),
           static_cast<std::uint32_t>(k + 40));
  }
  return buf;
}

}  // namespace

PUZZLE_SOUND("snap", Snap);
PUZZLE_SOUND("rotate", Rotate);
PUZZLE_SOUND("miss", Miss);
PUZZLE_SOUND("scatter", Scatter);

}  // namespace content
