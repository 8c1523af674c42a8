#include "desktop/game/PlayScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fnmatch.h>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/net/Reachability.h"
#include "desktop/game/GameInput.h"
#include "desktop/game/UIRenderer.h"
#include "desktop/game/WidgetFinder.h"
#include "engine/assets/Camera.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIInput.h"

namespace vesk::desktop {
namespace {

constexpr float kDefaultClickTimeout = 10.0f;
constexpr float kDefaultTextTimeout = 10.0f;
constexpr float kDefaultWalkTimeout = 20.0f;
// Measured on the ground plane only; walk-to counts as arrived below this distance.
constexpr float kArrivedMetres = 0.3f;
// Frames the joystick command spends dragging from the press point to full deflection.
constexpr int kDragFrames = 6;

// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The whole word must be a number: "2.5s" uses 3 of 4 characters and fails. *out may already be
// overwritten when the result is false.
bool Number(const std::string& s, float* out) {
  try {
    std::size_t used = 0;
    *out = std::stof(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Engine canvas point (origin lower left) to the script's top-left convention.
vesk::Vector2 TopLeft(vesk::Vector2 p) { return {p.x, CanvasFit::kCanvasHeight - p.y}; }

// The object at a '/'-separated path of names: the first part anywhere in the loaded scenes.
// The object at `path` ("Shelf_skirt_0/SteppingStone"); the first name may hold '*' wildcards. With `shown`
// set, only an object whose child at that path is showing counts ("PriceCanvas/AdIcon": an ad-priced shelf).
vesk::Transform* FindPath(const std::string& path, const std::string& shown = "") {
  const std::size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  vesk::Transform* found = nullptr;
  vesk::ForEachGameObject(
      [&](vesk::GameObject* g) {
        if (found || fnmatch(head.c_str(), g->name.c_str(), 0) != 0) return;
        if (!shown.empty()) {
          vesk::Transform* mark = g->transform()->Find(shown);
          if (!mark || !mark->gameObject()->activeInHierarchy()) return;
        }
        found = slash == std::string::npos ? g->transform() : g->transform()->Find(path.substr(slash + 1));
      },
      true);
  return found;
}

vesk::Transform* Player() {
  vesk::Transform* found = nullptr;
  vesk::ForEachGameObject(
      [&](vesk::GameObject* g) {
        if (!found && g->CompareTag("Player")) found = g->transform();
      },
      false);
  return found;
}

// Whether a person could press `b` now: shown, interactable and on top at its centre; `why` says
// what stands in the way.
bool Pressable(vesk::Button* b, std::string* why) {
  // The topmost object at the centre may be a child of the button, such as its label, and still
  // counts as the button. When several things are wrong, `why` names only the first: hidden, then
  // not interactable, then covered.
  const vesk::Vector2 centre = vesk::ui::CentreOf(b->gameObject());
  const vesk::GameObject* hit = vesk::UIInput::Get().TopmostAt(centre);
  const bool onTop = hit && (hit == b->gameObject() || hit->transform()->IsChildOf(b->transform()));
  if (b->gameObject()->activeInHierarchy() && b->IsInteractable() && onTop) return true;
  if (why)
    *why = !b->gameObject()->activeInHierarchy() ? "the button " + WidgetFinder::PathOf(b->gameObject()) + " is not shown"
           : !b->IsInteractable()                ? "the button " + WidgetFinder::PathOf(b->gameObject()) + " is not interactable"
                                                 : "the button " + WidgetFinder::PathOf(b->gameObject()) + " is covered by " +
                                                       (hit ? WidgetFinder::PathOf(hit) : std::string("nothing pressable"));
  return false;
}

// The stick's reach in canvas pixels, from its drawn ring.
float StickRadius(const vesk::Joystick& stick) {
  if (auto* bg = stick.background.get()) return std::max(40.0f, bg->CanvasRect().width * 0.5f);
  return 180.0f;
}

// ---- the commands' syntax: one parser a kind, each giving what is wrong or "" ----

using Words = std::vector<std::string>;

std::string ParseWait(const Words& w, ScriptCommand& c) {
  if (w.size() != 2 || !Number(w[1], &c.seconds) || c.seconds < 0)
    return "wait takes one number of seconds, e.g. \"wait 2.5\"";
  return "";
}

std::string ParseClick(const Words& w, ScriptCommand& c) {
  const std::size_t n = w.size();
  if (n < 2 || n > 3) return "click takes a button, e.g. \"click CanvasStart.startBtn\", and an optional timeout";
  c.arg = w[1];
  c.seconds = kDefaultClickTimeout;
  if (n == 3 && (!Number(w[2], &c.seconds) || c.seconds < 0)) return "the click timeout must be a number of seconds";
  return "";
}

std::string ParseClickAt(const Words& w, ScriptCommand& c) {
  if (w.size() != 3 || !Number(w[1], &c.x) || !Number(w[2], &c.y))
    return "click-at takes a canvas point X Y (1080 x 1920, origin top-left), e.g. \"click-at 540 1600\"";
  return "";
}

std::string ParseJoystick(const Words& w, ScriptCommand& c) {
  if ((w.size() != 5 && w.size() != 8) || !Number(w[1], &c.x) || !Number(w[2], &c.y) || Lower(w[3]) != "for" ||
      !Number(w[4], &c.seconds) || c.seconds < 0)
    return "joystick takes a direction and a duration (and optionally the canvas point to press), e.g. "
           "\"joystick 0 1 for 2\" or \"joystick 0 1 for 2 at 540 1600\"";
  if (w.size() == 8) {
    float x = 0, y = 0;
    if (Lower(w[5]) != "at" || !Number(w[6], &x) || !Number(w[7], &y))
      return "the joystick's press point is \"at X Y\" on the 1080 x 1920 canvas, e.g. \"at 540 1600\"";
    c.from = std::pair{x, y};
  }
  return "";
}

std::string ParseWalkTo(const Words& w, ScriptCommand& c) {
  const std::size_t n = w.size();
  if (n == 3 && Lower(w[2]) == "where") return "walk-to PATH where SHOWN needs the child path that must be showing";
  if (n >= 4 && Lower(w[2]) == "where") {
    c.shown = w[3];
    Words rest(w.begin(), w.begin() + 2);
    rest.insert(rest.end(), w.begin() + 4, w.end());
    return ParseWalkTo(rest, c);
  }
  if (n < 2 || n > 3)
    return "walk-to takes an object path, an optional \"where SHOWN\" and an optional timeout, e.g. "
           "\"walk-to Shelf_skirt_0/SteppingStone 20\" or \"walk-to Shelf_*/SteppingStone where PriceCanvas/AdIcon\"";
  c.arg = w[1];
  c.seconds = kDefaultWalkTimeout;
  if (n == 3 && (!Number(w[2], &c.seconds) || c.seconds < 0)) return "the walk-to timeout must be a number of seconds";
  return "";
}

std::string ParseKey(const Words& w, ScriptCommand& c) {
  const std::size_t n = w.size();
  if ((n != 2 && n != 4) || (n == 4 && (Lower(w[2]) != "for" || !Number(w[3], &c.seconds) || c.seconds < 0)))
    return "key takes a key name and an optional hold, e.g. \"key Escape\" or \"key W for 1.5\"";
  c.arg = w[1];
  c.key = PlayScript::KeyByName(w[1]);
  if (c.key == Key::Unknown)
    return "unknown key \"" + w[1] + "\" (letters, digits, F1-F12, Escape, Enter, Space, arrows, Tab)";
  return "";
}

std::string ParseScreenshot(const Words& w, ScriptCommand& c) {
  if (w.size() != 2) return "screenshot takes one name, e.g. \"screenshot start\"";
  if (w[1].find('/') != std::string::npos || w[1].find("..") != std::string::npos)
    return "a screenshot name is a plain file name without folders";
  c.arg = w[1];
  return "";
}

std::string ParseWaitUntilScreen(const Words& w, ScriptCommand& c) {
  if (w.size() != 3 || !Number(w[2], &c.seconds) || c.seconds < 0)
    return "wait-until-screen takes a screen type and a timeout, e.g. \"wait-until-screen CanvasEnd 60\"";
  c.arg = w[1];
  return "";
}

std::string ParseWaitUntilText(const Words& w, ScriptCommand& c) {
  const std::size_t n = w.size();
  if (n < 2) return "wait-until-text takes the text to wait for";
  c.seconds = kDefaultTextTimeout;
  std::size_t last = n;
  if (w[n - 1].rfind("T=", 0) == 0) {
    if (!Number(w[n - 1].substr(2), &c.seconds)) return "the timeout of wait-until-text is written T=seconds";
    last = n - 1;
  }
  for (std::size_t i = 1; i < last; ++i) c.arg += (i > 1 ? " " : "") + w[i];
  if (c.arg.empty()) return "wait-until-text takes the text to wait for";
  return "";
}

std::string ParseAutoClick(const Words& w, ScriptCommand& c) {
  if (w.size() != 2) return "auto-click takes one button, e.g. \"auto-click CanvasTutorial.blackPanel\"";
  c.arg = w[1];
  return "";
}

std::string ParseNetwork(const Words& w, ScriptCommand& c) {
  if (w.size() != 2 || !vesk::Reachability::ParseMode(w[1]))
    return "network takes online, offline or device, e.g. \"network offline\"";
  c.arg = Lower(w[1]);
  return "";
}

std::string ParseSpeed(const Words& w, ScriptCommand& c) {
  if (w.size() != 2 || !Number(w[1], &c.x) || c.x < 1 || c.x > 64 || c.x != std::floor(c.x))
    return "speed takes a whole number of steps per frame from 1 to 64, e.g. \"speed 4\"";
  return "";
}

struct CommandSyntax {
  const char* verb;
  ScriptCommand::Kind kind;
  std::string (*parse)(const Words&, ScriptCommand&);  // null: takes no arguments (and ignores any)
};

// In the order the "unknown command" message lists them.
constexpr CommandSyntax kCommands[] = {
    {"wait", ScriptCommand::Kind::Wait, ParseWait},
    {"click", ScriptCommand::Kind::Click, ParseClick},
    {"click-at", ScriptCommand::Kind::ClickAt, ParseClickAt},
    {"joystick", ScriptCommand::Kind::Joystick, ParseJoystick},
    {"walk-to", ScriptCommand::Kind::WalkTo, ParseWalkTo},
    {"key", ScriptCommand::Kind::Key, ParseKey},
    {"screenshot", ScriptCommand::Kind::Screenshot, ParseScreenshot},
    {"wait-until-screen", ScriptCommand::Kind::WaitUntilScreen, ParseWaitUntilScreen},
    {"wait-until-text", ScriptCommand::Kind::WaitUntilText, ParseWaitUntilText},
    {"auto-click", ScriptCommand::Kind::AutoClick, ParseAutoClick},
    {"reset-stats", ScriptCommand::Kind::ResetStats, nullptr},
    {"speed", ScriptCommand::Kind::Speed, ParseSpeed},
    {"watch-ads", ScriptCommand::Kind::WatchAds, nullptr},
    {"network", ScriptCommand::Kind::Network, ParseNetwork},
    {"quit", ScriptCommand::Kind::Quit, nullptr},
};

const CommandSyntax* SyntaxOf(const std::string& verb) {
  for (const CommandSyntax& k : kCommands)
    if (verb == k.verb) return &k;
  return nullptr;
}

const char* KindName(ScriptCommand::Kind kind) {
  for (const CommandSyntax& k : kCommands)
    if (k.kind == kind) return k.verb;
  return "?";
}

}  // namespace

// Ignores case and returns Key::Unknown for names it does not know. The arithmetic relies on
// letters, digits and function keys each being consecutive in Key: "f5" becomes F1 + 5 - 1. A lone
// "f" is caught earlier as the letter.
Key PlayScript::KeyByName(const std::string& name) {
  const std::string n = Lower(name);
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
  if (n.size() >= 2 && n[0] == 'f') {
    float f = 0;
    if (Number(n.substr(1), &f) && f >= 1 && f <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(f) - 1);
  }
  static const std::pair<const char*, Key> kNames[] = {
      {"escape", Key::Escape}, {"esc", Key::Escape},     {"enter", Key::Enter},   {"return", Key::Enter},
      {"space", Key::Space},   {"up", Key::Up},          {"down", Key::Down},     {"left", Key::Left},
      {"right", Key::Right},   {"tab", Key::Tab},        {"backspace", Key::Backspace},
      {"shift", Key::LeftShift}, {"ctrl", Key::LeftCtrl}};
  for (const auto& [k, key] : kNames)
    if (n == k) return key;
  return Key::Unknown;
}

std::optional<PlayScript> PlayScript::Parse(const std::string& text, std::string* error) {
  PlayScript script;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++lineNo;
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    Words w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const CommandSyntax* syntax = SyntaxOf(Lower(w[0]));
    if (!syntax) {
      std::string verbs;
      for (const CommandSyntax& k : kCommands) verbs += (verbs.empty() ? "" : ", ") + std::string(k.verb);
      return fail("unknown command \"" + w[0] + "\" (" + verbs + ")");
    }
    ScriptCommand c;
    c.line = lineNo;
    c.kind = syntax->kind;
    if (syntax->parse)
      if (const std::string why = syntax->parse(w, c); !why.empty()) return fail(why);
    script.commands.push_back(std::move(c));
  }
  return script;
}

std::optional<PlayScript> PlayScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read the script " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  auto s = Parse(ss.str(), &why);
  if (!s && error) *error = path + ": " + why;
  return s;
}

// Must be called while a command is current, before Next, because the message is built from the
// command at index_.
void ScriptRunner::Fail(const std::string& why) {
  const ScriptCommand& c = script_.commands[index_];
  error_ = "line " + std::to_string(c.line) + " (" + KindName(c.kind) + (c.arg.empty() ? "" : " " + c.arg) + "): " + why;
  finished_ = true;
}

void ScriptRunner::Next() {
  ++index_;
  phase_ = Phase::Start;
  walkTarget_ = {};
  dragFrame_ = 0;
  started_ = -1;
  frames_ = 0;
  if (index_ >= script_.commands.size()) finished_ = true;
}

// Reads and clears the flag together, so one reset-stats command is reported once.
bool ScriptRunner::TakeResetStatsRequest() {
  const bool r = resetStats_;
  resetStats_ = false;
  return r;
}

std::string ScriptRunner::TakeScreenshotRequest() {
  std::string s;
  // The swap leaves screenshot_ empty, so each request is handed out once; an empty result means
  // there is none.
  s.swap(screenshot_);
  return s;
}

// Tries the points in order and takes the first that GameInput would accept for steering, flipping
// y because that check expects engine coordinates. *topLeft is unchanged when none fits.
bool ScriptRunner::SteerOrigin(vesk::Vector2* topLeft) const {
  const vesk::Vector2 candidates[] = {{540, 1450}, {540, 1250}, {300, 1450}, {780, 1450}, {540, 1700}, {300, 1150}};
  for (vesk::Vector2 tl : candidates)
    if (GameInput::WouldSteer({tl.x, CanvasFit::kCanvasHeight - tl.y})) {
      *topLeft = tl;
      return true;
    }
  return false;
}

// Takes a top-left canvas point. mouse_ and mouseHeld_ carry the position and the held button into
// later frames, until Tick's release clears the hold.
void ScriptRunner::PressAt(InputFrame& f, const CanvasFit& fit, vesk::Vector2 p) {
  mouse_ = fit.CanvasToWindow({p.x, p.y});
  f.mouse = mouse_;
  f.mousePressed[0] = true;
  f.mouseHeld[0] = true;
  mouseHeld_ = true;
}

void ScriptRunner::Release(InputFrame& f) {
  f.mouseReleased[0] = true;
  f.mouseHeld[0] = false;
  mouseHeld_ = false;
}

void ScriptRunner::Tick(InputFrame& f, const CanvasFit& fit, double now, const UiDrawLog& drawn) {
  TakeOverInput(f);
  if (script_.commands.empty()) finished_ = true;
  if (RunAutoClicks(f, fit)) return;
  RunCommands(f, fit, now, drawn);
}

// While a script runs it is the only pointer and keyboard.
void ScriptRunner::TakeOverInput(InputFrame& f) const {
  f.mousePressed.fill(false);
  f.mouseReleased.fill(false);
  f.mouseHeld.fill(false);
  f.wheel = {};
  f.keysPressed.clear();
  f.keysReleased.clear();
  f.keysHeld.fill(false);
  f.mouse = mouse_;
  f.mouseInside = true;
  f.mouseHeld[0] = mouseHeld_;
  for (Key k : keysHeld_) f.keysHeld[static_cast<std::size_t>(k)] = true;
}

// Standing rules come first: an auto-click takes the frame when the script holds no press.
bool ScriptRunner::RunAutoClicks(InputFrame& f, const CanvasFit& fit) {
  if (autoPressed_) {
    Release(f);
    autoPressed_ = false;
    return true;
  }
  if (finished_) return false;
  const ScriptCommand::Kind running = script_.commands[index_].kind;
  const bool steering = running == ScriptCommand::Kind::Joystick || running == ScriptCommand::Kind::WalkTo;
  if (phase_ != Phase::Start && !steering) return false;
  for (const std::string& selector : autoClick_)
    if (vesk::Button* b = WidgetFinder::FindButton(selector); b && Pressable(b, nullptr)) {
      if (mouseHeld_) {
        // A finger steering lifts to tap, then puts the stick down again.
        Release(f);
        phase_ = Phase::Start;
        return true;
      }
      PressAt(f, fit, TopLeft(vesk::ui::CentreOf(b->gameObject())));
      autoPressed_ = true;
      ++autoClicks_;
      return true;
    }
  return false;
}

// Commands that finish without input hand the frame on to the next one.
void ScriptRunner::RunCommands(InputFrame& input, const CanvasFit& fit, double now, const UiDrawLog& drawn) {
  using Kind = ScriptCommand::Kind;
  for (int guard = 0; guard < 32 && !finished_; ++guard) {
    const ScriptCommand& c = script_.commands[index_];
    if (started_ < 0) started_ = now;
    Frame f{input, fit, now, now - started_, drawn};
    ++frames_;
    Step step = Step::Hold;
    switch (c.kind) {
      case Kind::Wait: step = RunWait(c, f); break;
      case Kind::Click: step = RunClick(c, f); break;
      case Kind::ClickAt: step = RunClickAt(c, f); break;
      case Kind::Joystick: step = RunJoystick(c, f); break;
      case Kind::WalkTo: step = RunWalkTo(c, f); break;
      case Kind::Key: step = RunKey(c, f); break;
      case Kind::WaitUntilScreen: step = RunWaitUntilScreen(c, f); break;
      case Kind::WaitUntilText: step = RunWaitUntilText(c, f); break;
      case Kind::Screenshot:
      case Kind::AutoClick:
      case Kind::ResetStats:
      case Kind::Speed:
      case Kind::WatchAds:
      case Kind::Network:
      case Kind::Quit: step = RunSetting(c); break;
    }
    if (step == Step::Hold) return;
  }
}

ScriptRunner::Step ScriptRunner::RunWait(const ScriptCommand& c, Frame& f) {
  if (f.elapsed + 1e-9 < c.seconds) return Step::Hold;
  Next();
  return Step::Continue;
}

// Press on the button's centre, release on the next frame, and on the one after see that the button counted it.
ScriptRunner::Step ScriptRunner::RunClick(const ScriptCommand& c, Frame& f) {
  switch (phase_) {
    case Phase::Start: {
      std::string why;
      vesk::Button* b = WidgetFinder::FindButton(c.arg, &why);
      if (b && Pressable(b, &why)) {
        clicksBefore_ = b->clickCount();
        button_ = b;
        from_ = TopLeft(vesk::ui::CentreOf(b->gameObject()));
        PressAt(f.input, f.fit, from_);
        phase_ = Phase::Pressed;
      } else if (f.elapsed > c.seconds) {
        Fail(why + " after " + std::to_string(static_cast<int>(c.seconds)) + " s");
      }
      return Step::Hold;
    }
    case Phase::Pressed:
      Release(f.input);
      phase_ = Phase::Released;
      return Step::Hold;
    default: {
      vesk::Button* b = button_.get();
      if (!b || b->clickCount() > clicksBefore_) {
        Next();  // clicked (or the click closed its own screen and the button went with it)
        return Step::Continue;
      }
      Fail("the press and release reached the canvas but not the button");
      return Step::Hold;
    }
  }
}

ScriptRunner::Step ScriptRunner::RunClickAt(const ScriptCommand& c, Frame& f) {
  if (phase_ == Phase::Start) {
    PressAt(f.input, f.fit, {c.x, c.y});
    phase_ = Phase::Pressed;
    return Step::Hold;
  }
  Release(f.input);
  Next();
  return Step::Hold;
}

// Press somewhere free on the lower screen, drag out over kDragFrames frames, hold until the time is up.
ScriptRunner::Step ScriptRunner::RunJoystick(const ScriptCommand& c, Frame& f) {
  if (phase_ == Phase::Start) {
    vesk::Joystick* stick = GameInput::ActiveJoystick();
    if (!stick) {
      if (f.elapsed > 3.0) Fail("no joystick is active (is the shopping screen open?)");
      return Step::Hold;
    }
    // Where the script says (a person pressing on the drawn stick), or somewhere on the lower screen with
    // nothing pressable under it.
    if (c.from) {
      from_ = {c.from->first, c.from->second};
    } else if (!SteerOrigin(&from_)) {
      if (f.elapsed > 3.0) Fail("every place on the lower screen is covered by a button");
      return Step::Hold;
    }
    const float radius = StickRadius(*stick);
    to_ = {from_.x + c.x * radius * 1.05f, from_.y - c.y * radius * 1.05f};
    PressAt(f.input, f.fit, from_);
    started_ = f.now;
    phase_ = Phase::Dragging;
    dragFrame_ = 1;
    return Step::Hold;
  }
  if (phase_ == Phase::Dragging) {
    if (dragFrame_ <= kDragFrames) {
      const float t = static_cast<float>(dragFrame_) / kDragFrames;
      mouse_ = f.fit.CanvasToWindow({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
      f.input.mouse = mouse_;
      f.input.mouseHeld[0] = true;
      ++dragFrame_;
      return Step::Hold;
    }
    phase_ = Phase::Holding;
  }
  if (f.elapsed + 1e-9 >= c.seconds) {
    Release(f.input);
    Next();
  }
  return Step::Hold;
}

// Steers the stick towards the next corner of the walkable way, as seen from the camera, until the player
// stands on the target.
ScriptRunner::Step ScriptRunner::RunWalkTo(const ScriptCommand& c, Frame& f) {
  // The spot is chosen once: a marker that hides on the way must not send the player elsewhere.
  if (!walkTarget_) walkTarget_ = FindPath(c.arg, c.shown);
  vesk::Transform* target = walkTarget_.get();
  const std::string what = c.shown.empty() ? c.arg : c.arg + " where " + c.shown + " shows";
  vesk::Transform* player = Player();
  vesk::Joystick* stick = GameInput::ActiveJoystick();
  const vesk::Camera* cam = vesk::Camera::main();
  const bool pressed = phase_ != Phase::Start;
  if (!target || !player || !stick || !cam) {
    if (f.elapsed > c.seconds)
      Fail(!target ? "no object at " + what : !player ? "no object is tagged Player" : "no joystick is active");
    if (pressed) {
      Release(f.input);
      phase_ = Phase::Start;
    }
    return Step::Hold;
  }
  const vesk::Vector3 here = player->position(), goal = target->position();
  vesk::Vector3 flat{goal.x - here.x, 0, goal.z - here.z};
  if (flat.magnitude() < kArrivedMetres) {
    if (pressed) Release(f.input);
    Next();
    return Step::Hold;
  }
  if (f.elapsed > c.seconds) {
    if (pressed) Release(f.input);
    Fail("the player stopped " + std::to_string(flat.magnitude()) + " m short of " + what);
    return Step::Hold;
  }
  vesk::NavMeshPath path;
  vesk::Vector3 next = goal;
  if (vesk::NavMesh::CalculatePath(here, goal, vesk::NavMesh::AllAreas, path) && path.corners.size() > 1)
    next = path.corners[1];
  vesk::Vector3 d{next.x - here.x, 0, next.z - here.z};
  if (d.magnitude() < 1e-4f) d = flat;
  d = d.normalized();
  vesk::Vector3 right = cam->transform()->right(), fwd = cam->transform()->forward();
  right.y = fwd.y = 0;
  right = right.normalized();
  fwd = fwd.normalized();
  // Slow down on the last metre so the player stops on the spot.
  const float push = std::clamp(flat.magnitude() / 1.0f, 0.35f, 1.0f);
  const vesk::Vector2 input{vesk::Vector3::Dot(d, right) * push, vesk::Vector3::Dot(d, fwd) * push};
  const float radius = StickRadius(*stick);
  if (!pressed) {
    if (!SteerOrigin(&from_)) return Step::Hold;
    PressAt(f.input, f.fit, from_);
    phase_ = Phase::Pressed;
    return Step::Hold;
  }
  mouse_ = f.fit.CanvasToWindow({from_.x + input.x * radius, from_.y - input.y * radius});
  f.input.mouse = mouse_;
  f.input.mouseHeld[0] = true;
  return Step::Hold;
}

ScriptRunner::Step ScriptRunner::RunKey(const ScriptCommand& c, Frame& f) {
  const auto k = static_cast<std::size_t>(c.key);
  if (phase_ == Phase::Start) {
    f.input.keysPressed.push_back(c.key);
    f.input.keysHeld[k] = true;
    keysHeld_.push_back(c.key);
    phase_ = Phase::Pressed;
    return Step::Hold;
  }
  if (f.elapsed + 1e-9 >= c.seconds) {
    keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), c.key), keysHeld_.end());
    f.input.keysHeld[k] = false;
    f.input.keysReleased.push_back(c.key);
    Next();
  }
  return Step::Hold;
}

ScriptRunner::Step ScriptRunner::RunWaitUntilScreen(const ScriptCommand& c, Frame& f) {
  if (WidgetFinder::IsOpen(c.arg)) {
    Next();
    return Step::Continue;
  }
  if (f.elapsed > c.seconds) Fail(c.arg + " did not open within " + std::to_string(static_cast<int>(c.seconds)) + " s");
  return Step::Hold;
}

ScriptRunner::Step ScriptRunner::RunWaitUntilText(const ScriptCommand& c, Frame& f) {
  if (f.drawn.FindText(c.arg)) {
    Next();
    return Step::Continue;
  }
  if (f.elapsed > c.seconds)
    Fail("no text containing \"" + c.arg + "\" was drawn within " + std::to_string(static_cast<int>(c.seconds)) + " s");
  return Step::Hold;
}

// Commands that only set something for the frames to come. A screenshot belongs to this frame, and quit ends
// the run, so neither hands the frame on.
ScriptRunner::Step ScriptRunner::RunSetting(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::Kind::Screenshot:
      screenshot_ = c.arg;
      Next();
      return Step::Hold;
    case ScriptCommand::Kind::Quit:
      finished_ = true;
      return Step::Hold;
    case ScriptCommand::Kind::AutoClick: autoClick_.push_back(c.arg); break;
    case ScriptCommand::Kind::ResetStats: resetStats_ = true; break;
    case ScriptCommand::Kind::Speed: speed_ = static_cast<int>(c.x); break;
    case ScriptCommand::Kind::WatchAds: WatchRewardedAds(); break;
    case ScriptCommand::Kind::Network:
      if (auto* app = vesk::Application::Current())
        app->Service<vesk::Reachability>().SetMode(*vesk::Reachability::ParseMode(c.arg));
      break;
    default: break;
  }
  Next();
  return Step::Continue;
}

// The player sits through every full-screen ad and closes it once its close button shows: a rewarded ad pays
// through its own reward callback, as it does for a person.
void ScriptRunner::WatchRewardedAds() {
  const std::string close = "AdOverlay.closeBtn";
  if (std::find(autoClick_.begin(), autoClick_.end(), close) == autoClick_.end()) autoClick_.push_back(close);
}

}  // namespace vesk::desktop
