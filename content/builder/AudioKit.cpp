/*
 * Provides the pieces for making sound effects as mono float samples: silent buffers, a retunable
 * filter, repeatable noise and a Vorbis reader. FinishSound is the last step, turning a float
 * buffer into trimmed, levelled 16-bit samples. Times in seconds become sample counts through
 * SampleAt, which treats negative times as zero and rounds down.
 */
#include "builder/AudioKit.h"

#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace content {
namespace {
constexpr double kTau = 6.283185307179586;
}

std::vector<float> Silence(double seconds) { return std::vector<float>(SampleAt(seconds), 0.0f); }
std::size_t SampleAt(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate); }

Biquad::Biquad(Type type, double frequency, double q) : type_(type), q_(q) { Tune(frequency); }

// Recomputes only the coefficients and leaves the sample history alone, so a sweep can retune
// between steps without restarting the filter. The clamp keeps the frequency below half the sample
// rate. Types other than low-pass and high-pass get a band-pass with a gain of 1 at its centre. q
// must not be zero.
void Biquad::Tune(double frequency) {
  const double w = kTau * std::clamp(frequency, 10.0, kSampleRate * 0.45) / kSampleRate;
  const double alpha = std::sin(w) / (2 * q_), c = std::cos(w);
  double b0, b1, b2;
  switch (type_) {
    case Type::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
    case Type::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
    default: b0 = alpha, b1 = 0, b2 = -alpha; break;
  }
  const double a0 = 1 + alpha;
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

float Biquad::Step(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return static_cast<float>(y);
}

// A xorshift step. A state of zero would stay zero and repeat -1 forever, so the state must start
// nonzero.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

// Maps -1 to lo and 1 to hi: Range(2, 6) with a draw of 0.5 gives 2 + 4 * 0.75 = 5.
double Noise::Range(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

// Averages the channels into one. On failure out is left untouched.
bool ReadVorbisMono(const std::string& path, std::vector<float>& out) {
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
  if (frames <= 0 || channels <= 0 || rate <= 0) {
    std::free(pcm);
    return false;
  }
  std::vector<float> mono(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    double sum = 0;
    for (int c = 0; c < channels; ++c) sum += pcm[static_cast<std::size_t>(f) * channels + c];
    mono[static_cast<std::size_t>(f)] = static_cast<float>(sum / channels / 32768.0);
  }
  std::free(pcm);
  if (rate == kSampleRate) {
    out = std::move(mono);
    return true;
  }
  // Linear resampling is enough for the short effects taken from other rates.
  const double step = static_cast<double>(rate) / kSampleRate;
  out.assign(static_cast<std::size_t>(frames / step), 0.0f);
  // A source at half the target rate has step 0.5, so output 3 reads position 1.5, midway between
  // samples 1 and 2. The last sample has no successor and is held.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double at = i * step;
    const auto k = static_cast<std::size_t>(at);
    const double t = at - k;
    const float a = mono[k], b = k + 1 < mono.size() ? mono[k + 1] : a;
    out[i] = static_cast<float>(a + (b - a) * t);
  }
  return true;
}

std::vector<std::int16_t> FinishSound(std::vector<float> s) {
  // Trim what lies below -60 dB at both ends, keeping a few milliseconds.
  const float floor = 0.001f;
  std::size_t first = 0, last = s.size();
  while (first < s.size() && std::fabs(s[first]) < floor) ++first;
  while (last > first && std::fabs(s[last - 1]) < floor) --last;
  // The indices are unsigned, so the test prevents wrapping below zero. Input that is quiet
  // throughout still keeps a short tail, so only empty input returns empty.
  first = first > SampleAt(0.002) ? first - SampleAt(0.002) : 0;
  last = std::min(s.size(), last + SampleAt(0.01));
  s = std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(first), s.begin() + static_cast<std::ptrdiff_t>(last));
  if (s.empty()) return {};

  // Any constant offset must go before the fades, since subtracting it later would lift the faded
  // ends off zero and click.
  double mean = 0;
  for (float v : s) mean += v;
  mean /= static_cast<double>(s.size());
  for (float& v : s) v -= static_cast<float>(mean);

  // The limits of a quarter and a third keep the two fades from overlapping in very short sounds.
  const std::size_t fadeIn = std::min(s.size() / 4, SampleAt(0.002));
  const std::size_t fadeOut = std::min(s.size() / 3, SampleAt(0.02));
  for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<float>(i) / fadeIn;
  for (std::size_t i = 0; i < fadeOut; ++i) {
    const double t = static_cast<double>(i) / fadeOut;  // 0 at the last sample
    s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * t));
  }

  // Slides a window over the squares, adding the newest and dropping the oldest, to find the
  // loudest stretch. Long quiet tails therefore do not affect the level.
  const std::size_t window = std::min(s.size(), SampleAt(0.03));
  double sum = 0, loudest = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, sum / window);
  }
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  const double rms = std::sqrt(loudest);
  // Aims that stretch at -16 dB, about 0.158, unless the peak would pass -1 dB, about 0.891. With
  // rms 0.05 and peak 0.4, the gain of 3.17 would give a peak of 1.27, so it drops to 2.23.
  // Silence keeps a gain of 1.
  double gain = rms > 0 ? std::pow(10.0, -16.0 / 20) / rms : 1.0;
  const double peakLimit = std::pow(10.0, -1.0 / 20);
  if (peak * gain > peakLimit) gain = peakLimit / peak;

  std::vector<std::int16_t> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * gain, -1.0, 1.0) * 32767.0));
  }
  return out;
}

}  // namespace content
