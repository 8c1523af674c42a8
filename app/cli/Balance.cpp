// Index: seed ranges and shards; percentiles; the report (compact level records, the summary, the
// merge); the parallel runner (one process per game); `report merge`.
#include "cli/Balance.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

#include "catalogue/EnumDefine.h"

namespace vesk::cli {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// ---- seed ranges and shards ----

namespace {
std::optional<uint64_t> ParseUnsigned(std::string_view s) {
  if (s.empty() || s.size() > 19) return std::nullopt;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return v;
}
}  // namespace

std::optional<std::pair<uint64_t, uint64_t>> ParseSeedRange(const std::string& text) {
  const size_t dots = text.find("..");
  if (dots == std::string::npos) {
    auto one = ParseUnsigned(text);
    if (!one) return std::nullopt;
    return std::pair{*one, *one};
  }
  auto a = ParseUnsigned(std::string_view(text).substr(0, dots));
  auto b = ParseUnsigned(std::string_view(text).substr(dots + 2));
  if (!a || !b || *a > *b) return std::nullopt;
  return std::pair{*a, *b};
}

std::optional<std::pair<int, int>> ParseShard(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  auto k = ParseUnsigned(std::string_view(text).substr(0, slash));
  auto n = ParseUnsigned(std::string_view(text).substr(slash + 1));
  if (!k || !n || *k < 1 || *k > *n || *n > 100000) return std::nullopt;
  return std::pair{static_cast<int>(*k), static_cast<int>(*n)};
}

std::vector<uint64_t> ShardSeeds(uint64_t first, uint64_t last, int shard, int shards) {
  std::vector<uint64_t> seeds;
  for (uint64_t s = first;; ++s) {
    if ((s - first) % static_cast<uint64_t>(shards) == static_cast<uint64_t>(shard - 1)) seeds.push_back(s);
    if (s == last) break;
  }
  return seeds;
}

// ---- percentiles ----

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double h = (static_cast<double>(values.size()) - 1) * std::clamp(p, 0.0, 100.0) / 100.0;
  const size_t lo = static_cast<size_t>(std::floor(h));
  if (lo + 1 >= values.size()) return values.back();
  return values[lo] + (h - static_cast<double>(lo)) * (values[lo + 1] - values[lo]);
}

// ---- the report ----

namespace {

// Three decimals keep the report readable; the same samples always round the same way.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

OJson Spread(const std::vector<double>& v) {
  return {
      {"p10", Round3(Percentile(v, 10))}, {"median", Round3(Percentile(v, 50))}, {"p90", Round3(Percentile(v, 90))}};
}

// What the report keeps of one level: enough to summarise again after a merge.
OJson Compact(const Json& level) {
  const Json& p = level.at("player");
  OJson c;
  c["theme"] = level.at("theme");
  c["backdrop"] = level.at("backdrop");
  c["place"] = p.at("place");
  c["score"] = p.at("score");
  c["coins"] = p.at("coinsAfter");
  c["stars"] = p.at("starEarn");
  c["reward"] = p.at("reward");
  c["bought"] = level.value("itemsBought", Json::array());
  c["worn"] = level.at("worn").value("You", Json::array());
  if (level.contains("ads")) c["ads"] = level["ads"];
  return c;
}

template <class E>
void AddNames(std::vector<std::string>& out) {
  for (size_t i = 1; i < EnumCount<E>(); ++i) out.emplace_back(NameOf(static_cast<E>(i)));
}

std::vector<std::string> CatalogueNames() {
  std::vector<std::string> n;
  AddNames<HatType>(n);
  AddNames<SkirtType>(n);
  AddNames<ShirtType>(n);
  AddNames<ShoeType>(n);
  AddNames<EmotionType>(n);
  AddNames<HairType>(n);
  AddNames<FullDressType>(n);
  AddNames<GlassType>(n);
  AddNames<NeckType>(n);
  AddNames<BagType>(n);
  AddNames<WingType>(n);
  return n;
}

struct Rung {
  std::string name;
  int stars = 0;
};

// The star ladder of the shipped styles (the rungs a player unlocks by stars).
std::vector<Rung> StarLadder() {
  const char* env = std::getenv("VESK_DATA_ROOT");
  const std::filesystem::path root =
      (env && *env) ? std::filesystem::path(env) : std::filesystem::path(VESK_SOURCE_DIR) / "data";
  std::ifstream in(root / "styles" / "StyleList.json");
  if (!in) throw std::runtime_error("cannot read " + (root / "styles" / "StyleList.json").string());
  const Json styles = Json::parse(in);
  std::vector<Rung> ladder;
  for (const Json& s : styles.at("styleList"))
    if (s.value("starRequired", 0) > 0) ladder.push_back({s.value("name", ""), s["starRequired"].get<int>()});
  std::stable_sort(ladder.begin(), ladder.end(), [](const Rung& a, const Rung& b) { return a.stars < b.stars; });
  return ladder;
}

OJson Rates(const std::map<std::string, std::pair<int, int>>& counts) {
  OJson o = OJson::object();
  for (const auto& [key, c] : counts)
    o[key] = {{"levels", c.first}, {"wins", c.second}, {"rate", Round3(c.first ? double(c.second) / c.first : 0)}};
  return o;
}

OJson Ranked(const std::map<std::string, int>& counts) {
  std::vector<std::pair<std::string, int>> v(counts.begin(), counts.end());
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  OJson o = OJson::object();
  for (const auto& [k, n] : v) o[k] = n;
  return o;
}

// The summary of one bot's games (sorted by seed); a pure function of them.
OJson Summarise(const OJson& games, int levels, const std::vector<Rung>& ladder) {
  OJson byLevel = OJson::array();
  std::map<std::string, std::pair<int, int>> byTheme, byBackdrop;
  std::map<std::string, int> bought, worn;
  int played = 0, wins = 0, top3 = 0;
  bool anyAds = false;
  for (int l = 0; l < levels; ++l) {
    std::vector<double> coins, stars, place, ads;
    for (const auto& g : games) {
      const auto& ls = g.at("levels");
      if (static_cast<size_t>(l) >= ls.size()) continue;
      const auto& L = ls[static_cast<size_t>(l)];
      coins.push_back(L.at("coins").get<double>());
      stars.push_back(L.at("stars").get<double>());
      const int pl = L.at("place").get<int>();
      place.push_back(pl);
      ++played;
      wins += pl == 1;
      top3 += pl <= 3;
      auto& t = byTheme[L.at("theme").get<std::string>()];
      ++t.first;
      t.second += pl == 1;
      auto& b = byBackdrop[L.at("backdrop").get<std::string>()];
      ++b.first;
      b.second += pl == 1;
      for (const auto& item : L.at("bought")) ++bought[item.get<std::string>()];
      for (const auto& item : L.at("worn")) ++worn[item.get<std::string>()];
      if (L.contains("ads") && L["ads"].is_object() && L["ads"].contains("watched")) {
        anyAds = true;
        ads.push_back(L["ads"]["watched"].get<double>());
      }
    }
    OJson row = {{"level", l + 1},
                 {"games", coins.size()},
                 {"coins", Spread(coins)},
                 {"stars", Spread(stars)},
                 {"place", Spread(place)}};
    if (!ads.empty()) row["adsWatched"] = Spread(ads);
    byLevel.push_back(row);
  }
  std::vector<std::string> never;
  for (const std::string& name : CatalogueNames())
    if (!worn.count(name) && !bought.count(name)) never.push_back(name);
  OJson unlock = OJson::array();
  for (const Rung& r : ladder) {
    std::vector<double> at;
    for (const auto& g : games) {
      const auto& ls = g.at("levels");
      for (size_t l = 0; l < ls.size(); ++l)
        if (ls[l].at("stars").get<int>() >= r.stars) {
          at.push_back(static_cast<double>(l + 1));
          break;
        }
    }
    OJson u = {{"name", r.name}, {"starRequired", r.stars}, {"reached", at.size()}, {"games", games.size()}};
    if (!at.empty()) u["level"] = Spread(at);
    unlock.push_back(u);
  }
  OJson s;
  s["games"] = games.size();
  s["levelsPlayed"] = played;
  s["winRate"] = Round3(played ? double(wins) / played : 0);
  s["topThreeRate"] = Round3(played ? double(top3) / played : 0);
  s["byLevel"] = byLevel;
  s["winRateByTheme"] = Rates(byTheme);
  s["winRateByBackdrop"] = Rates(byBackdrop);
  s["items"] = {{"bought", Ranked(bought)}, {"worn", Ranked(worn)}, {"neverUsed", never}};
  s["styleUnlock"] = unlock;
  s["adsWatched"] = anyAds ? "per level in byLevel" : "not recorded by this build";
  return s;
}

OJson Wrap(int levels, const std::map<std::string, std::map<uint64_t, OJson>>& bots) {
  const std::vector<Rung> ladder = StarLadder();
  OJson report;
  report["report"] = "vesk-runway balance";
  report["version"] = 1;
  report["levels"] = levels;
  report["bots"] = OJson::object();
  for (const auto& [bot, games] : bots) {
    OJson list = OJson::array();
    for (const auto& [seed, g] : games) list.push_back(g);
    report["bots"][bot] = {{"summary", Summarise(list, levels, ladder)}, {"games", list}};
  }
  return report;
}

}  // namespace

OJson BuildReport(const std::string& bot, int levels,
                  const std::vector<std::pair<uint64_t, std::vector<Json>>>& games) {
  std::map<std::string, std::map<uint64_t, OJson>> bots;
  auto& mine = bots[bot];
  for (const auto& [seed, lines] : games) {
    OJson g;
    g["seed"] = seed;
    g["levels"] = OJson::array();
    for (const Json& L : lines) g["levels"].push_back(Compact(L));
    mine[seed] = g;
  }
  return Wrap(levels, bots);
}

bool MergeReports(const std::vector<Json>& reports, OJson& merged, std::string& error) {
  std::map<std::string, std::map<uint64_t, OJson>> bots;
  std::optional<int> levels;
  for (size_t i = 0; i < reports.size(); ++i) {
    const Json& r = reports[i];
    if (!r.is_object() || r.value("report", "") != "vesk-runway balance" || !r.contains("bots")) {
      error = "input " + std::to_string(i + 1) + " is not a balancing report";
      return false;
    }
    if (r.value("version", 0) != 1) {
      error =
          "input " + std::to_string(i + 1) + " has report version " + std::to_string(r.value("version", 0)) + ", not 1";
      return false;
    }
    const int l = r.at("levels").get<int>();
    if (levels && *levels != l) {
      error = "input " + std::to_string(i + 1) + " played " + std::to_string(l) + " levels per game, the first " +
              std::to_string(*levels) + "; reports of different runs cannot be merged";
      return false;
    }
    levels = l;
    for (const auto& [bot, body] : r.at("bots").items())
      for (const Json& g : body.at("games")) {
        const uint64_t seed = g.at("seed").get<uint64_t>();
        if (!bots[bot].emplace(seed, OJson(g)).second) {
          error = "seed " + std::to_string(seed) + " of bot " + bot + " appears twice (input " + std::to_string(i + 1) +
                  "); were the shards of different ranges?";
          return false;
        }
      }
  }
  if (!levels) {
    error = "no reports to merge";
    return false;
  }
  merged = Wrap(*levels, bots);
  return true;
}

// ---- the parallel runner ----

namespace {

bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::filesystem::path tmp = path;
  tmp += ".part";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f || !(f << text) || !f.flush()) {
      error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot rename " + tmp.string() + " to " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The child's whole life: one game, its lines in a file, the exit code of `simulate`.
[[noreturn]] void PlayOneGame(const SimulateOptions& base, uint64_t seed, const std::filesystem::path& work) {
  SimulateOptions o = base;
  o.seed = seed;
  o.json = true;
  o.progress = false;
  o.dataDir = work / ("data" + std::to_string(seed));
  std::ostringstream out, err;
  int rc = RunSimulate(o, out, err);
  std::string e;
  if (!WriteAtomically(work / ("seed" + std::to_string(seed) + ".jsonl"), out.str(), e)) rc = rc ? rc : 3;
  WriteAtomically(work / ("seed" + std::to_string(seed) + ".err"), err.str(), e);
  std::error_code ec;
  std::filesystem::remove_all(o.dataDir, ec);
  ::_exit(rc);
}

}  // namespace

int RunBalance(const BalanceOptions& opt, std::ostream& out, std::ostream& err) {
  if (opt.jobs < 1) {
    err << "simulate: --jobs must be at least 1\n";
    return 2;
  }
  if (opt.lastSeed < opt.firstSeed || opt.lastSeed - opt.firstSeed >= 10'000'000) {
    err << "simulate: --seeds covers at most 10,000,000 games per run; split larger ranges into runs or shards\n";
    return 2;
  }
  if (opt.reportPath.empty()) {
    err << "simulate: --seeds needs --report FILE.json\n";
    return 2;
  }
  {
    // Fail before an hour of games rather than after.
    std::filesystem::path probe = opt.reportPath;
    probe += ".part";
    std::ofstream f(probe, std::ios::binary | std::ios::trunc);
    if (!f) {
      err << "simulate: cannot write the report " << opt.reportPath.string() << "\n";
      return 2;
    }
    f.close();
    std::error_code removeEc;
    std::filesystem::remove(probe, removeEc);
  }
  const std::vector<uint64_t> seeds = ShardSeeds(opt.firstSeed, opt.lastSeed, opt.shard, opt.shards);
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() /
      ("vesk-balance-" + std::to_string(::getpid()) + "-" + std::to_string(opt.firstSeed));
  std::error_code ec;
  std::filesystem::remove_all(work, ec);
  std::filesystem::create_directories(work, ec);
  if (ec) {
    err << "simulate: cannot create the work folder " << work << ": " << ec.message() << "\n";
    return 2;
  }
  const auto t0 = std::chrono::steady_clock::now();
  out.flush();
  err.flush();
  std::map<pid_t, uint64_t> running;
  std::vector<std::pair<uint64_t, int>> failed;
  size_t next = 0;
  while (next < seeds.size() || !running.empty()) {
    while (next < seeds.size() && static_cast<int>(running.size()) < opt.jobs) {
      const uint64_t seed = seeds[next++];
      const pid_t pid = ::fork();
      if (pid < 0) {
        err << "simulate: cannot start a game process for seed " << seed << "\n";
        failed.push_back({seed, -1});
        continue;
      }
      if (pid == 0) PlayOneGame(opt.game, seed, work);
      running[pid] = seed;
    }
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) break;
    auto it = running.find(done);
    if (it == running.end()) continue;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (code != 0) failed.push_back({it->second, code});
    running.erase(it);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  struct rusage usage {};
  ::getrusage(RUSAGE_CHILDREN, &usage);

  int exitCode = 0;
  for (const auto& [seed, code] : failed) {
    std::string e = ReadAll(work / ("seed" + std::to_string(seed) + ".err"));
    err << "simulate: the game of seed " << seed << " failed (exit " << code << ")" << (e.empty() ? "" : ": ") << e;
    if (!e.empty() && e.back() != '\n') err << "\n";
    if (e.empty()) err << "\n";
    exitCode = 1;
  }
  std::vector<std::pair<uint64_t, std::vector<Json>>> games;
  if (exitCode == 0) {
    for (uint64_t seed : seeds) {
      std::vector<Json> levels;
      std::istringstream lines(ReadAll(work / ("seed" + std::to_string(seed) + ".jsonl")));
      for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) {
          err << "simulate: the game of seed " << seed << " printed a line that is not JSON\n";
          exitCode = 1;
          break;
        }
        if (!j.contains("summary")) levels.push_back(std::move(j));
      }
      if (static_cast<int>(levels.size()) != opt.game.levels) {
        err << "simulate: the game of seed " << seed << " played " << levels.size() << " of " << opt.game.levels
            << " levels\n";
        exitCode = 1;
      }
      games.emplace_back(seed, std::move(levels));
    }
  }
  std::filesystem::remove_all(work, ec);
  if (exitCode != 0) {
    err << "simulate: no report written\n";
    return exitCode;
  }
  OJson report;
  try {
    report = BuildReport(opt.game.bot, opt.game.levels, games);
  } catch (const std::exception& e) {
    err << "simulate: cannot build the report: " << e.what() << "\n";
    return 1;
  }
  std::string e;
  if (!WriteAtomically(opt.reportPath, report.dump(1) + "\n", e)) {
    err << "simulate: " << e << "\n";
    return 1;
  }
  const OJson& s = report["bots"][opt.game.bot]["summary"];
  out << "played " << seeds.size() << " game(s) of " << opt.game.levels << " level(s) with the " << opt.game.bot
      << " bot in " << std::fixed << std::setprecision(2) << wall << " s with " << opt.jobs << " job(s); win rate "
      << s["winRate"].get<double>() << ", top three " << s["topThreeRate"].get<double>() << "; peak memory per game "
      << usage.ru_maxrss / 1024 << " MB; report " << opt.reportPath.string() << "\n";
  return 0;
}

int RunReportMerge(const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& output,
                   std::ostream& out, std::ostream& err) {
  std::vector<Json> reports;
  for (const auto& p : inputs) {
    std::ifstream f(p);
    if (!f) {
      err << "report merge: cannot read " << p.string() << "\n";
      return 1;
    }
    Json j = Json::parse(f, nullptr, false);
    if (j.is_discarded()) {
      err << "report merge: " << p.string() << " is not JSON\n";
      return 1;
    }
    reports.push_back(std::move(j));
  }
  OJson merged;
  std::string error;
  try {
    if (!MergeReports(reports, merged, error)) {
      err << "report merge: " << error << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    err << "report merge: a report is malformed: " << e.what() << "\n";
    return 1;
  }
  if (!WriteAtomically(output, merged.dump(1) + "\n", error)) {
    err << "report merge: " << error << "\n";
    return 1;
  }
  out << "merged " << inputs.size() << " report(s) into " << output.string() << "\n";
  return 0;
}

}  // namespace vesk::cli
