#include "desktop/game/PlayScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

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
constexpr float kArrivedMetres = 0.3f;
constexpr int kDragFrames = 6;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Number(const std::string& s, float* out) {
  try {
    std::size_t used = 0;
    *out = std::stof(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

const char* KindName(ScriptCommand::Kind k) {
  switch (k) {
    case ScriptCommand::Kind::Wait: return "wait";
    case ScriptCommand::Kind::Click: return "click";
    case ScriptCommand::Kind::ClickAt: return "click-at";
    case ScriptCommand::Kind::Joystick: return "joystick";
    case ScriptCommand::Kind::WalkTo: return "walk-to";
    case ScriptCommand::Kind::Key: return "key";
    case ScriptCommand::Kind::Screenshot: return "screenshot";
    case ScriptCommand::Kind::WaitUntilScreen: return "wait-until-screen";
    case ScriptCommand::Kind::WaitUntilText: return "wait-until-text";
    case ScriptCommand::Kind::AutoClick: return "auto-click";
    case ScriptCommand::Kind::ResetStats: return "reset-stats";
    case ScriptCommand::Kind::Speed: return "speed";
    case ScriptCommand::Kind::Quit: return "quit";
  }
  return "?";
}

// Engine canvas point (origin lower left) to the script's top-left convention.
vesk::Vector2 TopLeft(vesk::Vector2 p) { return {p.x, CanvasFit::kCanvasHeight - p.y}; }

// The object at a '/'-separated path of names: the first part anywhere in the loaded scenes.
vesk::Transform* FindPath(const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  vesk::Transform* found = nullptr;
  vesk::ForEachGameObject(
      [&](vesk::GameObject* g) {
        if (found || g->name != head) return;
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

}  // namespace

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
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    const std::string verb = Lower(w[0]);
    const std::size_t n = w.size();
    if (verb == "wait") {
      if (n != 2 || !Number(w[1], &c.seconds) || c.seconds < 0) return fail("wait takes one number of seconds, e.g. \"wait 2.5\"");
      c.kind = ScriptCommand::Kind::Wait;
    } else if (verb == "click") {
      if (n < 2 || n > 3) return fail("click takes a button, e.g. \"click CanvasStart.startBtn\", and an optional timeout");
      c.kind = ScriptCommand::Kind::Click;
      c.arg = w[1];
      c.seconds = kDefaultClickTimeout;
      if (n == 3 && (!Number(w[2], &c.seconds) || c.seconds < 0)) return fail("the click timeout must be a number of seconds");
    } else if (verb == "click-at") {
      if (n != 3 || !Number(w[1], &c.x) || !Number(w[2], &c.y))
        return fail("click-at takes a canvas point X Y (1080 x 1920, origin top-left), e.g. \"click-at 540 1600\"");
      c.kind = ScriptCommand::Kind::ClickAt;
    } else if (verb == "joystick") {
      if (n != 5 || !Number(w[1], &c.x) || !Number(w[2], &c.y) || Lower(w[3]) != "for" || !Number(w[4], &c.seconds) ||
          c.seconds < 0)
        return fail("joystick takes a direction and a duration, e.g. \"joystick 0 1 for 2\"");
      c.kind = ScriptCommand::Kind::Joystick;
    } else if (verb == "walk-to") {
      if (n < 2 || n > 3) return fail("walk-to takes an object path and an optional timeout, e.g. \"walk-to Shelf_skirt_0/SteppingStone 20\"");
      c.kind = ScriptCommand::Kind::WalkTo;
      c.arg = w[1];
      c.seconds = kDefaultWalkTimeout;
      if (n == 3 && (!Number(w[2], &c.seconds) || c.seconds < 0)) return fail("the walk-to timeout must be a number of seconds");
    } else if (verb == "key") {
      if ((n != 2 && n != 4) || (n == 4 && (Lower(w[2]) != "for" || !Number(w[3], &c.seconds) || c.seconds < 0)))
        return fail("key takes a key name and an optional hold, e.g. \"key Escape\" or \"key W for 1.5\"");
      c.kind = ScriptCommand::Kind::Key;
      c.arg = w[1];
      c.key = KeyByName(w[1]);
      if (c.key == Key::Unknown) return fail("unknown key \"" + w[1] + "\" (letters, digits, F1-F12, Escape, Enter, Space, arrows, Tab)");
    } else if (verb == "screenshot") {
      if (n != 2) return fail("screenshot takes one name, e.g. \"screenshot start\"");
      if (w[1].find('/') != std::string::npos || w[1].find("..") != std::string::npos)
        return fail("a screenshot name is a plain file name without folders");
      c.kind = ScriptCommand::Kind::Screenshot;
      c.arg = w[1];
    } else if (verb == "wait-until-screen") {
      if (n != 3 || !Number(w[2], &c.seconds) || c.seconds < 0)
        return fail("wait-until-screen takes a screen type and a timeout, e.g. \"wait-until-screen CanvasEnd 60\"");
      c.kind = ScriptCommand::Kind::WaitUntilScreen;
      c.arg = w[1];
    } else if (verb == "wait-until-text") {
      if (n < 2) return fail("wait-until-text takes the text to wait for");
      c.kind = ScriptCommand::Kind::WaitUntilText;
      c.seconds = kDefaultTextTimeout;
      std::size_t last = n;
      if (w[n - 1].rfind("T=", 0) == 0) {
        if (!Number(w[n - 1].substr(2), &c.seconds)) return fail("the timeout of wait-until-text is written T=seconds");
        last = n - 1;
      }
      for (std::size_t i = 1; i < last; ++i) c.arg += (i > 1 ? " " : "") + w[i];
      if (c.arg.empty()) return fail("wait-until-text takes the text to wait for");
    } else if (verb == "auto-click") {
      if (n != 2) return fail("auto-click takes one button, e.g. \"auto-click CanvasTutorial.blackPanel\"");
      c.kind = ScriptCommand::Kind::AutoClick;
      c.arg = w[1];
    } else if (verb == "speed") {
      if (n != 2 || !Number(w[1], &c.x) || c.x < 1 || c.x > 64 || c.x != std::floor(c.x))
        return fail("speed takes a whole number of steps per frame from 1 to 64, e.g. \"speed 4\"");
      c.kind = ScriptCommand::Kind::Speed;
    } else if (verb == "reset-stats") {
      c.kind = ScriptCommand::Kind::ResetStats;
    } else if (verb == "quit") {
      c.kind = ScriptCommand::Kind::Quit;
    } else {
      return fail("unknown command \"" + w[0] +
                  "\" (wait, click, click-at, joystick, walk-to, key, screenshot, wait-until-screen, wait-until-text, auto-click, reset-stats, speed, quit)");
    }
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

void ScriptRunner::Fail(const std::string& why) {
  const ScriptCommand& c = script_.commands[index_];
  error_ = "line " + std::to_string(c.line) + " (" + KindName(c.kind) + (c.arg.empty() ? "" : " " + c.arg) + "): " + why;
  finished_ = true;
}

void ScriptRunner::Next() {
  ++index_;
  phase_ = 0;
  started_ = -1;
  frames_ = 0;
  if (index_ >= script_.commands.size()) finished_ = true;
}

bool ScriptRunner::TakeResetStatsRequest() {
  const bool r = resetStats_;
  resetStats_ = false;
  return r;
}

std::string ScriptRunner::TakeScreenshotRequest() {
  std::string s;
  s.swap(screenshot_);
  return s;
}

bool ScriptRunner::SteerOrigin(vesk::Vector2* topLeft) const {
  const vesk::Vector2 candidates[] = {{540, 1450}, {540, 1250}, {300, 1450}, {780, 1450}, {540, 1700}, {300, 1150}};
  for (vesk::Vector2 tl : candidates)
    if (GameInput::WouldSteer({tl.x, CanvasFit::kCanvasHeight - tl.y})) {
      *topLeft = tl;
      return true;
    }
  return false;
}

void ScriptRunner::PressAt(InputFrame& f, const CanvasFit& fit, vesk::Vector2 p) {
  mouse_ = fit.CanvasToWindow({p.x, p.y});
  f.mouse = mouse_;
  f.mousePressed[0] = true;
  f.mouseHeld[0] = true;
  mouseHeld_ = true;
}

void ScriptRunner::Tick(InputFrame& f, const CanvasFit& fit, double now, const UiDrawLog& drawn) {
  // While a script runs it is the only pointer and keyboard.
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
  if (script_.commands.empty()) finished_ = true;

  auto release = [&] {
    f.mouseReleased[0] = true;
    f.mouseHeld[0] = false;
    mouseHeld_ = false;
  };
  // Standing rules first: an auto-click takes the frame when the script holds no press.
  if (autoPhase_ == 1) {
    release();
    autoPhase_ = 0;
    return;
  }
  const ScriptCommand::Kind running = finished_ ? ScriptCommand::Kind::Quit : script_.commands[index_].kind;
  const bool steering = running == ScriptCommand::Kind::Joystick || running == ScriptCommand::Kind::WalkTo;
  if (!finished_ && (phase_ == 0 || steering))
    for (const std::string& selector : autoClick_)
      if (vesk::Button* b = WidgetFinder::FindButton(selector); b && Pressable(b, nullptr)) {
        if (mouseHeld_) {
          // A finger steering lifts to tap, then puts the stick down again.
          release();
          phase_ = 0;
          return;
        }
        PressAt(f, fit, TopLeft(vesk::ui::CentreOf(b->gameObject())));
        autoPhase_ = 1;
        ++autoClicks_;
        return;
      }
  // Commands that finish without input hand the frame on to the next one.
  for (int guard = 0; guard < 32 && !finished_; ++guard) {
    const ScriptCommand& c = script_.commands[index_];
    if (started_ < 0) started_ = now;
    const double elapsed = now - started_;
    ++frames_;
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        if (elapsed + 1e-9 >= c.seconds) {
          Next();
          continue;
        }
        return;
      case ScriptCommand::Kind::Click: {
        if (phase_ == 0) {
          std::string why;
          vesk::Button* b = WidgetFinder::FindButton(c.arg, &why);
          if (b && Pressable(b, &why)) {
            clicksBefore_ = b->clickCount();
            button_ = b;
            from_ = TopLeft(vesk::ui::CentreOf(b->gameObject()));
            PressAt(f, fit, from_);
            phase_ = 1;
            return;
          }
          if (elapsed > c.seconds) Fail(why + " after " + std::to_string(static_cast<int>(c.seconds)) + " s");
          return;
        }
        if (phase_ == 1) {
          release();
          phase_ = 2;
          return;
        }
        {
          vesk::Button* b = button_.get();
          if (!b || b->clickCount() > clicksBefore_) {
            Next();  // clicked (or the click closed its own screen and the button went with it)
            continue;
          }
          Fail("the press and release reached the canvas but not the button");
          return;
        }
      }
      case ScriptCommand::Kind::ClickAt:
        if (phase_ == 0) {
          PressAt(f, fit, {c.x, c.y});
          phase_ = 1;
          return;
        }
        release();
        Next();
        return;
      case ScriptCommand::Kind::Joystick: {
        if (phase_ == 0) {
          vesk::Joystick* stick = GameInput::ActiveJoystick();
          if (!stick) {
            if (elapsed > 3.0) Fail("no joystick is active (is the shopping screen open?)");
            return;
          }
          // Somewhere on the lower screen with nothing pressable under it.
          if (!SteerOrigin(&from_)) {
            if (elapsed > 3.0) Fail("every place on the lower screen is covered by a button");
            return;
          }
          float radius = 180.0f;
          if (auto* bg = stick->background.get()) radius = std::max(40.0f, bg->CanvasRect().width * 0.5f);
          to_ = {from_.x + c.x * radius * 1.05f, from_.y - c.y * radius * 1.05f};
          PressAt(f, fit, from_);
          started_ = now;
          phase_ = 1;
          return;
        }
        if (phase_ <= kDragFrames) {
          const float t = static_cast<float>(phase_) / kDragFrames;
          mouse_ = fit.CanvasToWindow({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
          f.mouse = mouse_;
          f.mouseHeld[0] = true;
          ++phase_;
          return;
        }
        if (elapsed + 1e-9 >= c.seconds) {
          release();
          Next();
        }
        return;
      }
      case ScriptCommand::Kind::WalkTo: {
        vesk::Transform* target = FindPath(c.arg);
        vesk::Transform* player = Player();
        vesk::Joystick* stick = GameInput::ActiveJoystick();
        const vesk::Camera* cam = vesk::Camera::main();
        if (!target || !player || !stick || !cam) {
          if (elapsed > c.seconds)
            Fail(!target ? "no object at " + c.arg : !player ? "no object is tagged Player" : "no joystick is active");
          if (phase_ > 0) {
            release();
            phase_ = 0;
          }
          return;
        }
        const vesk::Vector3 here = player->position(), goal = target->position();
        vesk::Vector3 flat{goal.x - here.x, 0, goal.z - here.z};
        if (flat.magnitude() < kArrivedMetres) {
          if (phase_ > 0) release();
          Next();
          return;
        }
        if (elapsed > c.seconds) {
          if (phase_ > 0) release();
          Fail("the player stopped " + std::to_string(flat.magnitude()) + " m short of " + c.arg);
          return;
        }
        // Head for the next corner of the walkable way, as seen from the camera.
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
        float radius = 180.0f;
        if (auto* bg = stick->background.get()) radius = std::max(40.0f, bg->CanvasRect().width * 0.5f);
        if (phase_ == 0) {
          if (!SteerOrigin(&from_)) return;
          PressAt(f, fit, from_);
          phase_ = 1;
          return;
        }
        mouse_ = fit.CanvasToWindow({from_.x + input.x * radius, from_.y - input.y * radius});
        f.mouse = mouse_;
        f.mouseHeld[0] = true;
        return;
      }
      case ScriptCommand::Kind::Key: {
        const auto k = static_cast<std::size_t>(c.key);
        if (phase_ == 0) {
          f.keysPressed.push_back(c.key);
          f.keysHeld[k] = true;
          keysHeld_.push_back(c.key);
          phase_ = 1;
          return;
        }
        if (elapsed + 1e-9 >= c.seconds) {
          keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), c.key), keysHeld_.end());
          f.keysHeld[k] = false;
          f.keysReleased.push_back(c.key);
          Next();
        }
        return;
      }
      case ScriptCommand::Kind::Screenshot:
        screenshot_ = c.arg;
        Next();
        return;
      case ScriptCommand::Kind::WaitUntilScreen:
        if (WidgetFinder::IsOpen(c.arg)) {
          Next();
          continue;
        }
        if (elapsed > c.seconds)
          Fail(c.arg + " did not open within " + std::to_string(static_cast<int>(c.seconds)) + " s");
        return;
      case ScriptCommand::Kind::WaitUntilText:
        if (drawn.FindText(c.arg)) {
          Next();
          continue;
        }
        if (elapsed > c.seconds)
          Fail("no text containing \"" + c.arg + "\" was drawn within " + std::to_string(static_cast<int>(c.seconds)) + " s");
        return;
      case ScriptCommand::Kind::AutoClick:
        autoClick_.push_back(c.arg);
        Next();
        continue;
      case ScriptCommand::Kind::ResetStats:
        resetStats_ = true;
        Next();
        continue;
      case ScriptCommand::Kind::Speed:
        speed_ = static_cast<int>(c.x);
        Next();
        continue;
      case ScriptCommand::Kind::Quit:
        finished_ = true;
        return;
    }
  }
}

}  // namespace vesk::desktop
