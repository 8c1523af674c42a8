#pragma once

#include <any>
#include <string>

#include "engine/core/Core.h"

namespace Tolvar::Utilities {

/// One posted notification: who sent it, its name and optional data.
struct Notification {
  vesk::Ref<vesk::Component> sender;
  std::string name;
  std::any data;
  Notification(vesk::Component* s, std::string n, std::any d = {}) : sender(s), name(std::move(n)), data(std::move(d)) {}
};

}  // namespace Tolvar::Utilities
