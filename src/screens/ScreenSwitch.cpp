#include "screens/ScreenSwitch.h"

#include "engine/tasks/TaskScheduler.h"

// The fades run as engine-owned sequences: they belong to the cover, not to any screen that asked for them.
vesk::Task ScreenSwitch::Fade(vesk::Ref<ScreenSwitch> self, float from, float to, float seconds, float delay,
                              std::function<void()> done) {
  if (delay > 0) co_await vesk::WaitForSeconds{delay};
  double start = vesk::Time::time;
  for (;;) {
    if (!self) co_return;
    float t = seconds > 0 ? static_cast<float>((vesk::Time::time - start) / seconds) : 1.0f;
    if (vesk::CanvasGroup* g = self->group.get()) g->alpha = vesk::Mathf::LerpUnclamped(from, to, vesk::Mathf::Clamp01(t));
    if (t >= 1.0f) break;
    co_await vesk::NextFrame{};
  }
  if (done) done();
}

void ScreenSwitch::StopFade() {
  if (fadeTask_) vesk::Application::Current()->tasks().Stop(fadeTask_);
  fadeTask_ = 0;
}

void ScreenSwitch::ShowOn(std::function<void()> c) {
  if (doBlock) return;
  doBlock = true;
  StopFade();
  vesk::CanvasGroup* g = group.get();
  if (g) {
    g->alpha = 0;
    g->blocksRaycasts = true;
  }
  vesk::Ref<ScreenSwitch> self(this);
  auto& tasks = vesk::Application::Current()->tasks();
  fadeTask_ = tasks.Start(nullptr, Fade(self, 0, 1, kFadeSeconds, 0, [self, c = std::move(c)] {
    ScreenSwitch* s = self.get();
    if (!s) return;
    if (c) c();
    s = self.get();  // the action may reload the level
    if (!s) return;
    s->fadeTask_ = vesk::Application::Current()->tasks().Start(nullptr, Fade(self, 1, 0, kFadeSeconds, kHoldSeconds, [self] {
      if (ScreenSwitch* s2 = self.get()) {
        if (vesk::CanvasGroup* g2 = s2->group.get()) g2->blocksRaycasts = false;
        s2->doBlock = false;
        s2->fadeTask_ = 0;
      }
    }));
  }));
}
