#pragma once
// Seedable random numbers; one generator per Application so a seed reproduces a run.

#include <cstdint>

namespace vesk {

/// xoshiro256** generator: fast, good quality, identical on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed = 0x5EED) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  /// Uniform integer in [low, high); low when high <= low.
  int Range(int low, int high);
  /// Uniform real in [low, high], both ends included.
  float Range(float low, float high);
  /// Uniform real in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t s_[4];
};

/// The game's draws on the current Application's generator.
struct Random {
  static int Range(int low, int high);
  static float Range(float low, float high);
  static float value();
  static void InitState(uint64_t seed);
  static Rng& Generator();
};

}  // namespace vesk
