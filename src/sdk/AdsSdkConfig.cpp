#include "sdk/AdsSdkConfig.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw std::runtime_error("sdk config: " + where + ": " + what);
}

double Number(const json& j, const char* key, double fallback, const std::string& where, double lo, double hi) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (!v.is_number()) Bad(where + "." + key, "expected a number");
  double d = v.get<double>();
  if (d < lo || d > hi) Bad(where + "." + key, "out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
  return d;
}

bool Bool(const json& j, const char* key, bool fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_boolean()) Bad(where + "." + key, "expected true or false");
  return j.at(key).get<bool>();
}

std::string Text(const json& j, const char* key, std::string fallback, const std::string& where) {
  if (!j.contains(key) || j.at(key).is_null()) return fallback;
  if (!j.at(key).is_string()) Bad(where + "." + key, "expected a string");
  return j.at(key).get<std::string>();
}

const std::vector<std::string> kShowEvents = {"displayed", "impression", "watch",  "reward",
                                              "closed",    "failed",     "clicked"};

FormatBehaviour ParseFormat(const json& j, const std::string& where) {
  if (!j.is_object()) Bad(where, "expected an object");
  FormatBehaviour f;
  f.fillRate = Number(j, "fillRate", f.fillRate, where, 0, 1);
  if (j.contains("latency")) {
    const json& l = j.at("latency");
    std::string lw = where + ".latency";
    if (!l.is_object()) Bad(lw, "expected an object");
    f.latency.kind = Text(l, "kind", "uniform", lw);
    if (f.latency.kind != "uniform" && f.latency.kind != "exponential") Bad(lw + ".kind", "uniform or exponential");
    f.latency.min = Number(l, "min", f.latency.min, lw, 0, 3600);
    f.latency.max = Number(l, "max", f.latency.max, lw, 0, 3600);
    f.latency.mean = Number(l, "mean", f.latency.mean, lw, 0, 3600);
    if (f.latency.max < f.latency.min) Bad(lw, "max is below min");
  }
  if (j.contains("errors")) {
    if (!j.at("errors").is_array() || j.at("errors").empty()) Bad(where + ".errors", "expected a non-empty list");
    f.errors.clear();
    for (const json& e : j.at("errors")) {
      if (!e.is_object()) Bad(where + ".errors", "each error is {\"code\", \"message\"}");
      f.errors.push_back({static_cast<int>(Number(e, "code", 0, where + ".errors", -1e9, 1e9)),
                          Text(e, "message", "", where + ".errors")});
    }
  }
  f.revenue = Number(j, "revenue", f.revenue, where, 0, 1000);
  f.currency = Text(j, "currency", f.currency, where);
  if (j.contains("showScript")) {
    if (!j.at("showScript").is_array()) Bad(where + ".showScript", "expected a list of event names");
    for (const json& e : j.at("showScript")) {
      if (!e.is_string()) Bad(where + ".showScript", "expected event names");
      std::string name = e.get<std::string>();
      bool known = false;
      for (const auto& k : kShowEvents) known = known || k == name;
      if (!known) Bad(where + ".showScript", "unknown event \"" + name + "\"");
      f.showScript.push_back(name);
    }
  }
  f.concurrentCallbacks = Bool(j, "concurrentCallbacks", f.concurrentCallbacks, where);
  return f;
}

}  // namespace

const FormatBehaviour& NetworkBehaviour::Format(const std::string& name) const {
  static const FormatBehaviour kNone = [] {
    FormatBehaviour f;
    f.fillRate = 0;
    f.errors = {{-1, "Format not configured."}};
    return f;
  }();
  auto it = formats.find(name);
  return it == formats.end() ? kNone : it->second;
}

const NetworkBehaviour& SdkConfig::Network(const std::string& name) const {
  static const NetworkBehaviour kNone = [] {
    NetworkBehaviour n;
    n.initSucceeds = false;
    return n;
  }();
  auto it = networks.find(name);
  return it == networks.end() ? kNone : it->second;
}

SdkConfig SdkConfig::Parse(const std::string& text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    Bad("JSON", e.what());
  }
  if (!root.is_object()) Bad("top level", "expected an object");
  SdkConfig c;
  c.deterministic = Bool(root, "deterministic", c.deterministic, "top level");
  c.watchSeconds = Number(root, "watchSeconds", c.watchSeconds, "top level", 0, 600);
  if (root.contains("networks")) {
    const json& n = root.at("networks");
    if (!n.is_object()) Bad("networks", "expected an object");
    for (const auto& [name, j] : n.items()) {
      std::string where = "networks." + name;
      if (!j.is_object()) Bad(where, "expected an object");
      NetworkBehaviour nb;
      nb.initSeconds = Number(j, "initSeconds", nb.initSeconds, where, 0, 3600);
      nb.initSucceeds = Bool(j, "initSucceeds", nb.initSucceeds, where);
      nb.callbackThread = Text(j, "callbackThread", nb.callbackThread, where);
      if (nb.callbackThread != "worker" && nb.callbackThread != "main")
        Bad(where + ".callbackThread", "worker or main");
      if (j.contains("adapters")) {
        if (!j.at("adapters").is_object()) Bad(where + ".adapters", "expected an object of name: state");
        for (const auto& [a, s] : j.at("adapters").items()) {
          if (!s.is_string()) Bad(where + ".adapters." + a, "expected a state text");
          nb.adapters[a] = s.get<std::string>();
        }
      }
      if (j.contains("formats")) {
        if (!j.at("formats").is_object()) Bad(where + ".formats", "expected an object");
        for (const auto& [f, fj] : j.at("formats").items()) nb.formats[f] = ParseFormat(fj, where + ".formats." + f);
      }
      c.networks[name] = std::move(nb);
    }
  }
  if (root.contains("consent")) {
    const json& j = root.at("consent");
    if (!j.is_object()) Bad("consent", "expected an object");
    ConsentBehaviour& b = c.consent;
    b.updateSeconds = Number(j, "updateSeconds", b.updateSeconds, "consent", 0, 3600);
    b.updateError = Text(j, "updateError", b.updateError, "consent");
    b.formRequired = Bool(j, "formRequired", b.formRequired, "consent");
    b.userConsents = Bool(j, "userConsents", b.userConsents, "consent");
    b.formSeconds = Number(j, "formSeconds", b.formSeconds, "consent", 0, 3600);
    b.formError = Text(j, "formError", b.formError, "consent");
    b.privacyOptionsRequired = Bool(j, "privacyOptionsRequired", b.privacyOptionsRequired, "consent");
  }
  return c;
}

SdkConfig SdkConfig::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("sdk config: cannot read " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Parse(ss.str());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

void SdkOverrides::ApplyTo(SdkConfig& config) const {
  if (watchSeconds) config.watchSeconds = *watchSeconds;
  if (fillRate)
    for (auto& [n, nb] : config.networks)
      for (auto& [f, fb] : nb.formats) fb.fillRate = *fillRate;
  if (consentGiven) config.consent.userConsents = *consentGiven;
}

}  // namespace sdk
