#include "ShotSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "desktop/Window.h"
#include "desktop/game/Play.h"
#include "desktop/game/TestScene.h"
#include "support/TestApp.h"

namespace vesk::desktop {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::vector<Json> Shot::Buttons(const std::string& suffix) const {
  std::vector<Json> out;
  for (const Json& b : meta["buttons"])
    if (EndsWith(b["path"].get<std::string>(), suffix)) out.push_back(b);
  return out;
}

const Json* Shot::Drawn(const char* kind, const std::string& suffix) const {
  for (const Json& b : meta[kind])
    if (EndsWith(b["path"].get<std::string>(), suffix)) return &b;
  return nullptr;
}

const Json* Shot::Text(const std::string& exact) const {
  for (const Json& t : meta["texts"])
    if (t["text"].get<std::string>() == exact) return &t;
  return nullptr;
}

std::vector<Json> Shot::Texts(const std::string& fragment) const {
  std::vector<Json> out;
  for (const Json& t : meta["texts"])
    if (t["text"].get<std::string>().find(fragment) != std::string::npos) out.push_back(t);
  return out;
}

bool Shot::HasText(const std::string& fragment) const {
  for (const Json& t : meta["texts"])
    if (t["text"].get<std::string>().find(fragment) != std::string::npos) return true;
  return false;
}

bool Shot::ScreenOpen(const std::string& type) const {
  for (const Json& s : meta["screens"])
    if (s.get<std::string>() == type) return true;
  return false;
}

Shot LoadShot(const fs::path& dir, const std::string& name, bool requireMeta) {
  Shot s;
  s.name = name;
  std::string why;
  auto img = Screenshot::Load((dir / (name + ".png")).string(), &why);
  EXPECT_TRUE(img) << why;
  if (img) s.image = std::move(*img);
  std::ifstream in(dir / (name + ".json"));
  if (requireMeta) EXPECT_TRUE(in) << "no " << name << ".json";
  if (in) s.meta = Json::parse(in);
  return s;
}

Box RoundedBox(const Json& r) {
  return {static_cast<int>(std::lround(r[0].get<double>())), static_cast<int>(std::lround(r[1].get<double>())),
          static_cast<int>(std::lround(r[2].get<double>())), static_cast<int>(std::lround(r[3].get<double>()))};
}

Box TruncatedBox(const Json& r) {
  return {static_cast<int>(r[0].get<double>()), static_cast<int>(r[1].get<double>()),
          static_cast<int>(r[2].get<double>()), static_cast<int>(r[3].get<double>())};
}

void ExpectPicture(const Shot& s, Box b, const std::string& what) {
  std::set<int> colours;
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) {
      const Pixel p = s.image.At(std::clamp(x, 0, s.image.Width() - 1), std::clamp(y, 0, s.image.Height() - 1));
      colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
      sum += p.Luma();
      sq += p.Luma() * p.Luma();
      ++n;
    }
  const double sd = std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
  EXPECT_GT(colours.size(), 12u) << s.name << ": " << what << " is nearly one colour";
  EXPECT_GT(sd, 8.0) << s.name << ": " << what << " has no shading";
}

double Difference(const Shot& a, const Shot& b, Box r) {
  double d = 0;
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const Pixel p = a.image.At(x, y), q = b.image.At(x, y);
      d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      ++n;
    }
  return n ? d / (3.0 * n) : 0;
}

bool OpenProbeWindow(std::string* why) {
  WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.hidden = true;
  o.allowOffscreenFallback = true;
  return Window::Open(o, why) != nullptr;  // a probe: the window closes again here
}

std::unique_ptr<GameClient> OpenTestSceneClient(const fs::path& dataDir, std::string* why) {
  GameClientOptions o;
  o.window.hidden = true;
  o.window.allowOffscreenFallback = true;
  o.app = test::TestOptions(dataDir);
  auto client = GameClient::Open(o, why);
  if (!client) return nullptr;
  TestScene::Register();
  SceneManager::LoadSceneImmediate(TestScene::kBuildIndex);
  return client;
}

RunSettings ScriptSettings(std::optional<ScriptRunner>& runner, const std::string& script) {
  std::string error;
  auto parsed = PlayScript::Parse(script, &error);
  EXPECT_TRUE(parsed) << error;
  runner.emplace(std::move(*parsed));
  RunSettings s;
  s.script = &*runner;
  return s;
}

fs::path FreshShotDir() {
  const fs::path dir = fs::current_path() / "screens" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir);
  return dir;
}

int PlayGame(const fs::path& dataDir, const fs::path& shots, const std::string& script) {
  const fs::path file = dataDir / "script.play";
  std::ofstream(file) << script;
  PlayOptions o;
  o.scriptFile = file.string();
  o.screenshotDir = shots.string();
  o.dataDir = dataDir.string();
  o.seed = 3;
  o.audio = false;
  o.hidden = false;
  return RunPlay(o);
}

}  // namespace vesk::desktop
