#pragma once
// Whether the device could reach the internet, judged from its network interfaces alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class Application;

/// One address of a network interface, as the reachability check sees it.
struct NetInterface {
  std::string name;
  bool up = false;         ///< administratively up (IFF_UP)
  bool running = false;    ///< has a carrier (IFF_RUNNING)
  bool loopback = false;   ///< IFF_LOOPBACK
  int family = 0;          ///< AF_INET, AF_INET6, or 0 when the entry carries no IP address
  bool linkLocal = false;  ///< 169.254/16 or fe80::/10: cannot route beyond the local link
};

/// Internet reachability of the (real or simulated) device. No server is contacted: the
/// device counts as online when a non-loopback interface is up and running with a routable
/// IP address. A mode setting forces online or offline for the simulated device; a run on the
/// simulated clock starts online, so headless runs do not depend on the machine's network.
class Reachability {
 public:
  /// Device: ask the interfaces. ForceOnline / ForceOffline: the simulated device's answer.
  enum class Mode { Device, ForceOnline, ForceOffline };

  Reachability() = default;
  /// Created by Application::Service: Device mode on the wall clock, ForceOnline on the simulated one.
  explicit Reachability(Application& app);

  void SetMode(Mode mode) { mode_ = mode; }
  Mode GetMode() const { return mode_; }
  /// The answer under the current mode.
  bool IsInternetReachable() const;

  /// The current Application's answer (its Reachability service), or the device's when none runs.
  static bool InternetReachable();
  /// The device's own answer, ignoring any mode.
  static bool DeviceHasInternet();
  /// The rule applied to a list of interfaces (exposed so it can be tested without a network).
  static bool HasInternetInterface(const std::vector<NetInterface>& interfaces);
  /// The device's interfaces from getifaddrs (empty when that fails).
  static std::vector<NetInterface> ListInterfaces();
  /// Parses a setting value: "device", "online" or "offline" (case-insensitive).
  static std::optional<Mode> ParseMode(std::string_view text);

 private:
  Mode mode_ = Mode::Device;
};

}  // namespace vesk
