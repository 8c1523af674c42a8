#pragma once
// The desktop game: one window, the engine Application running the game's scenes in it, drawn by
// the scene and UI renderers, heard through the mixer, played with mouse and keyboard (or a script
// feeding the same input). See Play.h for the command-line front door.
//
// Frame: poll the window → scripted input (if any) → route input (GameInput) → Escape → K steps of
// the Application → draw 3D, then the canvases → screenshot when asked → swap → wait for the next
// frame at Application::targetFrameRate (interactive runs only; scripted runs use a fixed step and
// go as fast as the machine allows).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "desktop/AudioOut.h"
#include "desktop/Screenshot.h"
#include "desktop/game/FrameStats.h"
#include "desktop/game/GameInput.h"
#include "desktop/game/IconAtlas.h"
#include "desktop/game/MeshBatcher.h"
#include "desktop/game/SceneRenderer.h"
#include "desktop/game/UIRenderer.h"
#include "engine/core/Application.h"

namespace vesk::desktop {

class ScriptRunner;

/// How to open the game.
struct GameClientOptions {
  WindowOptions window;
  bool audio = true;
  vesk::ApplicationOptions app;
};

/// How to run the frame loop.
struct RunSettings {
  int frames = 0;  ///< stop after this many drawn frames; 0 = until quit (or the script ends)
  int speed = 1;   ///< simulation steps per drawn frame
  /// Step by 1/targetFrameRate regardless of the wall clock (scripts, measurements); otherwise
  /// the real frame time (capped at 0.1 s) is simulated.
  bool fixedStep = false;
  ScriptRunner* script = nullptr;
  std::filesystem::path screenshotDir;  ///< where "screenshot NAME" writes NAME.png and NAME.json
  FrameStats* stats = nullptr;          ///< collects frame timings when set (finishes GL work per frame)
  /// Quit the Application when the loop ends (false keeps it running for more frames: benchmarks).
  bool quitAtEnd = true;
};

/// What a run ended with.
struct RunResult {
  int exitCode = 0;  ///< 0 ok, 1 an error (screenshot not written), 2 the script failed
  int frames = 0;
  std::string error;
};

/// Window + renderers + audio + the Application; see the file comment.
class GameClient {
 public:
  /// Opens the window, the renderers and the sound, and creates the Application; null and the
  /// reason on failure (no display, no GL 3.3).
  static std::unique_ptr<GameClient> Open(const GameClientOptions& options, std::string* error);
  ~GameClient();
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  vesk::Application& app() { return *app_; }
  Window& window() { return *window_; }
  /// True when sound reaches a device (or SDL's dummy driver); false when running silent.
  bool HasSound() const { return audio_ && !audio_->Silent(); }

  /// Runs frames until the window closes, the game quits, the frame limit or the script's end,
  /// then quits the Application (components get their quit call; the game saves) unless told not to.
  RunResult Run(const RunSettings& settings);

  /// Draws the current state of the scenes into the back buffer (no swap); `animDt` advances the
  /// figures' motion.
  void Render(float animDt);
  /// Canvas row under the top HUD of the open screen (0 when it has none): world labels stay below it.
  float HudBandBottom() const;
  nlohmann::ordered_json ShelfItemsJson(const std::function<nlohmann::ordered_json(const RectF&)>& pixels) const;
  /// The pixels of the last Render.
  Screenshot Capture() const;
  /// Writes `dir/name.png` and `dir/name.json` (screens open, texts and buttons drawn, with
  /// canvas and pixel rectangles); false and the reason on failure.
  bool SaveScreenshot(const std::filesystem::path& dir, const std::string& name, std::string* error) const;
  /// What the last Render drew.
  const UiDrawLog& LastDrawLog() const { return log_; }
  const SceneRenderStats& LastSceneStats() const { return scene_.LastStats(); }
  /// The pictures of items and styles (prepared when a screen first shows one).
  const IconAtlas& Icons() const { return icons_; }
  /// The canvas placement of the current window.
  CanvasFit Fit() const;

  /// Escape: the topmost open close/back button, else quitting on the boot scene, else the
  /// settings button. True when the game should end.
  bool Back();

 private:
  /// The cameras drawn over the screens (see vesk::Camera::rect): enabled, not the main one, clearing
  /// only depth.
  static std::vector<const vesk::Camera*> OverlayCameras();
  /// Draws each of them into its part of the canvas.
  void DrawOverlayCameras(const std::vector<const vesk::Camera*>& cameras);
  GameClient() = default;

  // Declaration order is teardown order reversed: the Application goes first (its audio backend
  // uses the mixer; its textures are cached on the GPU), the GL context last.
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer3D> scene3d_;
  std::unique_ptr<MeshBatcher> batcher_;
  std::unique_ptr<Renderer2D> ui_;
  std::unique_ptr<AudioOut> audio_;
  TextureBank textures_;
  SceneRenderer scene_{textures_};
  UIRenderer uiRenderer_{textures_};
  IconAtlas icons_;
  GameInput input_;
  DrawList3D list_;
  DrawList3D blendedList_;  // what the batcher leaves to Renderer3D
  DrawList3D overlayList_;  // one preview camera's view, drawn over the screens
  DrawList3D overlayBlended_;
  UiDrawLog log_;
  double simSeconds_ = 0;
  int frame_ = 0;
  std::unique_ptr<vesk::Application> app_;
};

}  // namespace vesk::desktop
