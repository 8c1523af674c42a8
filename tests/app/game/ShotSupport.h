// What the window tests share: a screenshot with what its frame drew, pixel rectangles and shares, the
// probe window, the per-test screenshot folder and one scripted run of the game.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "desktop/Screenshot.h"
#include "desktop/game/GameClient.h"
#include "desktop/game/PlayScript.h"

namespace vesk::desktop {

// One screenshot with what the frame drew (texts, buttons, open screens).
struct Shot {
  std::string name;
  Screenshot image;
  nlohmann::json meta;

  // Drawn buttons whose path ends with `suffix`, in draw order.
  std::vector<nlohmann::json> Buttons(const std::string& suffix) const;
  // The first drawn button whose path ends with `suffix`.
  const nlohmann::json* Button(const std::string& suffix) const { return Drawn("buttons", suffix); }
  // The first entry of meta[kind] whose path ends with `suffix`.
  const nlohmann::json* Drawn(const char* kind, const std::string& suffix) const;
  // The drawn text that is exactly `exact`.
  const nlohmann::json* Text(const std::string& exact) const;
  // Drawn texts containing `fragment`.
  std::vector<nlohmann::json> Texts(const std::string& fragment) const;
  bool HasText(const std::string& fragment) const;
  bool ScreenOpen(const std::string& type) const;
};

// Loads <dir>/<name>.png and its .json; a missing picture fails the test, a missing .json too when
// `requireMeta`.
Shot LoadShot(const std::filesystem::path& dir, const std::string& name, bool requireMeta = true);

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// A drawn item's [x, y, w, h] in pixels, rounded to the nearest pixel.
Box RoundedBox(const nlohmann::json& r);
// A drawn item's "pixels" rectangle, rounded.
inline Box PixelsOf(const nlohmann::json& item) { return RoundedBox(item["pixels"]); }
// The same, cut towards zero.
Box TruncatedBox(const nlohmann::json& r);

// Share of the pixels inside `b` (clipped to the picture) for which `pred` holds.
template <class Pred>
double Share(const Screenshot& img, Box b, Pred pred) {
  int hits = 0, all = 0;
  for (int y = std::max(0, b.y); y < std::min(img.Height(), b.y + b.h); ++y)
    for (int x = std::max(0, b.x); x < std::min(img.Width(), b.x + b.w); ++x) {
      ++all;
      hits += pred(img.At(x, y)) ? 1 : 0;
    }
  return all ? static_cast<double>(hits) / all : 0.0;
}
template <class Pred>
double Share(const Shot& s, Box b, Pred pred) {
  return Share(s.image, b, pred);
}

// Distinct colours (5 bits a channel) and the luma spread inside `b`: a picture is neither one flat colour
// nor a label on a flat shape.
void ExpectPicture(const Shot& s, Box b, const std::string& what);

// Mean absolute difference per channel of two shots inside `r`.
double Difference(const Shot& a, const Shot& b, Box r);

// Opens the hidden 540x960 probe window (a display or the offscreen driver); false with `why` if none.
bool OpenProbeWindow(std::string* why);

// A hidden client (offscreen if there is no display) on the test scene, its data in `dataDir`; null with
// `why` if no window opens.
std::unique_ptr<GameClient> OpenTestSceneClient(const std::filesystem::path& dataDir, std::string* why);

// Parses `script` into `runner` (a parse error fails the test) and returns run settings that play it.
RunSettings ScriptSettings(std::optional<ScriptRunner>& runner, const std::string& script);

// The start of a run of the game up to the start screen, played fast, then at normal speed.
inline constexpr const char* kOpenStart =
    "speed 4\n"
    "wait-until-screen CanvasStart 90\n"
    "speed 1\n"
    "wait 1.0\n";

// The game's rose pink (buttons, highlights).
inline bool Pink(Pixel p) { return p.r > 200 && p.g < 150 && p.b > 100 && p.r - p.g > 90; }

// `r` shrunk by `share` of its size on every side.
inline Box Inset(Box r, float share) {
  const int dx = static_cast<int>(r.w * share), dy = static_cast<int>(r.h * share);
  return {r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy};
}

// <cwd>/screens/<current test name>, emptied.
std::filesystem::path FreshShotDir();

// Plays `script` (written to <dataDir>/script.play) in the game on seed 3 without sound, screenshots
// into `shots`; the run's exit code.
int PlayGame(const std::filesystem::path& dataDir, const std::filesystem::path& shots, const std::string& script);

}  // namespace vesk::desktop
