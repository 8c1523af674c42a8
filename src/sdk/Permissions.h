#pragma once
// Runtime permissions of the device. The desktop has no permission prompts: a request is recorded and
// granted, as a player who taps "Allow" would; tests can make the answer "deny".

#include <set>
#include <string>
#include <vector>

namespace vesk {
class Application;
}

namespace sdk {

/// Permission state of the (real or simulated) device; an Application service.
class Permissions {
 public:
  Permissions() = default;
  explicit Permissions(vesk::Application&) {}

  /// The current run's permissions.
  static Permissions& Get();

  bool HasUserAuthorizedPermission(const std::string& permission) const { return granted_.count(permission) != 0; }
  /// Asks the user; the answer follows `grantRequests`.
  void RequestUserPermission(const std::string& permission);

  /// Whether the simulated user allows what is asked.
  bool grantRequests = true;
  /// Every request in order (tests, the desktop's log).
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  std::set<std::string> granted_;
  std::vector<std::string> requests_;
};

}  // namespace sdk
