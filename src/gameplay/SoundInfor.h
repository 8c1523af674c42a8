#pragma once
// One configured sound: a clip (may be absent) and its volume.

#include "engine/audio/AudioClip.h"

/// A sound entry of the sound manager.
struct SoundInfor {
  vesk::Ref<vesk::AudioClip> clip;
  float volume = 1.0f;
};
