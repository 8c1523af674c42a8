/*
 * Keeps a list of what was asked to play instead of making sound. Starting a voice or music
 * appends a record, while later stop, pause and voice volume calls edit records already there.
 * Voices are looked up by id and music by its flag.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace vesk {

// Searches newest first and skips music, whose records keep id 0. The pointer goes straight into
// played_, so use it before the next append, which may reallocate the vector.
NullAudioBackend::Played* NullAudioBackend::Find(VoiceId id) {
  for (auto it = played_.rbegin(); it != played_.rend(); ++it)
    if (it->id == id && !it->music) return &*it;
  return nullptr;
}

void NullAudioBackend::PlayVoice(const VoiceRequest& r) {
  Played p;
  p.id = r.id;
  p.clip = r.clip ? r.clip->name : std::string();
  p.source = r.sourceName ? r.sourceName : "";
  p.volume = r.volume;
  p.loop = r.loop;
  p.oneShot = r.oneShot;
  p.at = Time::unscaledTime;
  played_.push_back(std::move(p));
}

void NullAudioBackend::StopVoice(VoiceId id) {
  if (Played* p = Find(id)) p->stopped = true;
}

void NullAudioBackend::PauseVoice(VoiceId id, bool paused) {
  if (Played* p = Find(id)) p->paused = paused;
}

void NullAudioBackend::SetVoiceVolume(VoiceId id, float volume) {
  if (Played* p = Find(id)) p->volume = volume;
}

void NullAudioBackend::SetMusic(const AudioClip* clip, float volume, bool loop) {
  if (!clip) {
    for (auto& p : played_)
      if (p.music && p.clip == music_) p.stopped = true;
    // Cleared only after the loop, which compares record names with it.
    music_.clear();
    return;
  }
  Played p;
  p.clip = clip->name;
  p.volume = volume;
  p.loop = loop;
  p.music = true;
  p.at = Time::unscaledTime;
  played_.push_back(p);
  music_ = clip->name;
  musicVolume_ = volume;
}

// Leaves the music record alone: its volume stays the one it started with.
void NullAudioBackend::SetMusicVolume(float volume) { musicVolume_ = volume; }

void NullAudioBackend::PauseMusic(bool paused) {
  for (auto it = played_.rbegin(); it != played_.rend(); ++it)
    if (it->music) {
      it->paused = paused;
      break;
    }
}

int NullAudioBackend::Count(std::string_view clipName) const {
  int n = 0;
  for (const auto& p : played_)
    if (p.clip == clipName) ++n;
  return n;
}

int NullAudioBackend::CountOneShots(std::string_view clipName) const {
  int n = 0;
  for (const auto& p : played_)
    if (p.oneShot && p.clip == clipName) ++n;
  return n;
}

}  // namespace vesk
