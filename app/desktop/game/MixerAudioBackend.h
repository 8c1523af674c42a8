#pragma once
// The engine's sound output on the desktop: voices and music of AudioSources played through
// SDL_mixer, with every clip synthesised from its recipe name on first use. When the mixer runs
// silent (no device, CI) every call is a harmless no-op.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "desktop/AudioOut.h"
#include "engine/audio/AudioBackend.h"

namespace vesk::desktop {

/// AudioBackend over AudioOut; install with AudioSystem::SetBackend.
class MixerAudioBackend final : public vesk::AudioBackend {
 public:
  /// Plays through `out` (which must outlive the backend), synthesising with `synth`'s rate.
  MixerAudioBackend(AudioOut& out, const Synth& synth) : out_(out), synth_(synth) {}

  void PlayVoice(const vesk::VoiceRequest& request) override;
  void StopVoice(vesk::VoiceId id) override;
  void PauseVoice(vesk::VoiceId id, bool paused) override;
  void SetVoiceVolume(vesk::VoiceId id, float volume) override;
  void SetMusic(const vesk::AudioClip* clip, float volume, bool loop) override;
  void SetMusicVolume(float volume) override;
  void PauseMusic(bool paused) override;

  /// The synthesiser sound a clip plays: its recipe, else its name, when either names a sound.
  static bool SoundFor(const vesk::AudioClip& clip, SynthSound* sound);
  /// Voices started so far that reached the mixer (tests).
  int VoicesStarted() const { return started_; }
  /// The music clip now playing ("" when none).
  const std::string& CurrentMusic() const { return music_; }

 private:
  /// Registers the clip's sound with the mixer once; its mixer name, or "" when it has none.
  std::string Ensure(const vesk::AudioClip& clip);
  struct Voice {
    int channel = -1;
    std::string name;
  };
  AudioOut& out_;
  Synth synth_;
  std::unordered_map<vesk::VoiceId, Voice> voices_;
  std::unordered_set<std::string> loaded_, unknown_;
  std::string music_;
  int started_ = 0;
};

}  // namespace vesk::desktop
