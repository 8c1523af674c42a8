/*
 * Plays sound clips through SDL_mixer, with channel 0 set apart for music and the others for
 * effects. Open picks a driver, LoadClip turns PCM data into chunks stored by name, and the play
 * calls look a chunk up and return the channel it runs on. If no driver opens, the object is
 * silent: its calls do nothing and report failure, so callers need no special case.
 */
#include "desktop/AudioOut.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace vesk::desktop {
namespace {

constexpr int kMusicChannel = 0;  // reserved, so one-shots never steal it

// Maps 0..1 to the mixer's integer range and clamps the rest: with a maximum of 128, 0.5 gives 64
// and 1.7 gives 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool TryOpen(const AudioOptions& o, std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *why = std::string("SDL audio init failed: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(o.frequency, MIX_DEFAULT_FORMAT, 2, o.bufferSamples) != 0) {
    *why = std::string("Mix_OpenAudio failed: ") + Mix_GetError();
    // Undoes the successful init above. The audio subsystem has to be shut down for the second try
    // to start it again with another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

// The result is never null, even when audio fails. The note is written only when the first try did
// not work, so an untouched note means a real start.
std::unique_ptr<AudioOut> AudioOut::Open(const AudioOptions& options, std::string* note) {
  std::unique_ptr<AudioOut> out(new AudioOut());
  std::string why;
  bool ok = TryOpen(options, &why);
  if (!ok) {
    // SDL_mixer does not move on to another driver by itself when the default has no device.
    const std::string first = why;
    // The hint is read when the audio subsystem starts, so it must be set before the second try.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ok = TryOpen(options, &why);
    if (note) *note = ok ? "no audio device (" + first + "); using the dummy driver"
                         : "no audio (" + first + "; dummy driver: " + why + "); running silent";
  }
  if (!ok) return out;
  out->silent_ = false;
  out->driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
  // One channel is added for music: 16 effect channels allocate 17. The minimum of 2 leaves at
  // least one for effects.
  Mix_AllocateChannels(std::max(2, options.channels + 1));
  Mix_ReserveChannels(1);
  return out;
}

AudioOut::~AudioOut() {
  if (silent_) return;
  // Playback stops first, then the chunks are freed, and the device closes last, because the
  // chunks belong to the open mixer.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOut::LoadClip(const std::string& name, const PcmClip& clip) {
  if (silent_ || clip.samples.empty()) return false;
  const std::vector<std::uint8_t> wav = Synth::EncodeWav(clip);
  // The mixer converts to the device format and keeps its own copy, so `wav` may go.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) return false;
  auto it = chunks_.find(name);
  if (it != chunks_.end()) {
    // Replacing a clip must first stop each channel that still plays the old chunk, or the mixer
    // would read freed memory. Calling Mix_AllocateChannels with -1 changes nothing and returns
    // the current count.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(it->second);
    it->second = chunk;
  } else {
    chunks_.emplace(name, chunk);
  }
  return true;
}

void AudioOut::LoadSynthSounds(const Synth& synth) {
  for (int i = 0; i < static_cast<int>(SynthSound::Count); ++i) {
    const auto sound = static_cast<SynthSound>(i);
    LoadClip(std::string(Synth::Name(sound)), synth.Make(sound));
  }
}

int AudioOut::PlayOneShot(const std::string& name, float volume) {
  if (silent_) return -1;
  auto it = chunks_.find(name);
  if (it == chunks_.end()) return -1;
  // Channel -1 asks for a free unreserved one, so the result is -1 when all are busy. The volume
  // can be set only afterwards, once the channel is known.
  const int channel = Mix_PlayChannel(-1, it->second, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  return channel;
}

int AudioOut::PlayLooping(const std::string& name, float volume) {
  if (silent_) return -1;
  auto it = chunks_.find(name);
  if (it == chunks_.end()) return -1;
  // The last argument is the number of repeats, and -1 loops until the channel is stopped.
  const int channel = Mix_PlayChannel(-1, it->second, -1);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  return channel;
}

// Channels are reused, so a channel number alone does not identify a sound. If a clip on channel 3
// has ended and another took its place, the name no longer matches and the caller's stop or volume
// change is ignored. A paused channel still counts as playing, which lets PauseChannel resume it.
bool AudioOut::ChannelPlays(int channel, const std::string& name) const {
  if (silent_ || channel < 0 || channel == kMusicChannel) return false;
  auto it = chunks_.find(name);
  return it != chunks_.end() && Mix_Playing(channel) && Mix_GetChunk(channel) == it->second;
}

void AudioOut::StopChannel(int channel, const std::string& name) {
  if (ChannelPlays(channel, name)) Mix_HaltChannel(channel);
}

void AudioOut::PauseChannel(int channel, const std::string& name, bool paused) {
  if (!ChannelPlays(channel, name)) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void AudioOut::SetChannelVolume(int channel, const std::string& name, float volume) {
  if (ChannelPlays(channel, name)) Mix_Volume(channel, MixVolume(volume));
}

bool AudioOut::PlayMusic(const std::string& name, float volume) {
  if (silent_) return false;
  auto it = chunks_.find(name);
  if (it == chunks_.end()) return false;
  Mix_HaltChannel(kMusicChannel);
  // The music channel is fixed, so its volume can be set before the first sample plays.
  Mix_Volume(kMusicChannel, MixVolume(volume));
  return Mix_PlayChannel(kMusicChannel, it->second, -1) == kMusicChannel;
}

void AudioOut::StopMusic() {
  if (!silent_) Mix_HaltChannel(kMusicChannel);
}

void AudioOut::PauseMusic(bool paused) {
  if (silent_) return;
  if (paused)
    Mix_Pause(kMusicChannel);
  else
    Mix_Resume(kMusicChannel);
}

// Channel -1 means all of them, so this stops the music as well as the effects.
void AudioOut::StopAll() {
  if (!silent_) Mix_HaltChannel(-1);
}

bool AudioOut::MusicPlaying() const { return !silent_ && Mix_Playing(kMusicChannel) != 0; }

void AudioOut::SetMasterVolume(float volume) {
  if (!silent_) Mix_MasterVolume(MixVolume(volume));
}

void AudioOut::SetMusicVolume(float volume) {
  if (!silent_) Mix_Volume(kMusicChannel, MixVolume(volume));
}

}  // namespace vesk::desktop
