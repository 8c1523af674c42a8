/*
 * Checks the synthesised sounds by measuring their samples instead of comparing them with stored
 * recordings. Parameterised tests put the listed sounds through the same loudness, length and
 * repeatability checks, and further tests look at pitch, the music loop's seam, the WAV header and
 * the names. Peak measures loudness and Power measures how much of one frequency a stretch of time
 * holds. Most spectral checks are ratios between two Power values, so they survive a change in
 * overall volume.
 */
#include "desktop/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <ostream>
#include <set>
#include <string>

namespace vesk::desktop {
namespace {

// Energy of `clip` at `freq` over [from, from + seconds), by a single-bin DFT.
double Power(const PcmClip& clip, double freq, double from, double seconds) {
  const auto first = static_cast<std::size_t>(from * clip.sampleRate);
  const auto count = static_cast<std::size_t>(seconds * clip.sampleRate);
  double re = 0.0, im = 0.0;
  for (std::size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
    const double phase = 2.0 * std::numbers::pi * freq * static_cast<double>(i) / clip.sampleRate;
    re += clip.samples[first + i] * std::cos(phase);
    im -= clip.samples[first + i] * std::sin(phase);
  }
  // Dividing by count squared makes windows of different lengths comparable: a steady sine of
  // amplitude A at freq gives about A * A / 4. The window must span at least one sample, or this
  // divides zero by zero.
  return (re * re + im * im) / static_cast<double>(count * count);
}

int Peak(const PcmClip& clip) {
  int peak = 0;
  // The sample is widened to int because the magnitude of -32768 does not fit in 16 bits. An empty
  // clip gives 0.
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

struct SoundCase {
  SynthSound sound;
  double minSeconds, maxSeconds;
};

// Makes GoogleTest show the sound's name in failures instead of the bytes of the case.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << Synth::Name(c.sound); }

class EverySound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(EverySound, IsAudibleUnclippedAndOfItsLength) {
  const SoundCase& c = GetParam();
  const PcmClip clip = Synth(44100, 7).Make(c.sound);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_GE(clip.Seconds(), c.minSeconds);
  EXPECT_LE(clip.Seconds(), c.maxSeconds);
  const int peak = Peak(clip);
  EXPECT_GT(peak, 32767 / 3) << "too quiet to hear";
  EXPECT_LT(peak, 32000) << "normalised to the edge of clipping";
  // No click at the start; one-shots fade out to silence, so stopping mid-mixer never pops.
  EXPECT_LT(std::abs(clip.samples.front()), 2000);
  // The music is meant to wrap round instead of ending, so it need not fade; its seam has a test
  // of its own below.
  if (c.sound != SynthSound::MusicLoop) {
    EXPECT_LT(std::abs(clip.samples.back()), 200);
  }
}

TEST_P(EverySound, IsDeterministicAndScalesWithSampleRate) {
  const SoundCase& c = GetParam();
  const PcmClip a = Synth(44100, 3).Make(c.sound);
  const PcmClip b = Synth(44100, 3).Make(c.sound);
  // Two separate Synth objects with equal seeds must agree sample for sample, so no noise may come
  // from shared or global state.
  EXPECT_EQ(a.samples, b.samples);
  const PcmClip half = Synth(22050, 3).Make(c.sound);
  EXPECT_EQ(half.sampleRate, 22050);
  // Half the rate should mean half as many samples, not half the duration. The tolerance of 1 ms
  // is about 22 samples at 22050 Hz.
  EXPECT_NEAR(half.Seconds(), a.Seconds(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, EverySound,
    ::testing::Values(SoundCase{SynthSound::Click, 0.02, 0.15}, SoundCase{SynthSound::RingComplete, 0.5, 1.5},
                      SoundCase{SynthSound::Fail, 0.3, 1.0}, SoundCase{SynthSound::TimeUp, 0.8, 2.0},
                      SoundCase{SynthSound::Shutter, 0.08, 0.4}, SoundCase{SynthSound::Applause, 1.5, 4.0},
                      SoundCase{SynthSound::VoteChime, 0.4, 1.5}, SoundCase{SynthSound::DrumRoll, 1.5, 4.0},
                      SoundCase{SynthSound::CoinTick, 0.05, 0.3}, SoundCase{SynthSound::MusicLoop, 6.0, 12.0}),
    [](const auto& info) { return std::string(Synth::Name(info.param.sound)); });

TEST(SynthNoise, SeedChangesNoisySoundsOnly) {
  // Applause depends on the seeded noise, while the chime must be built without it.
  EXPECT_NE(Synth(44100, 1).Make(SynthSound::Applause).samples, Synth(44100, 2).Make(SynthSound::Applause).samples);
  EXPECT_EQ(Synth(44100, 1).Make(SynthSound::VoteChime).samples, Synth(44100, 2).Make(SynthSound::VoteChime).samples);
}

TEST(SynthPitch, ChimeStartsOnItsFirstNoteAndBuzzIsLow) {
  const PcmClip chime = Synth().Make(SynthSound::RingComplete);
  // The first 80 ms hold only C6 (1046.5 Hz); E6 enters later.
  const double c6 = Power(chime, 1046.5, 0.005, 0.07);
  // 700 Hz belongs to neither note and serves as a floor. A 70 ms window resolves roughly 14 Hz,
  // so the notes, some 270 Hz apart, separate easily.
  EXPECT_GT(c6, 50.0 * Power(chime, 700.0, 0.005, 0.07));
  EXPECT_GT(c6, 10.0 * Power(chime, 1318.5, 0.005, 0.07));
  // The same frequency in a later window shows that the second note really enters and is not just
  // missing.
  EXPECT_GT(Power(chime, 1318.5, 0.09, 0.07), 10.0 * Power(chime, 1318.5, 0.005, 0.07));

  const PcmClip buzz = Synth().Make(SynthSound::Fail);
  EXPECT_GT(Power(buzz, 196.0, 0.02, 0.15), 20.0 * Power(buzz, 2500.0, 0.02, 0.15));
}

TEST(SynthMusic, LoopLastsWholeBarsAndWrapsWithoutAJump) {
  const PcmClip music = Synth().Make(SynthSound::MusicLoop);
  // Four beats to a bar at 60 / kMusicBpm seconds each; the tolerance below is a single sample.
  const double expected = Synth::kMusicBars * 4 * 60.0 / Synth::kMusicBpm;
  EXPECT_NEAR(music.Seconds(), expected, 1.0 / music.sampleRate);
  // Across the loop point the wave moves no more than it does between neighbours inside.
  int largestStep = 0;
  for (std::size_t i = 1; i < music.samples.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
  }
  // A jump larger than any step inside the loop would be heard as a click on each repeat.
  EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestStep);
  // The beat is there: a kick on every beat makes the low band pulse.
  const double onBeat = Power(music, 60.0, 0.0, 0.06);
  // The quiet window starts 0.2 s after the half-beat and lasts 0.06 s. With kMusicBpm above about
  // 115 it would run into the next beat's kick and weaken the comparison.
  const double offBeat = Power(music, 60.0, 0.5 * 60.0 / Synth::kMusicBpm + 0.2, 0.06);
  EXPECT_GT(onBeat, 2.0 * offBeat);
}

TEST(SynthWav, HeaderDescribesMono16BitPcm) {
  PcmClip clip;
  clip.sampleRate = 22050;
  clip.samples = {0, 1000, -1000, 32767, -32768};
  const std::vector<std::uint8_t> wav = Synth::EncodeWav(clip);
  // A 44-byte header plus five samples of two bytes each.
  ASSERT_EQ(wav.size(), 44u + 10u);
  // WAV fields are little-endian, so the readers put the bytes together themselves and do not
  // depend on the host's byte order.
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24);
  };
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(wav[at] | wav[at + 1] << 8); };
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  // The RIFF size leaves out its own tag and size field: 54 - 8 = 46.
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 1u);  // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(28), 44100u);  // byte rate
  // Bytes per sample frame: one channel of two bytes. The byte rate above is this times 22050.
  EXPECT_EQ(u16(32), 2u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(u32(40), 10u);
  // Sample i starts at byte 44 + 2 * i, so these are samples 3 and 4, the two 16-bit extremes,
  // which must pass through unchanged.
  EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 6)), 32767);
  EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 8)), -32768);
}

TEST(SynthNames, AreDistinctAndNonEmpty) {
  std::set<std::string_view> names;
  // Relies on the enum running from 0 to Count without gaps. The set drops duplicates, so a size
  // equal to Count proves the names distinct.
  for (int i = 0; i < static_cast<int>(SynthSound::Count); ++i) {
    const std::string_view n = Synth::Name(static_cast<SynthSound>(i));
    EXPECT_FALSE(n.empty());
    names.insert(n);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(SynthSound::Count));
}

}  // namespace
}  // namespace vesk::desktop
