#pragma once
// Scripted play: a text file of commands, one a line, fed to the game as a person's input (mouse
// and keys through the same InputFrame the window produces). '#' starts a comment.
//
//   wait 2.5                         simulated seconds
//   click CanvasStart.startBtn [T]   the named button (see WidgetFinder), once it can be pressed
//                                    (waits up to T seconds, 10 by default)
//   click-at X Y                     a canvas point: 1080 x 1920, origin top-left, y down (as in the
//                                    screenshots)
//   joystick X Y for S               a drag on the lower screen pushing the stick to (X, Y), y up,
//                                    held S seconds
//   walk-to PATH [T]                 drags the joystick towards the object at PATH ("Shelf_skirt_0/
//                                    SteppingStone"), along the walkable way, like a person heading
//                                    for a spot they can see, until the player (the object tagged
//                                    "Player") stands on it (T seconds at most, 20 by default)
//   walk-to PATH where SHOWN [T]     the same to the first object matching PATH (its first name may
//                                    hold '*') whose child SHOWN is showing: "walk-to Shelf_*/
//                                    SteppingStone where PriceCanvas/AdIcon" heads for an ad shelf
//   key NAME [for S]                 a key press (Escape, Enter, Space, W, Up, F1, ...)
//   screenshot NAME                  NAME.png (and NAME.json: what was drawn where) in the
//                                    screenshot folder
//   wait-until-screen TYPE T         until a component of that type is open (a Canvas... screen)
//   wait-until-text TEXT... [T=s]    until a drawn text contains TEXT (10 s unless "T=s" ends it)
//   auto-click SELECTOR                  from now on, click that button whenever it can be pressed and
//                                    the script holds no press (a tutorial's "tap to go on" panel)
//   reset-stats                      frame timings (--stats) count from here
//   speed K                          from now on K simulation steps per drawn frame (waiting out a
//                                    count-down without drawing every step)
//   watch-ads                        from now on the player sits through every full-screen ad and
//                                    closes it once its close button shows (a rewarded ad pays)
//   network online|offline|device    the device's connection from now on (device: the real answer)
//   quit                             ends the run
// The run ends after the last command; a command that cannot be done fails the run with the line
// number and the reason.

#include <optional>
#include <string>
#include <vector>

#include "desktop/CanvasFit.h"
#include "desktop/Window.h"
#include "engine/ui/Button.h"

namespace vesk::desktop {

struct UiDrawLog;

/// One parsed line.
struct ScriptCommand {
  enum class Kind {
    Wait, Click, ClickAt, Joystick, WalkTo, Key, Screenshot, WaitUntilScreen, WaitUntilText, AutoClick, ResetStats, Speed, Quit, WatchAds, Network
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string arg;         ///< button selector, key name, screenshot name, screen type, text
  std::string shown;       ///< walk-to: the child path that must be showing on the chosen object
  float x = 0, y = 0;      ///< click-at point, joystick direction
  float seconds = 0;       ///< wait, hold or timeout
  Key key = Key::Unknown;
  /// A joystick drag that starts at this canvas point (origin top-left) rather than on free lower screen.
  std::optional<std::pair<float, float>> from;
};

/// A parsed script.
struct PlayScript {
  std::vector<ScriptCommand> commands;
  /// Parses script text; nothing and "line N: what is wrong" in `error` on the first bad line.
  static std::optional<PlayScript> Parse(const std::string& text, std::string* error);
  /// Reads and parses a file.
  static std::optional<PlayScript> Load(const std::string& path, std::string* error);
  /// A key by its script name (case-insensitive); Unknown when there is none.
  static Key KeyByName(const std::string& name);
};

/// Plays a script frame by frame; see the file comment.
class ScriptRunner {
 public:
  explicit ScriptRunner(PlayScript script) : script_(std::move(script)) {}

  /// Advances the script at simulated time `now` and writes this frame's scripted input into
  /// `frame` (the person's own mouse and keys are replaced while a script runs). `lastDrawn` is
  /// what the previous frame drew.
  void Tick(InputFrame& frame, const CanvasFit& fit, double now, const UiDrawLog& lastDrawn);

  bool Finished() const { return finished_; }
  bool Failed() const { return !error_.empty(); }
  /// "line N (command): reason" of a failure.
  const std::string& Error() const { return error_; }
  /// A screenshot the current frame should leave, or "" (cleared by the call).
  std::string TakeScreenshotRequest();
  /// True once when a reset-stats command ran (cleared by the call).
  bool TakeResetStatsRequest();
  /// Steps per drawn frame a speed command asked for; 0 when none did.
  int Speed() const { return speed_; }
  /// Clicks done by auto-click rules so far.
  int AutoClicks() const { return autoClicks_; }
  /// Index of the command running (for progress messages).
  std::size_t Position() const { return index_; }

 private:
  /// Where the running command stands; a command starts at Start.
  enum class Phase {
    Start,     ///< nothing done yet (a click looks for its button, a drag for a free place)
    Pressed,   ///< the press (or key) went down this or an earlier frame
    Released,  ///< a click's release went out; the next frame checks that it reached the button
    Dragging,  ///< a joystick drag moving the finger out over kDragFrames frames
    Holding,   ///< a joystick drag held out until its time is up
  };
  /// What a command handler did with the frame.
  enum class Step {
    Hold,      ///< the frame's input is set: wait for the next frame
    Continue,  ///< the command finished without input: the next one may use this frame
  };
  /// One frame as the handlers see it.
  struct Frame {
    InputFrame& input;
    const CanvasFit& fit;
    double now;
    double elapsed;  // simulated seconds since the command began
    const UiDrawLog& drawn;
  };

  void Fail(const std::string& why);
  void WatchRewardedAds();
  void Next();
  void PressAt(InputFrame& frame, const CanvasFit& fit, vesk::Vector2 canvasTopLeft);
  void Release(InputFrame& frame);
  /// Finds a place on the lower screen where a press steers; false when none is free.
  bool SteerOrigin(vesk::Vector2* topLeft) const;

  // Tick's phases, in order.
  void TakeOverInput(InputFrame& frame) const;
  /// True when a standing auto-click rule took the frame.
  bool RunAutoClicks(InputFrame& frame, const CanvasFit& fit);
  void RunCommands(InputFrame& frame, const CanvasFit& fit, double now, const UiDrawLog& drawn);

  // One handler per command kind.
  Step RunWait(const ScriptCommand& c, Frame& f);
  Step RunClick(const ScriptCommand& c, Frame& f);
  Step RunClickAt(const ScriptCommand& c, Frame& f);
  Step RunJoystick(const ScriptCommand& c, Frame& f);
  Step RunWalkTo(const ScriptCommand& c, Frame& f);
  Step RunKey(const ScriptCommand& c, Frame& f);
  Step RunWaitUntilScreen(const ScriptCommand& c, Frame& f);
  Step RunWaitUntilText(const ScriptCommand& c, Frame& f);
  Step RunSetting(const ScriptCommand& c);

  PlayScript script_;
  std::size_t index_ = 0;
  Phase phase_ = Phase::Start;
  int dragFrame_ = 0;    // the joystick drag's frame, 1 to kDragFrames
  double started_ = -1;  // simulated time the current command began
  int frames_ = 0;       // frames the current command has run
  bool finished_ = false;
  std::string error_;
  std::string screenshot_;
  // Scripted pointer state kept across frames.
  Vec2f mouse_{-10.0f, -10.0f};
  bool mouseHeld_ = false;
  std::vector<Key> keysHeld_;
  // Per-command working values.
  vesk::Vector2 from_, to_;
  int clicksBefore_ = 0;
  bool resetStats_ = false;
  int speed_ = 0;
  std::vector<std::string> autoClick_;  // button selectors clicked whenever possible
  bool autoPressed_ = false;            // an auto-click pressed last frame: release in this one
  int autoClicks_ = 0;
  vesk::Ref<vesk::Button> button_;
  vesk::Ref<vesk::Transform> walkTarget_;  // the spot a walk-to chose when it began
};

}  // namespace vesk::desktop
