/*
 * Plays one main clip plus overlapping one-shots, and times them itself. Play and PlayOneShot take
 * a voice id from AudioSystem, start the sound on its backend and pass the source to Track; Tick
 * then pushes volume changes, advances the clocks and ends what has run its length. The main clip
 * uses either a voice or the single music stream: mainIsMusic_ remembers which, and musicVoice()
 * tells whether this source still holds the stream.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vesk {

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), music(o.music), playOnAwake(o.playOnAwake), volume(o.volume), loop(o.loop),
      mute(o.mute) {}  // a copy starts silent: the voices belong to the original

// The source part is capped at 1 before the master applies: volume 0.8 with scale 2 gives 1.6, cut
// to 1, and a master of 0.5 makes it 0.5. The negated test also turns NaN into 0.
float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0;
  AudioSystem* a = AudioSystem::Instance();
  float master = a ? a->masterVolume() : 1.0f;
  float v = volume * scale;
  if (!(v > 0)) v = 0;
  return std::min(v, 1.0f) * master;
}

namespace {
bool Usable(const AudioSource* s, const char* call) {
  if (s->isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource on '") + (s->gameObject() ? s->gameObject()->name : "?") + "': " + call +
                    " ignored because the source is disabled or its object inactive; enable it first.");
  return false;
}
}  // namespace

void AudioSource::Play() {
  AudioClip* c = clip.get();
  if (!c) {
    Debug::LogWarning("AudioSource on '" + gameObject()->name + "': Play without a clip; set clip first.");
    return;
  }
  if (!Usable(this, "Play")) return;
  AudioSystem* a = AudioSystem::Instance();
  if (!a) return;
  // Comes after the checks, so a refused Play leaves the current sound running, and before the
  // fields below change, because StopMain needs the old voice id and kind.
  StopMain();
  // Length, loop and kind are fixed for this playback; later changes to the clip or the public
  // fields wait for the next Play.
  mainLength_ = c->length;
  mainLoop_ = loop;
  mainIsMusic_ = music;
  time_ = 0;
  state_ = State::Playing;
  mainVoice_ = a->NextVoiceId();
  float v = EffectiveVolume(1);
  if (music) {
    a->SetMusicVoice(mainVoice_);
    a->backend().SetMusic(c, v, mainLoop_);
  } else {
    a->backend().PlayVoice({mainVoice_, c, v, mainLoop_, false, gameObject()->name.c_str()});
  }
  pushedVolume_ = v;
  a->Track(this);
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
  if (!oneShotClip) {
    Debug::LogWarning("AudioSource on '" + gameObject()->name + "': PlayOneShot was given no clip; nothing plays.");
    return;
  }
  if (!Usable(this, "PlayOneShot")) return;
  AudioSystem* a = AudioSystem::Instance();
  if (!a) return;
  VoiceId id = a->NextVoiceId();
  a->backend().PlayVoice({id, oneShotClip, EffectiveVolume(volumeScale), false, true, gameObject()->name.c_str()});
  // The scale is kept so that PushVolume can work out this voice's volume again.
  oneShots_.push_back({id, oneShotClip->length, volumeScale});
  a->Track(this);
}

void AudioSource::StopMain() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  time_ = 0;
  AudioSystem* a = AudioSystem::Instance();
  if (!a) return;
  if (mainIsMusic_) {
    // Another source may have taken over the music stream since; stopping this one must not
    // silence it.
    if (a->musicVoice() == mainVoice_) {
      a->backend().SetMusic(nullptr, 0, false);
      a->SetMusicVoice(0);
    }
  } else {
    a->backend().StopVoice(mainVoice_);
  }
}

void AudioSource::StopOneShots() {
  if (oneShots_.empty()) return;
  if (AudioSystem* a = AudioSystem::Instance())
    for (const auto& o : oneShots_) a->backend().StopVoice(o.id);
  oneShots_.clear();
}

void AudioSource::Stop() {
  StopMain();
  StopOneShots();
}

// Affects only the main sound; one-shots keep playing and counting down.
void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  AudioSystem* a = AudioSystem::Instance();
  if (!a) return;
  if (!mainIsMusic_)
    a->backend().PauseVoice(mainVoice_, true);
  else if (a->musicVoice() == mainVoice_)
    a->backend().PauseMusic(true);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  AudioSystem* a = AudioSystem::Instance();
  if (!a) return;
  if (!mainIsMusic_)
    a->backend().PauseVoice(mainVoice_, false);
  else if (a->musicVoice() == mainVoice_)
    a->backend().PauseMusic(false);
  a->Track(this);
}

void AudioSource::PushVolume() {
  AudioSystem* a = AudioSystem::Instance();
  if (!a) return;
  float v = EffectiveVolume(1);
  // Skips the backend calls while neither the main volume nor the master has changed since the
  // last push.
  if (v == pushedVolume_ && a->masterVolume() == pushedMaster_) return;
  pushedVolume_ = v;
  pushedMaster_ = a->masterVolume();
  if (state_ != State::Stopped) {
    if (!mainIsMusic_)
      a->backend().SetVoiceVolume(mainVoice_, v);
    else if (a->musicVoice() == mainVoice_)
      a->backend().SetMusicVolume(v);
  }
  for (const auto& o : oneShots_) a->backend().SetVoiceVolume(o.id, EffectiveVolume(o.scale));
}

// Returns whether the source still has work: a paused main clip counts, as does an unfinished
// one-shot.
bool AudioSource::Tick(float dt) {
  PushVolume();
  if (state_ == State::Playing) {
    time_ += dt;
    if (time_ >= mainLength_) {
      if (mainLoop_) {
        // Keeps the overshoot so loops stay in time: length 2 reached at 2.5 continues from 0.5. A
        // zero length is handled apart, as fmod by 0 gives NaN.
        time_ = mainLength_ > 0 ? std::fmod(time_, mainLength_) : 0.0f;
      } else {
        // Ran to its end: the backend's voice ended by itself, so nothing to stop.
        state_ = State::Stopped;
        time_ = 0;
        AudioSystem* a = AudioSystem::Instance();
        // Gives up the music stream only if this source still holds it.
        if (mainIsMusic_ && a && a->musicVoice() == mainVoice_) a->SetMusicVoice(0);
      }
    }
  }
  for (auto& o : oneShots_) o.remaining -= dt;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return o.remaining <= 0; }),
                  oneShots_.end());
  return state_ != State::Stopped || !oneShots_.empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Stop resets the position, so with playOnAwake the next OnEnable starts the clip from the
// beginning.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace vesk
