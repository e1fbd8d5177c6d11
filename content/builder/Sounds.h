#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

constexpr int kSampleRate = 44100;

// The game's synthesised sounds, by generator name ("click", "menuMusic", ...).
// Answers false for an unknown name. Mono, 16-bit, kSampleRate.
bool SynthesiseSound(const std::string& generator, std::vector<std::int16_t>& samples);

}  // namespace content
