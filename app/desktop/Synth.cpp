/*
 * Synthesises mono 16-bit sound effects and a music loop from oscillators and filtered noise, and
 * packs clips as WAV bytes. Make seeds a Noise stream and picks a recipe function; the recipe
 * sizes a Bus, mixes tones, bells and noise bursts into its float samples, and Finish normalises
 * and converts the sum. Amplitudes within a recipe therefore matter only relative to each other.
 * The Noise object is shared by reference and advances with each draw, so reordering noise calls
 * changes the sound.
 */
#include "desktop/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vesk::desktop {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Note 69 is 440 Hz and 12 steps double the frequency, so note 81 gives 880 Hz.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Small, seedable and identical on every platform (unlike std distributions).
class Noise {
 public:
  // A xorshift state of zero would stay zero for good, so seed 0 is replaced by a non-zero
  // constant.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Dropping 8 bits leaves 24, which a float holds exactly. The raw value 0 maps to -1 and 8388608
  // to 0; the top end stays just below 1.
  float Bipolar() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }  // -1..1
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }          // 0..1

 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Triangle, SoftSquare, Saw };

// Only the fractional part of the phase counts, so callers may let it grow. Triangle runs from -1
// at p = 0 to 1 at p = 0.5 and back, and Saw climbs from -1; unlike Sine they don't start at zero,
// so a tone relies on its attack ramp to begin without a step.
float Oscillator(Wave wave, float phase) {  // phase in cycles
  const float p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(kTau * p);
    case Wave::Triangle: return 1.0f - 4.0f * std::abs(p - 0.5f);
    case Wave::SoftSquare: return std::tanh(3.0f * std::sin(kTau * p));
    case Wave::Saw: return 2.0f * p - 1.0f;
  }
  return 0.0f;
}

// A float mix bus. A looping bus wraps note tails past its end round to the start, which makes
// the loop seamless without cutting notes.
class Bus {
 public:
  Bus(int sampleRate, float seconds, bool loop)
      : sr_(sampleRate), loop_(loop), s_(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)))) {}

  int Rate() const { return sr_; }
  std::size_t Size() const { return s_.size(); }

  // The bus never grows. A one-shot drops samples past its end, while a loop of 1000 samples adds
  // index 1003 to sample 3. The empty check also keeps the modulo from dividing by zero.
  void Add(std::size_t i, float v) {
    if (s_.empty()) return;
    if (loop_) {
      s_[i % s_.size()] += v;
    } else if (i < s_.size()) {
      s_[i] += v;
    }
  }

  // Recipes fill this with designated initialisers, which must follow declaration order, so moving
  // a field breaks the calls that name it.
  struct Tone {
    float start = 0.0f, duration = 0.2f;
    float freq = 440.0f, freqEnd = 0.0f;  // freqEnd > 0 glides exponentially
    float amp = 0.5f;
    float attack = 0.004f, decay = 0.0f;  // decay: e-folds per second
    Wave wave = Wave::Sine;
    float lowpass = 0.0f;  // one-pole cutoff in Hz, 0 = none
  };

  void AddTone(const Tone& t) {
    const std::size_t first = Index(t.start);
    const std::size_t n = Index(t.duration);
    // The fade-out takes 6 ms, or half the tone when it is shorter than 12 ms.
    const float release = std::min(0.006f, 0.5f * t.duration);
    // Share of the gap to the input that the filter closes per sample: 900 Hz at a rate of 48000
    // gives about 0.11. A value of 1 makes y equal the input, which switches the filter off.
    const float a = t.lowpass > 0.0f ? 1.0f - std::exp(-kTau * t.lowpass / static_cast<float>(sr_)) : 1.0f;
    float phase = 0.0f, y = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
      const float time = static_cast<float>(k) / static_cast<float>(sr_);
      // A glide from 1600 to 700 Hz passes about 1058 Hz at its midpoint, the geometric mean, so
      // equal times cover equal musical intervals.
      const float f = t.freqEnd > 0.0f ? t.freq * std::pow(t.freqEnd / t.freq, time / t.duration) : t.freq;
      // Phase is accumulated rather than computed as f * time, which keeps the wave continuous
      // while f changes.
      phase += f / static_cast<float>(sr_);
      y += a * (Oscillator(t.wave, phase) - y);
      Add(first + k, t.amp * Envelope(time, t.duration, t.attack, t.decay, release) * y);
    }
  }

  // A struck bell or glass: a few partials, the higher ones dying sooner.
  void AddBell(float start, float freq, float amp, float seconds, float decay) {
    // Each row holds a frequency ratio, an amplitude factor and a decay factor. For a 1000 Hz bell
    // with decay 5, the second row gives 2000 Hz at 0.45 of the amplitude with decay 8.
    static constexpr std::array<std::array<float, 3>, 4> kPartials{{
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 1.6f}, {3.01f, 0.2f, 2.4f}, {4.2f, 0.08f, 3.5f}}};
    for (const auto& p : kPartials) {
      AddTone({.start = start, .duration = seconds, .freq = freq * p[0], .amp = amp * p[1], .attack = 0.002f,
               .decay = decay * p[2]});
    }
  }

  struct Burst {
    float start = 0.0f, duration = 0.05f;
    float amp = 0.5f;
    float decay = 60.0f;
    float lowpass = 8000.0f, highpass = 0.0f;  // Hz, 0 = none
  };

  void AddNoise(const Burst& b, Noise& noise) {
    const std::size_t first = Index(b.start);
    const std::size_t n = Index(b.duration);
    const float lp = b.lowpass > 0.0f ? 1.0f - std::exp(-kTau * b.lowpass / static_cast<float>(sr_)) : 1.0f;
    const float hp = b.highpass > 0.0f ? 1.0f - std::exp(-kTau * b.highpass / static_cast<float>(sr_)) : 0.0f;
    const float release = std::min(0.004f, 0.5f * b.duration);
    float low = 0.0f, rumble = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
      const float time = static_cast<float>(k) / static_cast<float>(sr_);
      // One noise value is drawn per sample, even for samples the bus drops, so a burst's duration
      // and the sample rate decide where the next burst starts in the stream.
      low += lp * (noise.Bipolar() - low);
      // A second, slower low-pass tracks the content below the highpass cutoff, and subtracting it
      // leaves the band between the two. With highpass 0, hp is 0 and nothing is subtracted.
      rumble += hp * (low - rumble);
      Add(first + k, b.amp * Envelope(time, b.duration, 0.0005f, b.decay, release) * (low - rumble));
    }
  }

  // Scales to `peak` of full scale and converts; one-shots also get their last milliseconds
  // faded so they end on silence.
  PcmClip Finish(float peak) const {
    PcmClip clip;
    clip.sampleRate = sr_;
    float max = 0.0f;
    for (float v : s_) max = std::max(max, std::abs(v));
    // A silent bus gets gain 0 instead of a division by zero.
    const float gain = max > 0.0f ? peak / max : 0.0f;
    clip.samples.resize(s_.size());
    // 1/200 s is 5 ms, or 240 samples at 48000. Loops skip the fade because it would leave a dip
    // at the seam.
    const std::size_t fade = loop_ ? 0 : std::min<std::size_t>(s_.size(), static_cast<std::size_t>(sr_ / 200));
    for (std::size_t i = 0; i < s_.size(); ++i) {
      float v = s_[i] * gain;
      // The factor falls to exactly 0 on the last sample.
      if (fade && i >= s_.size() - fade) v *= static_cast<float>(s_.size() - 1 - i) / static_cast<float>(fade);
      clip.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return clip;
  }

 private:
  std::size_t Index(float seconds) const {
    // Negative times become 0 before the cast, which would otherwise turn them into huge indices.
    return static_cast<std::size_t>(std::max(0L, std::lround(seconds * static_cast<float>(sr_))));
  }
  // Multiplies a linear attack, an exponential decay that starts once the attack ends, and a
  // linear release. With duration 0.2, attack 0.005, decay 3 and release 0.006, t = 0.105 gives
  // exp(-0.3), about 0.74, and t = 0.197 halves whatever the decay has left.
  static float Envelope(float t, float duration, float attack, float decay, float release) {
    float e = attack > 0.0f && t < attack ? t / attack : 1.0f;
    if (decay > 0.0f) e *= std::exp(-decay * std::max(0.0f, t - attack));
    const float untilEnd = duration - t;
    if (untilEnd < release) e *= std::max(0.0f, untilEnd / release);
    return e;
  }

  int sr_;
  bool loop_;
  std::vector<float> s_;
};

PcmClip Click(int sr) {
  Bus bus(sr, 0.06f, false);
  bus.AddTone({.duration = 0.05f, .freq = 1600.0f, .freqEnd = 700.0f, .amp = 0.8f, .attack = 0.0008f, .decay = 90.0f});
  bus.AddTone({.duration = 0.02f, .freq = 3200.0f, .amp = 0.15f, .attack = 0.0005f, .decay = 220.0f});
  return bus.Finish(0.7f);
}

PcmClip RingComplete(int sr) {
  Bus bus(sr, 1.0f, false);
  const float notes[] = {84.0f, 88.0f, 91.0f};  // C6 E6 G6
  // The bells start at 0, 0.085 and 0.17 s. The last would ring until 1.07 s, so the 1 s bus cuts
  // it and the fade in Finish smooths the cut.
  for (int i = 0; i < 3; ++i) bus.AddBell(0.085f * static_cast<float>(i), Midi(notes[i]), 0.5f, 0.9f, 5.0f);
  bus.AddBell(0.26f, Midi(96.0f), 0.25f, 0.7f, 7.0f);  // C7 sparkle
  return bus.Finish(0.8f);
}

PcmClip Fail(int sr) {
  Bus bus(sr, 0.58f, false);
  // Two copies 1.2% apart beat against each other: 196 Hz against about 198.4 Hz gives a little
  // over two beats per second.
  for (float detune : {1.0f, 1.012f}) {
    bus.AddTone({.duration = 0.2f, .freq = 196.0f * detune, .amp = 0.5f, .attack = 0.005f, .decay = 3.0f,
                 .wave = Wave::Saw, .lowpass = 900.0f});
    bus.AddTone({.start = 0.24f, .duration = 0.32f, .freq = 147.0f * detune, .amp = 0.5f, .attack = 0.005f,
                 .decay = 3.0f, .wave = Wave::Saw, .lowpass = 700.0f});
  }
  return bus.Finish(0.75f);
}

PcmClip TimeUp(int sr) {
  Bus bus(sr, 1.35f, false);
  for (int i = 0; i < 3; ++i) {
    // With no decay set, each beep holds its level for 0.13 s, leaving 0.12 s of silence before
    // the next.
    bus.AddTone({.start = 0.25f * static_cast<float>(i), .duration = 0.13f, .freq = 880.0f, .amp = 0.45f,
                 .attack = 0.004f, .wave = Wave::SoftSquare, .lowpass = 3000.0f});
  }
  bus.AddTone({.start = 0.75f, .duration = 0.55f, .freq = 1318.5f, .amp = 0.5f, .attack = 0.004f, .decay = 2.0f,
               .wave = Wave::SoftSquare, .lowpass = 3500.0f});
  return bus.Finish(0.8f);
}

PcmClip Shutter(int sr, Noise& noise) {
  Bus bus(sr, 0.22f, false);
  bus.AddNoise({.duration = 0.03f, .amp = 0.9f, .decay = 160.0f, .lowpass = 9000.0f, .highpass = 1500.0f}, noise);
  bus.AddTone({.duration = 0.04f, .freq = 180.0f, .freqEnd = 90.0f, .amp = 0.35f, .decay = 60.0f});
  bus.AddNoise({.start = 0.075f, .duration = 0.05f, .amp = 0.7f, .decay = 110.0f, .lowpass = 7000.0f, .highpass = 900.0f},
               noise);
  return bus.Finish(0.75f);
}

PcmClip Applause(int sr, Noise& noise) {
  const float length = 2.4f;
  Bus bus(sr, length, false);
  // Claps thicken over the first moments and thin out at the end, as a crowd does.
  for (int i = 0; i < 420; ++i) {
    // Stopping 0.05 s short of the end leaves room for a whole 0.03 s clap.
    const float t = noise.Unit() * (length - 0.05f);
    const float density = std::min(1.0f, t / 0.25f) * (t > 1.5f ? std::max(0.0f, 1.0f - (t - 1.5f) / 0.85f) : 1.0f);
    // Thins the candidates by chance: at t = 0.125 the density is 0.5, so about half survive, and
    // at t = 1.925 it is 0.5 again. A rejected candidate has still used two draws.
    if (noise.Unit() > density) continue;
    const float centre = 900.0f + 2200.0f * noise.Unit();
    // The band follows the random centre: 1000 Hz gives a clap between 500 and 1600 Hz.
    bus.AddNoise({.start = t, .duration = 0.03f, .amp = 0.25f + 0.35f * noise.Unit(), .decay = 180.0f,
                  .lowpass = centre * 1.6f, .highpass = centre * 0.5f},
                 noise);
  }
  return bus.Finish(0.8f);
}

PcmClip VoteChime(int sr) {
  Bus bus(sr, 0.9f, false);
  bus.AddBell(0.0f, Midi(79.0f), 0.5f, 0.8f, 6.0f);    // G5
  bus.AddBell(0.12f, Midi(84.0f), 0.55f, 0.75f, 5.0f);  // C6
  return bus.Finish(0.75f);
}

PcmClip DrumRoll(int sr, Noise& noise) {
  const float roll = 1.8f;
  Bus bus(sr, roll + 0.9f, false);
  for (float t = 0.0f; t < roll; t += 0.042f) {
    // Rises from 0.25 towards 0.85; halfway through, at 0.9 s, it is 0.55.
    const float swell = 0.25f + 0.6f * (t / roll);
    const float jitter = 0.003f * noise.Bipolar();
    // Jitter can put the first stroke before zero, hence the max. The tone below uses the same
    // offset, so both parts land as one stroke.
    bus.AddNoise({.start = std::max(0.0f, t + jitter), .duration = 0.06f, .amp = swell, .decay = 55.0f,
                  .lowpass = 6000.0f, .highpass = 400.0f},
                 noise);
    bus.AddTone({.start = std::max(0.0f, t + jitter), .duration = 0.04f, .freq = 190.0f, .amp = 0.25f * swell,
                 .decay = 70.0f, .wave = Wave::Triangle});
  }
  // Final accent: snare and a crash.
  bus.AddNoise({.start = roll, .duration = 0.3f, .amp = 1.0f, .decay = 14.0f, .lowpass = 7000.0f, .highpass = 300.0f},
               noise);
  bus.AddTone({.start = roll, .duration = 0.25f, .freq = 120.0f, .freqEnd = 50.0f, .amp = 0.9f, .decay = 12.0f});
  // The 0.88 s tail fits in the 0.9 s the bus keeps after the roll.
  bus.AddNoise({.start = roll, .duration = 0.88f, .amp = 0.5f, .decay = 4.0f, .lowpass = 12000.0f, .highpass = 4000.0f},
               noise);
  return bus.Finish(0.85f);
}

PcmClip CoinTick(int sr) {
  Bus bus(sr, 0.16f, false);
  bus.AddTone({.duration = 0.15f, .freq = Midi(100.0f), .amp = 0.6f, .attack = 0.001f, .decay = 28.0f});  // E7
  bus.AddTone({.duration = 0.1f, .freq = Midi(100.0f) * 1.5f, .amp = 0.25f, .attack = 0.001f, .decay = 45.0f});
  return bus.Finish(0.6f);
}

// Four bars of bright runway pop: four-on-the-floor kick, off-beat hats, claps on 2 and 4,
// a bass on the roots and a plucked arpeggio over C - Am - F - G.
PcmClip MusicLoop(int sr, Noise& noise) {
  const float beat = 60.0f / Synth::kMusicBpm;
  const int beats = 4 * Synth::kMusicBars;
  Bus bus(sr, beat * static_cast<float>(beats), true);
  static constexpr std::array<std::array<float, 3>, 4> kChords{{
      {60.0f, 64.0f, 67.0f}, {57.0f, 60.0f, 64.0f}, {53.0f, 57.0f, 60.0f}, {55.0f, 59.0f, 62.0f}}};
  static constexpr std::array<int, 8> kArp{0, 1, 2, 1, 0, 2, 1, 2};
  for (int b = 0; b < beats; ++b) {
    const float t = beat * static_cast<float>(b);
    // Four beats share a chord, and the table repeats after four bars: beat 9 uses entry 2.
    const auto& chord = kChords[static_cast<std::size_t>((b / 4) % 4)];
    bus.AddTone({.start = t, .duration = 0.22f, .freq = 140.0f, .freqEnd = 48.0f, .amp = 0.75f, .attack = 0.002f,
                 .decay = 14.0f});
    bus.AddNoise({.start = t + 0.5f * beat, .duration = 0.05f, .amp = 0.16f, .decay = 70.0f, .lowpass = 14000.0f,
                  .highpass = 6000.0f},
                 noise);
    if (b % 2 == 1) {
      bus.AddNoise({.start = t, .duration = 0.12f, .amp = 0.32f, .decay = 30.0f, .lowpass = 5000.0f,
                    .highpass = 800.0f},
                   noise);
    }
    for (int half = 0; half < 2; ++half) {
      // The bass sits two octaves below the chord's first note. On the second half of each bar's
      // last beat it jumps up a fifth, so the first chord plays 36 and then 43 as a lead into the
      // next bar.
      const float root = chord[0] - 24.0f + (half == 1 && b % 4 == 3 ? 7.0f : 0.0f);
      bus.AddTone({.start = t + 0.5f * beat * static_cast<float>(half), .duration = 0.45f * beat, .freq = Midi(root),
                   .amp = 0.38f, .attack = 0.005f, .decay = 4.0f, .wave = Wave::Saw, .lowpass = 420.0f});
    }
    for (int half = 0; half < 2; ++half) {
      // Counts half beats within the bar, 0 to 7. The second half of beat 2 is step 5, kArp gives
      // index 2, and the first chord yields 67 + 12 = 79.
      const int step = (b % 4) * 2 + half;
      const float note = chord[static_cast<std::size_t>(kArp[static_cast<std::size_t>(step)])] + 12.0f;
      // Notes last 0.9 beat but start every half beat, so they overlap; the final one runs past
      // the end and wraps to the start of the loop.
      bus.AddTone({.start = t + 0.5f * beat * static_cast<float>(half), .duration = 0.9f * beat, .freq = Midi(note),
                   .amp = 0.2f, .attack = 0.003f, .decay = 5.5f, .wave = Wave::Triangle, .lowpass = 2500.0f});
    }
  }
  // A short hook in the last bar so the loop has a shape.
  const float hook[] = {79.0f, 77.0f, 76.0f, 74.0f};
  for (int i = 0; i < 4; ++i) {
    // Beats 12 to 15 are the fourth bar. In a loop of 16 beats the last bell, 1.5 beats long,
    // carries half a beat into the next pass.
    bus.AddBell(beat * (12.0f + static_cast<float>(i)), Midi(hook[i]), 0.12f, beat * 1.5f, 4.0f);
  }
  return bus.Finish(0.6f);
}

// Name indexes this by enum value, so the order must match SynthSound. The size comes from Count,
// so a forgotten name compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(SynthSound::Count)> kNames{
    "click", "ring_complete", "fail", "time_up", "shutter", "applause", "vote_chime", "drum_roll", "coin_tick",
    "music_loop"};

// Writes the low byte first whatever the host's byte order, as WAV requires: 0x12345678 becomes 78
// 56 34 12.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The array type admits only four-character literals; their terminating null is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// The clamp also guarantees a positive rate for the divisions in Bus.
Synth::Synth(int sampleRate, std::uint32_t seed) : sampleRate_(std::clamp(sampleRate, 8000, 192000)), seed_(seed) {}

PcmClip Synth::Make(SynthSound sound) const {
  // Each sound draws from its own stream, so adding a sound never changes another's noise.
  Noise noise(seed_ * 2654435761u + static_cast<std::uint32_t>(sound) * 40503u + 1u);
  switch (sound) {
    case SynthSound::Click: return Click(sampleRate_);
    case SynthSound::RingComplete: return RingComplete(sampleRate_);
    case SynthSound::Fail: return Fail(sampleRate_);
    case SynthSound::TimeUp: return TimeUp(sampleRate_);
    case SynthSound::Shutter: return Shutter(sampleRate_, noise);
    case SynthSound::Applause: return Applause(sampleRate_, noise);
    case SynthSound::VoteChime: return VoteChime(sampleRate_);
    case SynthSound::DrumRoll: return DrumRoll(sampleRate_, noise);
    case SynthSound::CoinTick: return CoinTick(sampleRate_);
    case SynthSound::MusicLoop: return MusicLoop(sampleRate_, noise);
    case SynthSound::Count: break;
  }
  // Count, or a value outside the enum, yields a clip with a rate but no samples.
  return PcmClip{sampleRate_, {}};
}

std::string_view Synth::Name(SynthSound sound) {
  const auto i = static_cast<std::size_t>(sound);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::vector<std::uint8_t> Synth::EncodeWav(const PcmClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 100 samples
  // that is 200 data bytes, 236 here and 244 in total.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  // Size of the format fields that follow, up to the "data" tag.
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<std::uint32_t>(clip.sampleRate));
  // Bytes per second: one channel at two bytes per sample. The next two fields are bytes per frame
  // and bits per sample, so all three change together with the sample format.
  PutU32(out, static_cast<std::uint32_t>(clip.sampleRate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  // The cast keeps the two's complement bits, so -2 is stored as FE FF.
  for (std::int16_t s : clip.samples) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace vesk::desktop
