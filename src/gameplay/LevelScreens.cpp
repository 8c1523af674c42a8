#include "gameplay/LevelScreens.h"

#include <stdexcept>

#include "engine/core/Application.h"

namespace {

// Per Application, so a finished run's screens are never reached from the next one.
struct Wiring {
  vesk::Ref<vesk::Component> owner;
  LevelScreens* screens = nullptr;
};

}  // namespace

LevelScreens* LevelScreens::Current() {
  vesk::Application* app = vesk::Application::Current();
  const Wiring* w = app ? app->FindService<Wiring>() : nullptr;
  return w && w->owner ? w->screens : nullptr;
}

void LevelScreens::Wire(vesk::Component* owner, LevelScreens* screens) {
  vesk::Application* app = vesk::Application::Current();
  if (!app) throw std::logic_error("LevelScreens::Wire needs a running Application; create the Application first");
  Wiring& w = app->Service<Wiring>();
  w.owner = owner;
  w.screens = screens;
}

void LevelScreens::Unwire(const LevelScreens* screens) {
  vesk::Application* app = vesk::Application::Current();
  Wiring* w = app ? app->FindService<Wiring>() : nullptr;
  if (w && w->screens == screens) *w = Wiring{};
}
