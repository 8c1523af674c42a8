#pragma once
// Whether the device could reach the internet, judged from its network interfaces alone.

#include <atomic>
#include <optional>
#include <string>
#include <thread>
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

/// A service a probe connects to ("host:port", "[v6 address]:port").
struct ProbeTarget {
  std::string host;
  std::string port;
};

/// Internet reachability of the (real or simulated) device. By default no server is contacted:
/// the device counts as online when a non-loopback interface is up and running with a routable
/// IP address. A probe, when one is set, adds a real check: a worker thread connects to the one
/// service it names every few seconds (non-blocking, with a time-out), and the device counts as
/// online only while the last attempt was accepted; the frame never waits for it. A mode setting
/// forces online or offline for the simulated device; a run on the simulated clock starts online,
/// so headless runs do not depend on the machine's network.
class Reachability {
 public:
  /// Device: ask the interfaces. ForceOnline / ForceOffline: the simulated device's answer.
  enum class Mode { Device, ForceOnline, ForceOffline };

  Reachability() = default;
  /// Created by Application::Service: Device mode on the wall clock, ForceOnline on the simulated one.
  explicit Reachability(Application& app);
  ~Reachability();
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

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

  /// Starts probing `target` every `intervalSeconds`, each attempt given `timeoutSeconds` (replaces a
  /// running probe). Until its first answer the interfaces alone decide.
  void StartProbe(ProbeTarget target, double intervalSeconds = 5, double timeoutSeconds = 2);
  /// Stops the probe (waits for an attempt in flight, at most its time-out plus the name lookup).
  void StopProbe();
  /// The last probe's answer; nothing before the first one or without a probe.
  std::optional<bool> LastProbe() const;
  /// One attempt: true when `target` accepted a TCP connection within `timeoutSeconds`; `why` says
  /// what failed otherwise. Blocks the caller (the probe runs it on its worker).
  static bool ProbeOnce(const ProbeTarget& target, double timeoutSeconds, std::string* why = nullptr);
  /// Parses "host:port" or "[address]:port"; nothing (and `why`) for anything else.
  static std::optional<ProbeTarget> ParseProbe(std::string_view text, std::string* why = nullptr);

 private:
  Mode mode_ = Mode::Device;
  std::thread probe_;
  std::atomic<bool> stopProbe_{false};
  std::atomic<int> probeAnswer_{-1};  // -1 none yet, 0 refused or timed out, 1 accepted
};

}  // namespace vesk
