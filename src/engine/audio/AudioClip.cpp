/*
 * Builds a clip and passes its ownership to the running AudioSystem, or logs an error and returns
 * null when there is none.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace vesk {

AudioClip* AudioClip::Create(std::string name, float length, std::string recipe, std::string path) {
  auto clip = std::make_unique<AudioClip>();
  clip->name = std::move(name);
  clip->length = length > 0 ? length : 0;  // also NaN
  clip->recipe = std::move(recipe);
  clip->path = std::move(path);
  // Until Adopt takes it, the unique_ptr owns the clip, so the early return frees it.
  AudioSystem* audio = AudioSystem::Instance();
  if (!audio) {
    Debug::LogError("AudioClip::Create: no Application is running; create clips inside a run.");
    return nullptr;
  }
  return audio->Adopt(std::move(clip));
}

}  // namespace vesk
