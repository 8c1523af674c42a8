#pragma once
// A silent backend that records every sound request, for tests and headless runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace vesk {

/// Records what would have played.
class NullAudioBackend final : public AudioBackend {
 public:
  /// One started voice or music stream.
  struct Played {
    VoiceId id = 0;          // 0 for music
    std::string clip;        // clip name
    std::string source;      // object name of the source
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
    bool music = false;
    double at = 0;           // Time::unscaledTime when it started
    bool stopped = false;    // stopped early
    bool paused = false;
  };

  void PlayVoice(const VoiceRequest& request) override;
  void StopVoice(VoiceId id) override;
  void PauseVoice(VoiceId id, bool paused) override;
  void SetVoiceVolume(VoiceId id, float volume) override;
  void SetMusic(const AudioClip* clip, float volume, bool loop) override;
  void SetMusicVolume(float volume) override;
  void PauseMusic(bool paused) override;

  /// Everything started so far, in order.
  const std::vector<Played>& played() const { return played_; }
  /// How many times a clip of this name started (voices, one-shots and music).
  int Count(std::string_view clipName) const;
  /// How many one-shots of this clip started.
  int CountOneShots(std::string_view clipName) const;
  /// The music clip now playing ("" when none).
  const std::string& currentMusic() const { return music_; }
  float musicVolume() const { return musicVolume_; }
  /// Forgets the records (not the music state).
  void Clear() { played_.clear(); }

 private:
  Played* Find(VoiceId id);
  std::vector<Played> played_;
  std::string music_;
  float musicVolume_ = 1;
};

}  // namespace vesk
