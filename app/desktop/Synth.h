#pragma once
// The game's sounds, synthesised in code: no audio files to ship, and every clip is a pure
// function of (sound, sample rate, seed), so it can be checked without a sound card.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vesk::desktop {

/// Mono 16-bit PCM samples.
struct PcmClip {
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;

  /// Duration in seconds.
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

/// The sounds the synthesiser knows.
enum class SynthSound : std::uint8_t {
  Click,         ///< UI button press
  RingComplete,  ///< a shelf ring finished filling: rising three-note chime
  Fail,          ///< not enough coins, no ad: low buzz
  TimeUp,        ///< shopping time over: three beeps and a long one
  Shutter,       ///< catwalk photo: camera shutter
  Applause,      ///< end of a catwalk: crowd clapping
  VoteChime,     ///< a rating star given: two-note chime
  DrumRoll,      ///< before the ranking: snare roll with a final hit
  CoinTick,      ///< one coin counted: short metallic ding
  MusicLoop,     ///< background music, a few bars that loop seamlessly
  Count
};

/// Generates PcmClips; deterministic for a given sample rate and seed.
class Synth {
 public:
  static constexpr float kMusicBpm = 112.0f;
  static constexpr int kMusicBars = 4;  ///< of four beats

  /// A synthesiser at `sampleRate` (8000..192000); `seed` varies the noisy sounds.
  explicit Synth(int sampleRate = 44100, std::uint32_t seed = 1);

  /// The clip of `sound`.
  PcmClip Make(SynthSound sound) const;
  /// Stable name of a sound ("click", "music_loop", ...), used as its clip key.
  static std::string_view Name(SynthSound sound);
  /// A complete RIFF/WAVE file (PCM, mono, 16-bit) holding `clip`.
  static std::vector<std::uint8_t> EncodeWav(const PcmClip& clip);

  /// Samples per second of every clip it makes.
  int SampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::uint32_t seed_;
};

}  // namespace vesk::desktop
