#pragma once
// AudioClip: a sound the game can play. It names either a sample file or a synthesis recipe the backend
// turns into samples (so the game needs no audio files); its length drives AudioSource::isPlaying.

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace vesk {

/// A playable sound: where its samples come from and how long it lasts.
class AudioClip : public Object {
 public:
  AudioClip() = default;
  AudioClip(const AudioClip&) = default;

  /// A clip owned by the current run (kept until teardown). `length` is in seconds; `recipe` names a
  /// synthesised sound ("click", "coin"...) and `path` a sample file (relative to the resources); either may be empty.
  static AudioClip* Create(std::string name, float length, std::string recipe = "", std::string path = "");

  /// Seconds of one play-through (never negative).
  float length = 0;
  /// Sample rate and channel count of the samples.
  int frequency = 44100;
  int channels = 1;
  /// Name of the synthesis recipe ("" when the clip comes from a file).
  std::string recipe;
  /// Sample file, relative to the resource folder ("" when synthesised).
  std::string path;
  /// Asset key it was loaded under ("" when made in code).
  std::string key;

  /// Sample frames in one play-through.
  long long samples() const { return static_cast<long long>(length * static_cast<float>(frequency)); }
};

}  // namespace vesk
