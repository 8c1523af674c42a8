/*
 * Keeps the permission requests and grants of the current Application, and throws when none is
 * running.
 */
#include "sdk/Permissions.h"

#include <stdexcept>

#include "engine/core/Application.h"

namespace sdk {

Permissions& Permissions::Get() {
  vesk::Application* app = vesk::Application::Current();
  if (!app) throw std::logic_error("Permissions::Get needs a running Application");
  return app->Service<Permissions>();
}

void Permissions::RequestUserPermission(const std::string& permission) {
  requests_.push_back(permission);
  // A denial only skips this insert, so an earlier grant stays.
  if (grantRequests) granted_.insert(permission);
}

}  // namespace sdk
