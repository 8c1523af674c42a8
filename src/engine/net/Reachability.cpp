#include "engine/net/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"

namespace vesk {

Reachability::Reachability(Application& app)
    : mode_(app.options().simulatedClockStart ? Mode::ForceOnline : Mode::Device) {}

bool Reachability::IsInternetReachable() const {
  switch (mode_) {
    case Mode::ForceOnline: return true;
    case Mode::ForceOffline: return false;
    case Mode::Device: break;
  }
  return DeviceHasInternet();
}

bool Reachability::InternetReachable() {
  if (Application* app = Application::Current()) return app->Service<Reachability>().IsInternetReachable();
  return DeviceHasInternet();
}

bool Reachability::DeviceHasInternet() { return HasInternetInterface(ListInterfaces()); }

bool Reachability::HasInternetInterface(const std::vector<NetInterface>& interfaces) {
  return std::any_of(interfaces.begin(), interfaces.end(), [](const NetInterface& i) {
    return i.up && i.running && !i.loopback && (i.family == AF_INET || i.family == AF_INET6) && !i.linkLocal;
  });
}

std::vector<NetInterface> Reachability::ListInterfaces() {
  std::vector<NetInterface> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    NetInterface n;
    n.name = a->ifa_name ? a->ifa_name : "";
    n.up = (a->ifa_flags & IFF_UP) != 0;
    n.running = (a->ifa_flags & IFF_RUNNING) != 0;
    n.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
      n.family = AF_INET;
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      std::uint32_t ip = ntohl(in->sin_addr.s_addr);
      n.linkLocal = (ip >> 16) == 0xA9FE;                    // 169.254.0.0/16
      if ((ip >> 24) == 127) n.loopback = true;              // a loopback address on any interface
    } else if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET6) {
      n.family = AF_INET6;
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      n.linkLocal = IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
      if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) n.loopback = true;
    }
    out.push_back(std::move(n));
  }
  freeifaddrs(list);
  return out;
}

std::optional<Reachability::Mode> Reachability::ParseMode(std::string_view text) {
  std::string t(text);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (t == "device") return Mode::Device;
  if (t == "online") return Mode::ForceOnline;
  if (t == "offline") return Mode::ForceOffline;
  return std::nullopt;
}

}  // namespace vesk
