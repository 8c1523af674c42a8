#pragma once
// Connectivity questions and the system screens the no-internet screen leads to.

#include <string>
#include <vector>

/// Static connectivity helpers.
class Utility {
 public:
  /// True when the device reports a usable network (see vesk::Reachability; the simulated
  /// device's forced mode counts). No server is contacted.
  static bool CheckInternetReal();
  /// Opens the system's network (Wi-Fi) settings with `wifiSettingsCommand`; logs a warning
  /// and returns false when that program cannot be started.
  static bool OpenWiFiSettings();
  /// Setting: the program (and arguments) that shows the network settings on this desktop.
  static inline std::vector<std::string> wifiSettingsCommand{"nm-connection-editor"};
};
