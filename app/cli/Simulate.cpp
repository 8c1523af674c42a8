#include "cli/Simulate.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "cli/Bot.h"
#include "engine/net/Reachability.h"
#include "engine/storage/DataFolderLock.h"
#include "gameplay/Enemy.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerController.h"
#include "scenes/Scenes.h"
#include "sdk/AdsRuntime.h"
#include "sdk/CloudServices.h"
#include "screens/UICanvas.h"
#include "screens/UIManager.h"
#include "progress/DataManager.h"

namespace vesk::cli {

nlohmann::ordered_json VerdictJson(const std::vector<Verdict>& verdicts) {
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const Verdict& v : verdicts) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const Verdict::Part& p : v.items) items.push_back({{"id", p.itemId}, {"type", p.type}, {"score", p.score}});
    all.push_back({{"name", v.name}, {"items", items}, {"points", v.points}, {"outfit", v.outfit}, {"rating", v.rating},
                   {"random", v.random}, {"total", v.total}});
  }
  return all;
}

namespace {

// Boot, the count-down of a level, the stage and the end screens together stay far below this.
constexpr float kLevelTimeout = 900.0f;

std::string TextLine(const LevelReport& r) {
  std::ostringstream s;
  s << "level " << r.level << ": theme " << r.theme << ", backdrop " << r.backdrop << ", place " << r.place << "/"
    << r.ranking.size() << " with " << r.score << " points, coins " << r.coinsBefore << " -> " << r.coinsAfter
    << ", items taken " << r.itemsTaken.size();
  if (!r.itemsTaken.empty()) {
    s << " (";
    for (size_t i = 0; i < r.itemsTaken.size(); ++i) s << (i ? ", " : "") << r.itemsTaken[i];
    s << ")";
  }
  if (r.claimsDaily || r.claimsOnline)
    s << ", rewards claimed before it: " << r.claimsDaily << " daily, " << r.claimsOnline << " online";
  return s.str();
}

// A worn style by id; null when none is worn.
nlohmann::ordered_json StyleId(int id) { return id ? nlohmann::ordered_json(id) : nlohmann::ordered_json(nullptr); }

nlohmann::ordered_json JsonLine(const LevelReport& r) {
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["theme"] = r.theme;
  j["backdrop"] = r.backdrop;
  j["ranking"] = nlohmann::ordered_json::array();
  for (const auto& e : r.ranking) j["ranking"].push_back({{"name", e.name}, {"score", e.score}});
  j["player"] = {{"place", r.place},           {"score", r.score},         {"reward", r.reward},
                 {"coinsBefore", r.coinsBefore}, {"coinsAfter", r.coinsAfter}, {"starEarn", r.starEarn}};
  nlohmann::ordered_json worn = nlohmann::ordered_json::object();
  for (const auto& [name, items] : r.worn) worn[name] = items;
  j["worn"] = worn;
  j["itemsTaken"] = r.itemsTaken;
  j["bought"] = r.bought;
  j["style"] = {{"pack", StyleId(r.stylePack)}, {"effect", StyleId(r.styleEffect)}};
  j["itemsBought"] = r.itemsBought;
  j["salonVisits"] = r.salonVisits;
  j["verdict"] = VerdictJson(r.verdicts);
  j["offers"] = {{"shown", r.offersShown}, {"taken", r.offersTaken}};
  j["unlocked"] = r.unlocked;
  j["simulatedSeconds"] = std::round(r.simulatedSeconds * 1000.0) / 1000.0;
  j["claims"] = {{"daily", r.claimsDaily}, {"online", r.claimsOnline}};
  return j;
}

// Describes the state of the game for the time-out message. It reads live objects, so it must be
// called while the Application still exists.
std::string CurrentScreens() {
  UIManager* ui = UIManager::ins.get();
  if (!ui) return "no screen manager (still in the boot scene?)";
  std::string open;
  // The bounds follow the CanvasID values; a screen with an id above 25 would be missing from the
  // list.
  for (int id = 1; id <= 25; ++id)
    if (UICanvas* c = ui->EnumToRef(static_cast<CanvasID>(id)); c && c->gameObject()->activeInHierarchy())
      open += (open.empty() ? "" : ", ") + c->gameObject()->name;
  if (open.empty()) open = "none";
  // Where everybody stands helps tell a stuck catwalk from a stuck screen.
  std::ostringstream who;
  who << open << "; time scale " << Time::timeScale;
  if (PlayerController* pc = PlayerController::ins.get()) {
    Vector3 p = pc->transform()->position();
    who << "; You at (" << p.x << ", " << p.z << ")";
  }
  if (EnemyManager* em = EnemyManager::ins.get())
    for (auto& e : em->enemyList)
      if (e) {
        Vector3 p = e->transform()->position();
        who << "; " << e->candidateName << " state " << static_cast<int>(e->curState) << " at (" << p.x << ", " << p.z
            << ")";
      }
  return who.str();
}

// Between levels the device clock may jump on, as for a player who comes back hours later.
void MoveDeviceClock(Application& app, double hours) {
  if (hours <= 0) return;
  if (auto* clock = dynamic_cast<SimulatedDeviceClock*>(&app.deviceClock())) clock->Advance(hours * 3600.0);
}

constexpr double kAbandonAfter = 1.0;

/// What the ad networks did, counted through the ads manager's events.
struct AdCounts {
  int interstitials = 0, rewarded = 0, rewardsGranted = 0, failedLoads = 0;
  /// Rewarded ads that sent at least one reward callback (watched to the end), and banner impressions.
  int rewardedCompleted = 0, bannerImpressions = 0;
  bool rewardPending = false;  // the rewarded ad on screen has not paid yet
  /// The ads manager's capping clock at each interstitial shown (simulated seconds), so a reader can check
  /// the spacing against inter_ad_countdown.
  std::vector<double> interstitialTimes;
  nlohmann::ordered_json Minus(const AdCounts& b) const {
    nlohmann::ordered_json times = nlohmann::ordered_json::array();
    for (size_t i = b.interstitialTimes.size(); i < interstitialTimes.size(); ++i)
      times.push_back(std::round(interstitialTimes[i] * 1000.0) / 1000.0);
    return {{"interstitials", interstitials - b.interstitials},
            {"rewarded", rewarded - b.rewarded},
            {"rewardsGranted", rewardsGranted - b.rewardsGranted},
            {"rewardedCompleted", rewardedCompleted - b.rewardedCompleted},
            {"failedLoads", failedLoads - b.failedLoads},
            {"bannerImpressions", bannerImpressions - b.bannerImpressions},
            {"interstitialTimes", times}};
  }
};

void CountAds(AdCounts& c) {
  using Tolvar::AdsManager::AdsManager;
  using Tolvar::AdsManager::AdReportInfo;
  AdsManager::AddInterAdShowSuccessListener([&c](const AdReportInfo&) {
    ++c.interstitials;
    c.interstitialTimes.push_back(AdsManager::Clock());
  });
  AdsManager::AddRewardedAdShowSuccessListener([&c](const AdReportInfo&) {
    ++c.rewarded;
    c.rewardPending = true;
  });
  // Duplicate reward callbacks of one show count once: the ad was completed, not completed twice.
  AdsManager::AddRewardedAdReceivedRewardListener([&c](const AdReportInfo&) {
    if (std::exchange(c.rewardPending, false)) ++c.rewardedCompleted;
  });
  AdsManager::AddBannerAdImpressionListener([&c](const AdReportInfo&) { ++c.bannerImpressions; });
  auto failed = [&c](const AdReportInfo&) { ++c.failedLoads; };
  AdsManager::AddInterAdLoadFailedListener(failed);
  AdsManager::AddRewardedAdLoadFailedListener(failed);
  AdsManager::AddAppOpenAdLoadFailedListener(failed);
  AdsManager::AddBannerAdLoadFailedListener(failed);
  AdsManager::AddMRecAdLoadFailedListener(failed);
  AdsManager::AddNativeAdLoadFailedListener(failed);
}

AdCounts Snapshot(const AdCounts& c) {
  AdCounts s = c;
  s.rewardsGranted = Tolvar::AdsManager::AdsManager::Events().rewardsGranted;
  return s;
}

void Progress(std::ostream& err, int done, int total) {
  const int width = 30;
  // For 2 of 5 levels, 2 * 30 / 5 gives 12 filled cells and 18 dots. A total of 0 shows a full bar
  // instead of dividing by zero. The carriage return redraws the bar in place.
  int filled = total ? done * width / total : width;
  err << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << done << "/" << total
      << std::flush;
}

}  // namespace

int RunSimulate(const SimulateOptions& opt, std::ostream& out, std::ostream& err) {
  if (opt.hoursBetweenLevels < 0) {
    err << "simulate: --hours-between-levels must not be negative\n";
    return 2;
  }
  if (opt.bot != "default" && opt.bot != "novice") {
    err << "simulate: --bot takes default or novice, not \"" << opt.bot << "\"\n";
    return 2;
  }
  if (opt.levels < 1) {
    err << "simulate: --levels must be at least 1\n";
    return 2;
  }
  if (opt.startTime) {
    // Every time the record stores is a 32-bit count of seconds; the run must end before it wraps.
    const double latest = 2147483647.0 - static_cast<double>(opt.levels) * kLevelTimeout;
    if (!std::isfinite(*opt.startTime) || *opt.startTime < 0 || *opt.startTime > latest) {
      err << "simulate: --start-time must be between 0 and " << std::fixed << std::setprecision(0) << latest
          << " seconds since 1970 for " << opt.levels
          << " level(s): the saved times are 32-bit seconds, which end in January 2038\n";
      return 2;
    }
  }
  if (opt.remoteConfig) {
    if (std::string e = sdk::cloud::RemoteConfigService::CheckServerFile(*opt.remoteConfig); !e.empty()) {
      err << "simulate: --remote-config " << e << "\n";
      return 2;
    }
  }
  std::filesystem::path dataDir = opt.dataDir;
  bool tempDir = dataDir.empty();
  if (tempDir) {
    dataDir = std::filesystem::temp_directory_path() /
              ("vesk-simulate-" + std::to_string(::getpid()) + "-" + std::to_string(opt.seed));
    std::filesystem::remove_all(dataDir);
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    err << "simulate: cannot create the data folder " << dataDir << ": " << ec.message() << "\n";
    return 2;
  }
  std::string lockError;
  // Held for the whole run: a second game on this save would overwrite this one's progress.
  std::unique_ptr<DataFolderLock> lock = DataFolderLock::Acquire(dataDir, lockError);
  if (!lock) {
    err << "simulate: " << lockError << std::endl;
    return 2;
  }
  const int failedSavesBefore = DataManager::FailedSavesInProcess();

  int exitCode = 0;
  double simulated = 0, wall = 0;
  int done = 0;
  {
    ApplicationOptions ao;
    ao.seed = opt.seed;
    ao.dataDir = dataDir;
    ao.simulatedClockStart =
        opt.startTime ? *opt.startTime
                      : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    ao.consoleLevel = opt.verbose ? LogLevel::Log : LogLevel::Error;
    Application app(ao);
    Reachability& reach = app.Service<Reachability>();
    reach.SetMode(opt.offline || opt.offlineFor ? Reachability::Mode::ForceOffline : Reachability::Mode::ForceOnline);
    // The connection comes back on the simulated clock, whatever the game's time scale.
    auto networkBack = [&] {
      if (opt.offlineFor && reach.GetMode() == Reachability::Mode::ForceOffline &&
          Time::unscaledTime >= *opt.offlineFor)
        reach.SetMode(Reachability::Mode::ForceOnline);
    };
    sdk::SdkOverrides sdkFlags;
    sdkFlags.configFile = opt.sdkConfig;
    sdkFlags.watchSeconds = opt.adWatchSeconds;
    sdkFlags.fillRate = opt.adFillRate;
    try {
      app.Service<sdk::AdsRuntime>().ConfigureFromResources(sdkFlags);
      auto& remote = app.Service<sdk::cloud::RemoteConfigService>();
      if (opt.sdkConfig) remote.ConfigureFromFile(*opt.sdkConfig);
      if (opt.remoteConfig) remote.SetServer(std::filesystem::absolute(*opt.remoteConfig).string());
    } catch (const std::exception& e) {
      err << "simulate: " << e.what() << "\n";
      if (tempDir) std::filesystem::remove_all(dataDir, ec);
      return 2;
    }
    // A viewer who does not watch closes a rewarded ad a second in, before it pays.
    app.Service<sdk::AdsRuntime>().headless().closeRewardedAfter = opt.watchAds ? -1.0 : kAbandonAfter;
    AdCounts ads;
    CountAds(ads);
    AdCounts adsBefore = Snapshot(ads);
    GameObject* botGo = GameObject::Create("Bot");
    DontDestroyOnLoad(botGo);
    Bot* bot = botGo->AddComponent<Bot>();
    bot->watchAds = opt.watchAds;
    Ref<Bot> botRef(bot);
    bot->kind = opt.bot == "novice" ? BotKind::Novice : BotKind::Default;

    auto t0 = std::chrono::steady_clock::now();
    scenes::StartGame();
    bool showProgress = opt.progress && opt.levels >= 5 && ::isatty(STDERR_FILENO);
    for (int level = 0; level < opt.levels; ++level) {
      double started = Time::time;
      bool finished = app.RunUntil(
          [&] {
            networkBack();
            return botRef && (!botRef->clockFault.empty() || botRef->reports.size() > static_cast<size_t>(level));
          },
          kLevelTimeout, opt.frameSeconds);
      if (botRef && !botRef->clockFault.empty()) {
        if (showProgress) err << "\n";
        err << "simulate: level " << level + 1 << ": " << botRef->clockFault << "\n";
        exitCode = 1;
        break;
      }
      if (!finished) {
        if (showProgress) err << "\n";
        err << "simulate: level " << level + 1 << " did not reach the end screen within " << kLevelTimeout
            << " simulated seconds (from " << std::fixed << std::setprecision(1) << started << " s; open screens: "
            << CurrentScreens() << ")\n";
        exitCode = 1;
        break;
      }
      const LevelReport& r = botRef->reports.back();
      AdCounts adsNow = Snapshot(ads);
      // Flushed line by line: a reader that stops the run never sees half a line.
      if (opt.json) {
        nlohmann::ordered_json j = JsonLine(r);
        j["ads"] = adsNow.Minus(adsBefore);
        out << j.dump() << std::endl;
      } else {
        out << TextLine(r) << std::endl;
      }
      adsBefore = adsNow;
      ++done;
      MoveDeviceClock(app, opt.hoursBetweenLevels);
      if (showProgress) Progress(err, done, opt.levels);
    }
    if (showProgress) err << "\n";
    // The player closes the game: its quit handlers run (the leave time is saved, reminders are set).
    app.Quit();
    // A save that failed during the run gets its last try, as it would when a player quits.
    if (DataManager* data = GameManager::Data(); data && data->SavePending()) data->SaveData();
    simulated = Time::time;
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  if (opt.json) {
    nlohmann::ordered_json s;
    s["summary"] = {{"levels", done}, {"simulatedSeconds", std::round(simulated * 1000.0) / 1000.0},
                    {"wallSeconds", std::round(wall * 1000.0) / 1000.0}};
    out << s.dump() << std::endl;
  } else {
    out << "simulated " << done << " level(s): " << std::fixed << std::setprecision(1) << simulated
        << " simulated seconds in " << std::setprecision(3) << wall << " wall seconds" << std::endl;
  }
  if (const int failed = DataManager::FailedSavesInProcess() - failedSavesBefore; failed > 0) {
    err << "simulate: " << failed << " save(s) of the player record failed during the run (see the errors above); "
        << "the progress printed may not be on disk" << std::endl;
    if (exitCode == 0) exitCode = 1;
  }
  if (tempDir) std::filesystem::remove_all(dataDir, ec);
  return exitCode;
}

}  // namespace vesk::cli
