#include "figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace standin {

namespace {

// FNV-1a over the name with ASCII letters folded, since map and demo names are looked up
// without regard to case: DM-Rankin and dm-rankin are the same map.
uint64_t NameHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte - 'A' + 'a');
    hash = (hash ^ byte) * 1099511628211ull;
  }
  return hash;
}

// Four independent-looking fractions in [0, 1) from one hash.
double Fraction(uint64_t hash, int part) {
  const uint64_t bits = (hash >> (16 * part)) & 0xffff;
  return static_cast<double>(bits) / 65536.0;
}

// Frames per second at 640x480, Current Settings, fullscreen, for an average map. A flyby
// has no bots to think about; a timedemo replays without game logic.
double BaseRate(Mode mode) {
  switch (mode) {
    case Mode::kFlyby:
      return 118.0;
    case Mode::kTimedemo:
      return 96.0;
    case Mode::kBotmatch:
      break;
  }
  return 78.0;
}

double DetailFactor(Detail detail) {
  switch (detail) {
    case Detail::kPerformance:
      return 1.35;
    case Detail::kQuality:
      return 0.68;
    case Detail::kCurrent:
    case Detail::kCustom:
      break;
  }
  return 1.0;
}

}  // namespace

Figures ComputeFigures(const Invocation& invocation, std::string_view name) {
  // The hash has a trailing mix so that near names still land far apart.
  uint64_t hash = NameHash(name);
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9ull;
  hash ^= hash >> 32;

  const double pixels = std::clamp(invocation.pixels, 1.0, 1e12);
  const double map_factor = 0.7 + 0.6 * Fraction(hash, 0);
  const double bots_factor = 1.0 / (1.0 + 0.015 * std::clamp(invocation.bots, 0, 64));
  const double resolution_factor = std::pow(pixels / kDefaultPixels, -0.75);
  const double window_factor = invocation.windowed ? 1.04 : 1.0;

  Figures figures;
  // The constant keeps a run at an absurd resolution above zero and still falling.
  figures.avg = 0.5 + BaseRate(invocation.mode) * map_factor * bots_factor * resolution_factor *
                          DetailFactor(invocation.detail) * window_factor;
  figures.min = figures.avg * (0.30 + 0.25 * Fraction(hash, 1));
  figures.max = figures.avg * (1.6 + 0.9 * Fraction(hash, 2));
  figures.score = figures.avg * (1.0 + 0.02 * (Fraction(hash, 3) - 0.5));
  figures.rand = static_cast<int>(hash % 32768);
  return figures;
}

}  // namespace standin
