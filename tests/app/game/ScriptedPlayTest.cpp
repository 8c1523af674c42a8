// The game in a real window (a display, Xvfb, or SDL's offscreen driver), played by scripts through
// the normal input path, judged on the pixels of its screenshots. The PNGs (and what was drawn where,
// as JSON) stay in <build>/tests/screens/<test>/ for a person to open.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "desktop/game/Play.h"
#include "ShotSupport.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A picture with real content: many colours and contrast, not a cleared or single-colour frame.
void ExpectNotBlank(const Shot& s) {
  std::set<int> colours;
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = 0; y < s.image.Height(); y += 3)
    for (int x = 0; x < s.image.Width(); x += 3) {
      const Pixel p = s.image.At(x, y);
      colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
      sum += p.Luma();
      sq += p.Luma() * p.Luma();
      ++n;
    }
  const double stddev = std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
  EXPECT_GT(colours.size(), 24u) << s.name << " looks blank";
  EXPECT_GT(stddev, 12.0) << s.name << " has no contrast";
}

// Share of the pixels inside `b` far from the box's median colour.
double ShareOffMedian(const Shot& s, Box b) {
  std::vector<int> ch[3];
  for (int y = std::max(0, b.y); y < std::min(s.image.Height(), b.y + b.h); ++y)
    for (int x = std::max(0, b.x); x < std::min(s.image.Width(), b.x + b.w); ++x) {
      const Pixel p = s.image.At(x, y);
      ch[0].push_back(p.r), ch[1].push_back(p.g), ch[2].push_back(p.b);
    }
  if (ch[0].empty()) return 0;
  int median[3];
  for (int c = 0; c < 3; ++c) {
    std::nth_element(ch[c].begin(), ch[c].begin() + ch[c].size() / 2, ch[c].end());
    median[c] = ch[c][ch[c].size() / 2];
  }
  return Share(s.image, b, [&median](Pixel p) {
    return std::abs(p.r - median[0]) + std::abs(p.g - median[1]) + std::abs(p.b - median[2]) > 60;
  });
}

// Glyph strokes inside a text's inked rectangle: pixels far from the box's typical colour.
double Ink(const Shot& s, const Json& text) {
  const Box r = RoundedBox(text["inkedPixels"]);
  std::vector<float> lumas;
  for (int y = std::max(0, r.y); y < std::min(s.image.Height(), r.y + r.h); ++y)
    for (int x = std::max(0, r.x); x < std::min(s.image.Width(), r.x + r.w); ++x) lumas.push_back(s.image.At(x, y).Luma());
  if (lumas.empty()) return 0;
  std::nth_element(lumas.begin(), lumas.begin() + lumas.size() / 2, lumas.end());
  const float median = lumas[lumas.size() / 2];
  return Share(s.image, r, [median](Pixel p) { return std::abs(p.Luma() - median) > 60.0f; });
}

// Screen-space texts keep inside their element (no overflow out of a panel), and buttons that can be
// pressed do not overlap one another.
void ExpectLegible(const Shot& s) {
  for (const Json& t : s.meta["texts"]) {
    if (t.contains("worldSpace")) continue;
    const Json& in = t["inkedPixels"];
    const Json& box = t["pixels"];
    const double tol = 2.0;
    EXPECT_LE(in[2].get<double>(), box[2].get<double>() + tol) << s.name << ": \"" << t["text"] << "\" is wider than " << t["path"];
    EXPECT_LE(in[3].get<double>(), box[3].get<double>() + tol) << s.name << ": \"" << t["text"] << "\" is taller than " << t["path"];
  }
  std::vector<Box> pressable;
  std::vector<std::string> names;
  for (const Json& b : s.meta["buttons"])
    if (b.value("onTop", false) && b.value("interactable", false)) {
      pressable.push_back(RoundedBox(b["pixels"]));
      names.push_back(b["path"]);
    }
  for (std::size_t i = 0; i < pressable.size(); ++i)
    for (std::size_t j = i + 1; j < pressable.size(); ++j) {
      const Box a = pressable[i], b = pressable[j];
      const int ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
      const int oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      EXPECT_FALSE(ox > 2 && oy > 2) << s.name << ": " << names[i] << " overlaps " << names[j];
    }
}

class ScriptedPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // One probe: a window must open here, on a display or offscreen.
    std::string why;
    if (!OpenProbeWindow(&why)) GTEST_SKIP() << "no display and no offscreen driver: " << why;
    shots = FreshShotDir();
  }

  // Plays `script` (a file, or lines written to one) in the game or the test scene.
  int Play(const std::string& scriptFile, bool testScene) {
    PlayOptions o;
    o.scriptFile = scriptFile;
    o.screenshotDir = shots.string();
    o.dataDir = data.path().string();
    o.seed = 3;
    o.audio = true;  // silent when there is no device: the run must not care
    o.testScene = testScene;
    o.hidden = false;
    return RunPlay(o);
  }
  std::string WriteScript(const std::string& text) {
    const fs::path p = data.path() / "script.play";
    std::ofstream(p) << text;
    return p.string();
  }
  Shot Load(const std::string& name) const { return LoadShot(shots, name); }

  fs::path shots;
  test::TempDir data;
};

TEST_F(ScriptedPlay, TestSceneDrawsAndTakesClicksAndTheJoystick) {
  const std::string script =
      "wait 0.5\nscreenshot before\nclick TestScreen.startBtn\nwait-until-text Dancing\nwait 0.6\nscreenshot dancing\n"
      "joystick 0 1 for 0.8\nwait 0.2\nscreenshot walked\n";
  ASSERT_EQ(Play(WriteScript(script), true), 0);
  const Shot before = Load("before"), dancing = Load("dancing"), walked = Load("walked");
  for (const Shot* s : {&before, &dancing, &walked}) {
    ExpectNotBlank(*s);
    ExpectLegible(*s);
  }
  // The start button is drawn where its rectangle is: pink inside, not pink just above it.
  const Json* start = before.Button("TestScreen/StartButton");
  ASSERT_NE(start, nullptr);
  const Box r = RoundedBox((*start)["pixels"]);
  EXPECT_GT(Share(before.image, Inset(r, 0.12f), Pink), 0.6);
  EXPECT_LT(Share(before.image, {r.x, r.y - 30, r.w, 20}, Pink), 0.05);
  // The world-space name label floats above the walking rival's head and is readable.
  const auto noor = before.Texts("Noor");
  ASSERT_EQ(noor.size(), 1u);
  EXPECT_TRUE(noor[0].contains("worldSpace"));
  EXPECT_GT(Ink(before, noor[0]), 0.08);
  // The masked strip shows its first two cards and clips the third, which lies past its right edge.
  auto near = [](Pixel p, int r, int g, int b) { return std::abs(p.r - r) < 18 && std::abs(p.g - g) < 18 && std::abs(p.b - b) < 18; };
  const int stripY = static_cast<int>(std::lround((1920 - 960 + 430) / 2.0));  // canvas 1390 at half scale
  EXPECT_GT(Share(before.image, {390, stripY - 20, 50, 40}, [&](Pixel p) { return near(p, 0xFF, 0xD3, 0xB8); }), 0.8)
      << "the second card is missing from the strip";
  EXPECT_LT(Share(before.image, {477, stripY - 20, 35, 40}, [&](Pixel p) { return near(p, 0xC9, 0xB6, 0xEC); }), 0.02)
      << "the third card shows outside its mask";
  // The click reached the game: the status text changed.
  EXPECT_EQ(before.Texts("Dancing").size(), 0u);
  ASSERT_EQ(dancing.Texts("Dancing! x1").size(), 1u);
  // The joystick drag walked the player forward, away from the camera.
  const double z0 = dancing.meta["player"]["position"][2], z1 = walked.meta["player"]["position"][2];
  EXPECT_GT(z1 - z0, 1.5) << "the player did not walk";
}

TEST_F(ScriptedPlay, FirstLevelFromBootToTheEndScreen) {
  const int code = Play(std::string(VESK_SOURCE_DIR) + "/tests/app/game/first_level.play", false);
  ASSERT_EQ(code, 0) << "the script failed; its screenshots so far are in " << shots;

  const std::pair<const char*, const char*> screens[] = {
      {"02_start", "CanvasStart"},       {"03_roulette", "CanvasStart"},  {"04_shop", "CanvasGameplay"},
      {"05_item", "CanvasGameplay"},     {"06_cabin", "CanvasCabin"},     {"07_rating", "CanvasRatePerformance"},
      {"09_curtain", "CanvasCurtain"},   {"10_leaderboard", "CanvasLeaderBoard"}, {"11_end", "CanvasEnd"},
      {"12_start_again", "CanvasStart"}};
  std::vector<Shot> all;
  for (const char* n : {"01_welcome", "02_start", "03_roulette", "04_shop", "05_item", "06_cabin", "07_rating",
                        "08_rated", "09_curtain", "10_leaderboard", "10a_card_winner", "10b_card_player", "11_end",
                        "12_start_again"})
    all.push_back(Load(n));
  for (const Shot& s : all) {
    ExpectNotBlank(s);
    ExpectLegible(s);
  }
  auto shot = [&](const std::string& n) -> const Shot& {
    return *std::find_if(all.begin(), all.end(), [&](const Shot& s) { return s.name == n; });
  };
  for (const auto& [name, type] : screens) EXPECT_TRUE(shot(name).ScreenOpen(type)) << name << " should show " << type;

  // Boot: the welcome panel's texts are drawn and inked.
  ASSERT_EQ(shot("01_welcome").Texts("Welcome to the show").size(), 1u);
  EXPECT_GT(Ink(shot("01_welcome"), shot("01_welcome").Texts("Welcome to the show")[0]), 0.05);

  // The start button drawn where its rectangle is.
  const Shot& start = shot("02_start");
  const Json* startBtn = start.Button("CanvasStart/StartButton");
  ASSERT_NE(startBtn, nullptr);
  const Box sr = RoundedBox((*startBtn)["pixels"]);
  EXPECT_GT(Share(start.image, Inset(sr, 0.15f), Pink), 0.5);
  EXPECT_LT(Share(start.image, {sr.x, sr.y + sr.h + 25, sr.w, 15}, Pink), 0.1);
  // Under START lies only floor: the joystick's knob stays hidden with its ring until the level starts.
  const double px = start.image.Width() / 1080.0;
  auto canvasBox = [px](int x, int y, int w, int h) {
    return Box{static_cast<int>(x * px), static_cast<int>(y * px), static_cast<int>(w * px), static_cast<int>(h * px)};
  };
  // (The knob is pure white; the shop floor is a pale pink a few steps below it in green.)
  EXPECT_LT(Share(start.image, canvasBox(500, 1560, 80, 80), [](Pixel p) { return std::min({p.r, p.g, p.b}) >= 252; }), 0.05)
      << "a stray joystick knob under START";
  // The theme badge draws a picture (before the roulette, the die of a theme still to come; then the theme's).
  ExpectPicture(start, canvasBox(265, 260, 120, 120), "the start screen's theme badge");
  ExpectPicture(shot("04_shop"), canvasBox(295, 191, 80, 80), "the shop's theme badge");

  // After the roulette the theme's name is on screen, and stays on the shopping HUD.
  const char* themes[] = {"Modern", "School", "Universe", "Ancient", "Summer", "Sport", "Holiday", "Beach"};
  for (const char* n : {"03_roulette", "04_shop"}) {
    bool found = false;
    for (const char* theme : themes)
      for (const Json& t : shot(n).Texts(theme))
        if (t["text"].get<std::string>() == theme) {
          found = true;
          EXPECT_GT(Ink(shot(n), t), 0.05) << n << ": the theme name " << theme << " is not visible";
        }
    EXPECT_TRUE(found) << n << " shows no theme name";
  }
  // The shop HUD counts down.
  bool timer = false;
  for (const Json& t : shot("04_shop").meta["texts"]) {
    const std::string s = t["text"];
    if (!s.empty() && std::all_of(s.begin(), s.end(), ::isdigit) && std::stoi(s) > 100 && std::stoi(s) <= 150) timer = true;
  }
  EXPECT_TRUE(timer) << "no count-down on the shopping HUD";

  // In the cabin no price tag or name plate of the shop behind is drawn over the player.
  for (const Json& t : shot("06_cabin").meta["texts"])
    EXPECT_FALSE(t.contains("worldSpace")) << "\"" << t["text"] << "\" (" << t["path"] << ") is drawn in the cabin";

  // The shop reads at phone size: no price tag or name plate reaches up into the HUD above the theme badge's
  // bottom, and beside a shelf the nearest items on their stands cover at least 48 x 48 pixels and show a picture.
  for (const char* n : {"04_shop", "05_item"}) {
    SCOPED_TRACE(n);
    const Shot& s = shot(n);
    const Json* theme = s.Drawn("texts", "ThemeBadge/themeTxt");
    ASSERT_NE(theme, nullptr) << "the theme badge is not drawn";
    const Box badge = PixelsOf(*theme);
    const int hudBottom = badge.y + badge.h;
    int worldLabels = 0;
    for (const Json& t : s.meta["texts"]) {
      if (!t.contains("worldSpace")) continue;
      ++worldLabels;
      EXPECT_GE(PixelsOf(t).y, hudBottom) << "\"" << t["text"] << "\" (" << t["path"] << ") is inside the HUD band";
    }
    EXPECT_GT(worldLabels, 0) << "no price tags drawn at all";
    ASSERT_TRUE(s.meta.contains("shelfItems"));
    if (s.name != "05_item") continue;
    Box biggest;
    for (const Json& item : s.meta["shelfItems"]) {
      const Box b = PixelsOf(item);
      if (b.y < hudBottom || b.x < 0 || b.y < 0 || b.x + b.w > s.image.Width() || b.y + b.h > s.image.Height()) continue;
      if (std::min(b.w, b.h) > std::min(biggest.w, biggest.h)) biggest = b;
    }
    EXPECT_GE(biggest.w, 48) << "the largest item on screen is " << biggest.w << " x " << biggest.h << " px";
    EXPECT_GE(biggest.h, 48) << "the largest item on screen is " << biggest.w << " x " << biggest.h << " px";
    if (biggest.w >= 48 && biggest.h >= 48) {
      const Box core{biggest.x + (biggest.w - 48) / 2, biggest.y + (biggest.h - 48) / 2, 48, 48};
      ExpectPicture(s, core, "the middle of the largest item");
    }
  }

  // The curtain's drapes close in from both sides.
  const Shot& curtain = shot("09_curtain");
  auto red = [](Pixel p) { return p.r > 110 && p.g < 70 && p.b < 90; };
  const int w = curtain.image.Width(), h = curtain.image.Height();
  EXPECT_GT(Share(curtain.image, {0, h / 4, w / 10, h / 2}, red), 0.8);
  EXPECT_GT(Share(curtain.image, {w - w / 10, h / 4, w / 10, h / 2}, red), 0.8);

  // The results list the player, and the end screen offers the multiplied reward on its button.
  ASSERT_FALSE(shot("10_leaderboard").Texts("You").empty());
  EXPECT_GT(Ink(shot("10_leaderboard"), shot("10_leaderboard").Texts("You")[0]), 0.05);
  // A row's tap opens the breakdown card: the winner's, then the player's through the button by the hint.
  // Open means drawn over the board: its close button on top, at least three inked item lines, a total,
  // and the card's cream face under the lines.
  auto cream = [](Pixel p) { return p.r > 235 && p.g > 215 && p.b > 200 && p.r >= p.b; };
  for (const char* n : {"10a_card_winner", "10b_card_player"}) {
    SCOPED_TRACE(n);
    const Shot& card = shot(n);
    const Json* close = card.Button("VerdictCard/Breakdown/CloseButton");
    ASSERT_NE(close, nullptr) << "the card's close button is not drawn";
    EXPECT_TRUE((*close)["onTop"].get<bool>());
    int lines = 0;
    for (const Json& t : card.meta["texts"]) {
      const std::string s = t["text"];
      if (s.find(" / 5") != std::string::npos || s.find(" / 10") != std::string::npos) {
        ++lines;
        EXPECT_GT(Ink(card, t), 0.03) << s;
        // The line's item picture, 700 card units left of its score's centre and 60 units square.
        const Box score = RoundedBox(t["pixels"]);
        const float unit = static_cast<float>(score.w) / 200.0f;
        const int side = static_cast<int>(60 * unit * 0.8f);
        const int cx = score.x + score.w / 2 - static_cast<int>(700 * unit), cy = score.y + score.h / 2;
        ExpectPicture(card, {cx - side / 2, cy - side / 2, side, side}, "the picture of the line " + s);
      }
    }
    EXPECT_GE(lines, 3) << "the card lists the worn items with their scores";
    ASSERT_FALSE(card.Texts("Total ").empty());
    EXPECT_GT(Ink(card, card.Texts("Total ")[0]), 0.05);
    const Box total = RoundedBox(card.Texts("Total ")[0]["pixels"]);
    EXPECT_GT(Share(card.image, {total.x - 40, total.y - 30, 30, 20}, cream), 0.5) << "the card's face";
  }
  EXPECT_FALSE(shot("10a_card_winner").Texts(" on ").empty()) << "the card's title names the contestant";
  ASSERT_FALSE(shot("10b_card_player").Texts("You on ").empty()) << "the player's own card";
  const Json* bonus = shot("11_end").Button("BonusButton");
  ASSERT_NE(bonus, nullptr);
  EXPECT_GT(Share(shot("11_end").image, Inset(RoundedBox((*bonus)["pixels"]), 0.2f), Pink), 0.3);
}

// Share of the pixels in `b` whose hue is that of `target` (each channel over the brightest within 0.08 of the
// target's): the same colour lit brighter or darker counts, a neighbouring colour does not.
double Tinted(const Shot& s, Box b, Pixel target) {
  const float tm = std::max({target.r, target.g, target.b});
  return Share(s, b, [&](Pixel p) {
    const float m = std::max({p.r, p.g, p.b});
    if (m < 60.0f) return false;
    return std::abs(p.r / m - target.r / tm) < 0.08f && std::abs(p.g / m - target.g / tm) < 0.08f &&
           std::abs(p.b / m - target.b / tm) < 0.08f;
  });
}

TEST_F(ScriptedPlay, BothSalonsShowTheSeatedPlayerInThePickedColour) {
  const int code = Play(std::string(VESK_SOURCE_DIR) + "/tests/app/game/salons.play", false);
  ASSERT_EQ(code, 0) << "the script failed; its screenshots so far are in " << shots;
  struct Case {
    const char *before, *after, *screen, *heading;
    Pixel colour;
    const char* what;
  };
  const Case cases[] = {
      {"01_hair_salon", "02_hair_pink", "CanvasHairSalon", "Hair colour", {0xE8, 0x5D, 0x9A, 255}, "pink hair"},
      {"03_skin_salon", "04_skin_blue", "CanvasSkinSalon", "Skin tone", {0xB8, 0xE0, 0xF6, 255}, "pale blue skin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    const Shot before = Load(c.before), after = Load(c.after);
    ASSERT_TRUE(after.ScreenOpen(c.screen));
    ExpectNotBlank(after);
    // The view between the top bar and the colour tray, where the seated player is framed.
    const Json* heading = after.Text(c.heading);
    ASSERT_NE(heading, nullptr);
    const int top = after.image.Height() * 16 / 100;
    const Box view{0, top, after.image.Width(), PixelsOf(*heading).y - top};
    ASSERT_GT(view.h, after.image.Height() / 4);
    ExpectPicture(after, view, "the salon");
    const double was = Tinted(before, view, c.colour), now = Tinted(after, view, c.colour);
    EXPECT_LT(was, 0.005) << "the salon shows " << c.what << " before it is picked";
    EXPECT_GT(now, 0.01) << "the seated player's " << c.what << " covers " << now * 100 << " % of the view";
  }
}

}  // namespace
}  // namespace vesk::desktop

namespace vesk::desktop {
namespace {

// Near white, pale tints included: what a flash or an empty backdrop looks like.
bool Whitish(Pixel p) { return std::min({p.r, p.g, p.b}) >= 215; }

// The tallest character drawn in a shot (the walker the stage camera follows): its picture rectangle.
std::optional<Box> TallestFigure(const Shot& s, Json* which = nullptr) {
  std::optional<Box> best;
  for (const Json& f : s.meta["figures"]) {
    if (!f.value("inView", false)) continue;
    const Box b = RoundedBox(f["pixels"]);
    if (!best || b.h > best->h) {
      best = b;
      if (which) *which = f;
    }
  }
  return best;
}

bool Overlap(Box a, Box b) {
  return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > 1 && std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > 1;
}

TEST_F(ScriptedPlay, TheStageShowsTheWalkerLargeAndTheSkipLinesTheRivalsUp) {
  const int code = Play(std::string(VESK_SOURCE_DIR) + "/tests/app/game/stage_show.play", false);
  ASSERT_EQ(code, 0) << "the script failed; its screenshots so far are in " << shots;
  const char* rating[] = {"r1_flight_end", "r1_walk_a", "r1_walk_b", "r1_walk_c", "r1_walk_d", "r1_perform", "r1_to_end",
                          "p1_walk_a",     "p1_walk_b", "r2_first",  "skip_a",    "skip_b"};
  const char* walking[] = {"r1_walk_a", "r1_walk_b", "r1_walk_c", "r1_walk_d", "r1_perform", "p1_walk_a", "p1_walk_b",
                           "skip_a", "skip_b"};
  for (const char* n : rating) {
    SCOPED_TRACE(n);
    const Shot s = Load(n);
    EXPECT_TRUE(s.ScreenOpen("CanvasRatePerformance"));
    ExpectNotBlank(s);
    const int w = s.image.Width(), h = s.image.Height();
    // The stage set fills the view: no frame is mostly a pale empty backdrop (or a flash).
    EXPECT_LE(Share(s.image, {0, 0, w, h}, Whitish), 0.25) << "a quarter of the frame is white";
    // Name plates never run together: at most one walker's plate, and plates apart.
    std::vector<Box> plates;
    for (const Json& t : s.meta["texts"])
      if (t.contains("worldSpace") && t["path"].get<std::string>().find("NamePlate/Name") != std::string::npos)
        plates.push_back(RoundedBox(t["pixels"]));
    EXPECT_LE(plates.size(), 1u) << "the plates of rivals not walking show";
    for (std::size_t i = 0; i < plates.size(); ++i)
      for (std::size_t j = i + 1; j < plates.size(); ++j) EXPECT_FALSE(Overlap(plates[i], plates[j]));
  }
  for (const char* n : walking) {
    SCOPED_TRACE(n);
    const Shot s = Load(n);
    Json walker;
    const std::optional<Box> fig = TallestFigure(s, &walker);
    ASSERT_TRUE(fig.has_value()) << "no character in view";
    const int h = s.image.Height();
    EXPECT_GE(fig->h, h / 5) << walker["name"] << " is drawn " << fig->h << " px tall";
    EXPECT_GE(fig->y, 0) << "the walker's head is cut off";
    EXPECT_LE(fig->y + fig->h, h) << "the walker's feet are below the frame";
    // The figure is really there: its middle is not the bare catwalk or floor colour of a flat frame.
    ExpectPicture(s, {fig->x, fig->y, fig->w, fig->h}, walker["name"].get<std::string>());
  }
  // The player's own walk is the closer shot.
  const auto playerShot = TallestFigure(Load("p1_walk_b")), rivalShot = TallestFigure(Load("r1_walk_c"));
  ASSERT_TRUE(playerShot && rivalShot);
  EXPECT_GT(playerShot->h, rivalShot->h) << "the player's walk is framed no closer than a rival's";

  // After the skip the rivals wait in a line apart, off the catwalk's end, none on another's spot.
  const Shot skipped = Load("skip_b");
  std::vector<std::pair<std::string, Json>> rivals;
  for (const Json& f : skipped.meta["figures"])
    if (f["name"].get<std::string>().rfind("Rival", 0) == 0) rivals.push_back({f["name"], f["position"]});
  ASSERT_EQ(rivals.size(), 5u);
  for (std::size_t i = 0; i < rivals.size(); ++i)
    for (std::size_t j = i + 1; j < rivals.size(); ++j) {
      const double dx = rivals[i].second[0].get<double>() - rivals[j].second[0].get<double>();
      const double dz = rivals[i].second[2].get<double>() - rivals[j].second[2].get<double>();
      EXPECT_GT(std::hypot(dx, dz), 0.6) << rivals[i].first << " and " << rivals[j].first << " stand on one spot";
    }

  // A plain claim: the coins burst out above the card and leave the reward number readable while it counts.
  const Shot end1 = Load("end1"), coins = Load("end1_coins");
  const Json* reward = end1.Drawn("texts", "RewardPanel/rwTxt");
  ASSERT_NE(reward, nullptr);
  EXPECT_LT(Difference(end1, coins, RoundedBox((*reward)["pixels"])), 12.0) << "flying coins cover the reward number";
  // The cover on the way back to the start screen is a sign, not a plain colour.
  const Shot cover = Load("cover");
  ExpectPicture(cover, {cover.image.Width() / 4, cover.image.Height() / 4, cover.image.Width() / 2, cover.image.Height() / 2},
                "the cover between levels");
  ASSERT_FALSE(cover.Texts("NEXT SHOW").empty());
  EXPECT_GT(Ink(cover, cover.Texts("NEXT SHOW")[0]), 0.05);

  // The podium at the end: the three placed stand in front of the hall's wall, above the reward card.
  for (const char* n : {"end1", "end2"}) {
    SCOPED_TRACE(n);
    const Shot end = Load(n);
    EXPECT_TRUE(end.ScreenOpen("CanvasEnd"));
    const std::optional<Box> winner = TallestFigure(end);
    ASSERT_TRUE(winner.has_value());
    EXPECT_GE(winner->h, end.image.Height() / 5);
    // Drawn, not only placed: a wall between the camera and the podium leaves the box plain backdrop
    // (with the name plate over it), so most of it would be one colour.
    EXPECT_GT(ShareOffMedian(end, *winner), 0.15) << "the winner is hidden";
    const Json* claim = end.Button("BonusButton");
    ASSERT_NE(claim, nullptr);
    EXPECT_LT(winner->y + winner->h / 2, RoundedBox((*claim)["pixels"]).y) << "the winner stands behind the reward card";
  }
}

// Step 1 of the tutorial on the first level: a press on the drawn stick, where the hint's ring is, and a drag
// walk the player at once; the bubble goes when the player moves.
TEST_F(ScriptedPlay, TheFirstDragOfTheTutorialMovesThePlayer) {
  const std::string script =
      "speed 4\nwait-until-text Welcome to the show T=90\nclick FirstLoading.PolicyBox\nclick FirstLoading.ConfirmButton\n"
      "wait-until-screen CanvasStart 90\nspeed 1\nwait 0.5\nclick CanvasStart.startBtn\nspeed 3\n"
      "wait-until-screen CanvasGameplay 30\nspeed 1\nscreenshot step1\n"
      "joystick 0 1 for 0.6 at 540 1600\nwait 0.1\nscreenshot dragged\n";
  ASSERT_EQ(Play(WriteScript(script), false), 0);
  const Shot step1 = Load("step1"), dragged = Load("dragged");
  ASSERT_TRUE(step1.ScreenOpen("CanvasTutorial"));
  ASSERT_FALSE(step1.Texts("Drag hand to move").empty()) << "step 1 is not on screen";
  const Json& a = step1.meta["player"]["position"];
  const Json& b = dragged.meta["player"]["position"];
  const double moved = std::hypot(b[0].get<double>() - a[0].get<double>(), b[2].get<double>() - a[2].get<double>());
  EXPECT_GT(moved, 1.0) << "the first drag did not move the player";
  EXPECT_TRUE(dragged.Texts("Drag hand to move").empty()) << "the hint stays after the player moved";
}

}  // namespace
}  // namespace vesk::desktop

namespace vesk::desktop {
namespace {

// The cabin's close-up shows worn pieces bold enough to read at phone size: the white-framed glasses taken
// from the first glasses shelf cover a good patch of the face (thin wire frames were about fifty pixels).
TEST_F(ScriptedPlay, WornGlassesReadInTheCabinCloseUp) {
  const int code = Play(std::string(VESK_SOURCE_DIR) + "/tests/app/game/outfit.play", false);
  ASSERT_EQ(code, 0) << "the script failed; its screenshots so far are in " << shots;
  const Shot cabin = Load("01_cabin");
  ASSERT_TRUE(cabin.ScreenOpen("CanvasCabin"));
  ExpectNotBlank(cabin);
  std::optional<Box> player;
  for (const Json& f : cabin.meta["figures"])
    if (f["name"] == "Player" && f.value("inView", false)) player = RoundedBox(f["pixels"]);
  ASSERT_TRUE(player.has_value()) << "the player is not in the cabin's view";
  ASSERT_GT(player->h, cabin.image.Height() / 3) << "the cabin no longer shows the player close up";
  // The face: a band across the head, clear of the shirt below and of the pale back wall (well under white).
  const int h = player->h, cx = player->x + player->w / 2;
  const Box face{cx - h / 10, player->y + h * 4 / 100, h / 5, h * 12 / 100};
  const double white = Share(cabin, face, [](Pixel p) { return std::min({p.r, p.g, p.b}) >= 235; });
  const double pixels = white * face.w * face.h;
  EXPECT_GT(pixels, 110.0) << "the glasses' frames cover " << pixels << " pixels of the face";
}

}  // namespace
}  // namespace vesk::desktop
