#pragma once
// Sound output through SDL_mixer. Clips are registered by name from synthesised PCM; when no
// audio device exists the output falls back to SDL's dummy driver, and when even that fails it
// runs silent, so a missing sound card never stops the game.

#include <memory>
#include <string>
#include <unordered_map>

#include "desktop/Synth.h"

struct Mix_Chunk;

namespace vesk::desktop {

/// How to open the audio output.
struct AudioOptions {
  int frequency = 44100;
  int bufferSamples = 1024;
  int channels = 16;  ///< simultaneous one-shots
};

/// The process's audio output; one at a time.
class AudioOut {
 public:
  /// Opens the device (or the dummy driver, or nothing). Never null; `note` says which way it
  /// went when something was not as asked.
  static std::unique_ptr<AudioOut> Open(const AudioOptions& options, std::string* note = nullptr);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  /// True when no output could be opened at all; every call is then a harmless no-op.
  bool Silent() const { return silent_; }
  /// SDL's audio driver in use ("pulseaudio", "alsa", "dummy", or "" when silent).
  const std::string& Driver() const { return driver_; }

  /// Registers `clip` under `name`, replacing an older clip of that name; false when the mixer
  /// rejected it (or the output is silent).
  bool LoadClip(const std::string& name, const PcmClip& clip);
  /// Registers every synthesised sound under Synth::Name.
  void LoadSynthSounds(const Synth& synth);
  /// True when a clip of that name is registered.
  bool HasClip(const std::string& name) const { return chunks_.count(name) != 0; }

  /// Plays a registered clip once at `volume` 0..1; the channel, or -1 when it did not play.
  int PlayOneShot(const std::string& name, float volume = 1.0f);
  /// Loops a registered clip on a free channel (not the music's); the channel, or -1.
  int PlayLooping(const std::string& name, float volume = 1.0f);
  /// True while `channel` plays the clip registered as `name` (a finished channel may be reused).
  bool ChannelPlays(int channel, const std::string& name) const;
  /// Stops `channel` when it still plays `name`.
  void StopChannel(int channel, const std::string& name);
  /// Pauses or resumes `channel` when it still plays `name`.
  void PauseChannel(int channel, const std::string& name, bool paused);
  /// Changes the volume 0..1 of `channel` when it still plays `name`.
  void SetChannelVolume(int channel, const std::string& name, float volume);
  /// Loops a registered clip as the music, replacing the current music.
  bool PlayMusic(const std::string& name, float volume = 1.0f);
  /// Stops the music.
  void StopMusic();
  /// Pauses or resumes the music.
  void PauseMusic(bool paused);
  /// Stops every sound.
  void StopAll();
  /// True while the music channel plays.
  bool MusicPlaying() const;
  /// Overall volume 0..1 applied to everything.
  void SetMasterVolume(float volume);
  /// Music volume 0..1 relative to the master volume.
  void SetMusicVolume(float volume);

 private:
  AudioOut() = default;
  bool silent_ = true;
  std::string driver_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace vesk::desktop
