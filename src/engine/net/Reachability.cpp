#include "engine/net/Reachability.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "engine/core/Application.h"

namespace vesk {

Reachability::Reachability(Application& app)
    : mode_(app.options().simulatedClockStart ? Mode::ForceOnline : Mode::Device) {}

Reachability::~Reachability() { StopProbe(); }

bool Reachability::IsInternetReachable() const {
  switch (mode_) {
    case Mode::ForceOnline: return true;
    case Mode::ForceOffline: return false;
    case Mode::Device: break;
  }
  if (!DeviceHasInternet()) return false;
  const std::optional<bool> probe = LastProbe();
  return probe.value_or(true);
}

void Reachability::StartProbe(ProbeTarget target, double intervalSeconds, double timeoutSeconds) {
  StopProbe();
  stopProbe_ = false;
  probeAnswer_ = -1;
  probe_ = std::thread([this, target = std::move(target), intervalSeconds, timeoutSeconds] {
    using Clock = std::chrono::steady_clock;
    while (!stopProbe_) {
      probeAnswer_ = ProbeOnce(target, timeoutSeconds) ? 1 : 0;
      // Short sleeps, so a stop does not wait out the whole interval.
      const auto next = Clock::now() + std::chrono::duration<double>(intervalSeconds);
      while (!stopProbe_ && Clock::now() < next) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
}

void Reachability::StopProbe() {
  stopProbe_ = true;
  if (probe_.joinable()) probe_.join();
  probeAnswer_ = -1;
}

std::optional<bool> Reachability::LastProbe() const {
  const int a = probeAnswer_.load();
  if (a < 0) return std::nullopt;
  return a == 1;
}

bool Reachability::ProbeOnce(const ProbeTarget& target, double timeoutSeconds, std::string* why) {
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* list = nullptr;
  if (int rc = getaddrinfo(target.host.c_str(), target.port.c_str(), &hints, &list); rc != 0)
    return fail("cannot resolve " + target.host + ": " + gai_strerror(rc));
  std::string last = "no address for " + target.host;
  bool ok = false;
  const int timeoutMs = static_cast<int>(std::max(0.0, timeoutSeconds) * 1000.0);
  for (addrinfo* a = list; a && !ok; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      last = "socket: " + std::generic_category().message(errno);
      continue;
    }
    int err = connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
    if (err == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      const int n = poll(&p, 1, timeoutMs);
      if (n == 0) {
        err = ETIMEDOUT;
      } else if (n < 0) {
        err = errno;
      } else {
        socklen_t len = sizeof err;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
      }
    }
    close(fd);
    if (err == 0)
      ok = true;
    else
      last = "connect to " + target.host + ":" + target.port + ": " + std::generic_category().message(err);
  }
  freeaddrinfo(list);
  return ok ? true : fail(last);
}

std::optional<ProbeTarget> Reachability::ParseProbe(std::string_view text, std::string* why) {
  auto fail = [why](const char* w) -> std::optional<ProbeTarget> {
    if (why) *why = w;
    return std::nullopt;
  };
  std::string_view host, port;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
      return fail("write an IPv6 probe as [address]:port");
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return fail("a probe is host:port, e.g. 192.0.2.1:443");
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.find(':') != std::string_view::npos) return fail("write an IPv6 probe as [address]:port");
  }
  if (host.empty()) return fail("the probe names no host");
  for (char c : host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':'))
      return fail("the probe's host holds a character no host name has");
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return fail("the probe's port is a number from 1 to 65535");
  const int n = std::stoi(std::string(port));
  if (n < 1 || n > 65535) return fail("the probe's port is a number from 1 to 65535");
  return ProbeTarget{std::string(host), std::string(port)};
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
  // A failed call gives an empty list, which the rule above reads as offline.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    NetInterface n;
    n.name = a->ifa_name ? a->ifa_name : "";
    n.up = (a->ifa_flags & IFF_UP) != 0;
    n.running = (a->ifa_flags & IFF_RUNNING) != 0;
    n.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    // ifa_addr can be null for an interface without an address; such an entry keeps family 0 and
    // so never counts as online.
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
      n.family = AF_INET;
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      // In host order the first octet is the top byte, so the shifts below can compare prefixes.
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
