#pragma once
// The sound output behind AudioSource: headless runs use NullAudioBackend (which records what played), the
// desktop client installs its mixer backend through AudioSystem::SetBackend.
//
// The engine keeps the timing (a voice ends when its clip's length has elapsed); the backend only makes
// sound. Voices are numbered by the engine and never reused within a run.

#include <cstdint>

namespace vesk {

class AudioClip;

/// Identifier of one playing sound.
using VoiceId = uint64_t;

/// What a voice plays.
struct VoiceRequest {
  VoiceId id = 0;
  const AudioClip* clip = nullptr;  // borrowed for the call; copy what you need
  /// Effective volume in [0, 1] (source volume × one-shot scale × master, 0 when muted).
  float volume = 1;
  bool loop = false;
  /// A fire-and-forget one-shot (PlayOneShot) rather than the source's main clip.
  bool oneShot = false;
  /// Name of the object whose AudioSource plays it (for logs and records).
  const char* sourceName = "";
};

/// Sound output used by AudioSource.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts a voice.
  virtual void PlayVoice(const VoiceRequest& request) = 0;
  /// Stops a voice early (voices that ran to their end are not stopped again).
  virtual void StopVoice(VoiceId id) = 0;
  /// Pauses or resumes a voice.
  virtual void PauseVoice(VoiceId id, bool paused) = 0;
  /// Changes the volume of a playing voice.
  virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
  /// Starts streamed music (null clip: stops it). One music stream plays at a time.
  virtual void SetMusic(const AudioClip* clip, float volume, bool loop) = 0;
  /// Changes the volume of the music stream.
  virtual void SetMusicVolume(float volume) = 0;
  /// Pauses or resumes the music stream.
  virtual void PauseMusic(bool paused) = 0;
};

}  // namespace vesk
