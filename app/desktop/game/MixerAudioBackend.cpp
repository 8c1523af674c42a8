/*
 * Turns the engine's voice and music requests into mixer calls. A clip passes through Ensure,
 * which finds its synthesised sound and registers it on first use, and a started voice is kept in
 * voices_ as a channel and a sound name. Stop, pause and volume calls look that pair up by voice
 * id and do nothing for an id that is not there.
 */
#include "desktop/game/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace vesk::desktop {

// Compares the recipe with every sound before the name is tried, so a known recipe wins over the
// name. On false, *sound is left unwritten.
bool MixerAudioBackend::SoundFor(const vesk::AudioClip& clip, SynthSound* sound) {
  for (const std::string* key : {&clip.recipe, &clip.name}) {
    if (key->empty()) continue;
    for (int i = 0; i < static_cast<int>(SynthSound::Count); ++i)
      if (Synth::Name(static_cast<SynthSound>(i)) == *key) {
        *sound = static_cast<SynthSound>(i);
        return true;
      }
  }
  return false;
}

std::string MixerAudioBackend::Ensure(const vesk::AudioClip& clip) {
  SynthSound sound;
  if (!SoundFor(clip, &sound)) {
    const std::string what = clip.recipe.empty() ? clip.name : clip.recipe;
    // insert reports true only the first time, so an unknown recipe or name is logged once however
    // often it is played.
    if (unknown_.insert(what).second)
      Debug::LogWarning("MixerAudioBackend: no synthesised sound for clip \"" + clip.name + "\" (recipe \"" +
                        clip.recipe + "\"); it stays silent. Known recipes are the names in desktop/Synth.h.");
    return {};
  }
  std::string name(Synth::Name(sound));
  // Keyed by the sound's name, not the clip's, so two clips with the same recipe share one
  // registration.
  if (loaded_.insert(name).second) out_.LoadClip(name, synth_.Make(sound));
  return name;
}

void MixerAudioBackend::PlayVoice(const vesk::VoiceRequest& request) {
  if (!request.clip || out_.Silent()) return;
  // Finished voices are never stopped by the engine; forget them now and then.
  if (voices_.size() > 64)
    for (auto it = voices_.begin(); it != voices_.end();)
      it = out_.ChannelPlays(it->second.channel, it->second.name) ? std::next(it) : voices_.erase(it);
  const std::string name = Ensure(*request.clip);
  if (name.empty()) return;
  const int channel = request.loop ? out_.PlayLooping(name, request.volume) : out_.PlayOneShot(name, request.volume);
  // No channel means no entry in voices_ and no change to VoicesStarted.
  if (channel < 0) return;
  voices_[request.id] = {channel, name};
  ++started_;
}

void MixerAudioBackend::StopVoice(vesk::VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  // An entry can outlive its sound, because finished voices are only dropped in PlayVoice; the
  // name goes along to tell which sound is meant.
  out_.StopChannel(it->second.channel, it->second.name);
  voices_.erase(it);
}

void MixerAudioBackend::PauseVoice(vesk::VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it != voices_.end()) out_.PauseChannel(it->second.channel, it->second.name, paused);
}

void MixerAudioBackend::SetVoiceVolume(vesk::VoiceId id, float volume) {
  auto it = voices_.find(id);
  if (it != voices_.end()) out_.SetChannelVolume(it->second.channel, it->second.name, volume);
}

void MixerAudioBackend::SetMusic(const vesk::AudioClip* clip, float volume, bool loop) {
  if (!clip) {
    out_.StopMusic();
    music_.clear();
    return;
  }
  const std::string name = Ensure(*clip);
  // An unknown clip leaves the current music as it is, whereas a null clip stops it.
  if (name.empty()) return;
  // A non-looping music clip is rare; it plays once on a voice channel instead of the music's.
  if (!loop) {
    out_.StopMusic();
    out_.PlayOneShot(name, volume);
    music_.clear();
    return;
  }
  if (out_.PlayMusic(name, volume)) music_ = name;
}

void MixerAudioBackend::SetMusicVolume(float volume) { out_.SetMusicVolume(volume); }

void MixerAudioBackend::PauseMusic(bool paused) { out_.PauseMusic(paused); }

}  // namespace vesk::desktop
