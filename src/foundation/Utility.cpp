/*
 * Passes connectivity questions to the engine and starts an external settings program, reporting
 * the outcome as a bool.
 */
#include "foundation/Utility.h"

#include "engine/core/Log.h"
#include "engine/net/Launcher.h"
#include "engine/net/Reachability.h"

bool Utility::CheckInternetReal() { return vesk::Reachability::InternetReachable(); }

bool Utility::OpenWiFiSettings() {
  std::string error;
  // Success means only that the program was started; its outcome is not awaited.
  if (vesk::Launcher::Spawn(wifiSettingsCommand, &error)) return true;
  vesk::Debug::LogWarning("Utility:OpenWiFiSettings: " + error +
                          "; open the network settings from the desktop's system menu");
  return false;
}
