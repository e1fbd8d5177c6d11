#include "builder/Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace content {
namespace {
constexpr double kTau = 6.283185307179586;

std::vector<float> Silence(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

// A soft plucked tone: a few harmonics under an exponential decay, with a short attack.
void AddNote(std::vector<float>& buf, double start, double length, double freq, double gain, double decay) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  for (std::size_t i = 0; i < count && first + i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / 0.01);
    const double release = std::min(1.0, (length - t) / 0.05);
    const double env = attack * release * std::exp(-t * decay);
    const double wave = std::sin(kTau * freq * t) + 0.35 * std::sin(kTau * 2 * freq * t) +
                        0.12 * std::sin(kTau * 3 * freq * t);
    buf[first + i] += static_cast<float>(gain * env * wave);
  }
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<float> Click() {
  auto buf = Silence(0.06);
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    buf[i] = static_cast<float>(0.6 * std::exp(-t * 90) * std::sin(kTau * 1800 * t) +
                                0.3 * std::exp(-t * 60) * std::sin(kTau * 900 * t));
  }
  return buf;
}

// A calm looping arpeggio over four chords, two beats each, at 84 beats a minute.
std::vector<float> MenuMusic() {
  const double beat = 60.0 / 84.0;
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // Am F C G
  auto buf = Silence(16 * beat);
  for (int c = 0; c < 4; ++c) {
    const double bar = c * 4 * beat;
    AddNote(buf, bar, 4 * beat, Midi(chords[c][0] - 12), 0.18, 0.6);
    for (int step = 0; step < 8; ++step) {
      const int note = chords[c][step % 3] + (step >= 3 && step < 6 ? 12 : 0);
      AddNote(buf, bar + step * beat / 2, beat, Midi(note), 0.12, 3.0);
    }
  }
  return buf;
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& buf) {
  float peak = 0;
  for (float v : buf) peak = std::max(peak, std::fabs(v));
  const float scale = peak > 0.9f ? 0.9f / peak : 1.0f;
  std::vector<std::int16_t> out(buf.size());
  std::transform(buf.begin(), buf.end(), out.begin(),
                 [scale](float v) { return static_cast<std::int16_t>(std::lround(v * scale * 32767.0f)); });
  return out;
}
}  // namespace

bool SynthesiseSound(const std::string& generator, std::vector<std::int16_t>& samples) {
  static const std::map<std::string, std::function<std::vector<float>()>> generators = {
      {"click", Click},
      {"menuMusic", MenuMusic},
  };
  auto it = generators.find(generator);
  if (it == generators.end()) return false;
  samples = ToPcm(it->second());
  return true;
}

}  // namespace content
