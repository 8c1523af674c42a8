#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace vesk {

AudioSystem::AudioSystem(Application& app) : backend_(std::make_unique<NullAudioBackend>()) {
  app.AddHook(Phase::PostLateUpdate, 0, [this](float) { Tick(Time::unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Instance() {
  Application* app = Application::Current();
  return app ? &app->Service<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  // Sounds of the old backend die with it; their sources must not keep counting them.
  for (auto& ref : tracked_)
    if (AudioSource* s = ref.get()) s->Stop();
  tracked_.clear();
  backend_ = std::move(backend);
}

void AudioSystem::SetMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

AudioClip* AudioSystem::Adopt(std::unique_ptr<AudioClip> clip) {
  clips_.push_back(std::move(clip));
  return clips_.back().get();
}

void AudioSystem::Track(AudioSource* source) {
  for (auto& ref : tracked_)
    if (ref.get() == source) return;
  tracked_.emplace_back(source);
}

void AudioSystem::Tick(float dt) {
  // A source may start another while ticking (Track appends), so walk a fixed count by index.
  const size_t n = tracked_.size();
  for (size_t i = 0; i < n; ++i) {
    AudioSource* s = tracked_[i].get();
    if (s && !s->Tick(dt)) tracked_[i] = nullptr;
  }
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(), [](const Ref<AudioSource>& r) { return !r; }),
                 tracked_.end());
}

}  // namespace vesk
