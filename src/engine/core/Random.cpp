/*
 * Produces the engine's random numbers: a seed is expanded into four state words, each draw
 * scrambles them, and the Range overloads map a draw onto an interval. The static Random functions
 * forward to the generator chosen by Generator().
 */
#include "engine/core/Random.h"

#include "engine/core/Application.h"

namespace vesk {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Rng::Seed(uint64_t seed) {
  // SplitMix advances its argument, so each word differs. An all-zero state, which Next could
  // never leave, is therefore impossible even for seed 0.
  for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Rng::Next() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Rng::Range(int low, int high) {
  // An empty or reversed range returns low without using up a draw; otherwise high is excluded.
  if (high <= low) return low;
  // Widened first, because high - low can overflow an int.
  uint64_t span = uint64_t(int64_t(high) - int64_t(low));
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Next(); while (r >= limit);
  return static_cast<int>(int64_t(low) + int64_t(r % span));
}

float Rng::Range(float low, float high) {
  // 24 random bits over [0, 2^24 - 1] so that both ends can come up.
  double u = double(Next() >> 40) / double((1u << 24) - 1);
  return static_cast<float>(low + (double(high) - double(low)) * u);
}

Rng& Random::Generator() {
  static Rng fallback;
  Application* app = Application::Current();
  // InitState seeds only the generator selected here at that moment.
  return app ? app->rng() : fallback;
}

int Random::Range(int low, int high) { return Generator().Range(low, high); }
float Random::Range(float low, float high) { return Generator().Range(low, high); }
float Random::value() { return Generator().Value(); }
void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

}  // namespace vesk
