#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy), and the
// events of one frame gathered into a plain InputFrame, so the game's input layer never sees SDL.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/RenderMath.h"

struct SDL_Window;

namespace vesk::desktop {

/// Keys the game and the developer shortcuts read; physical positions (WASD stays WASD on any
/// layout).
enum class Key : std::uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Up, Down, Left, Right,
  Space, Enter, Escape, Backspace, Tab, LeftShift, RightShift, LeftCtrl, RightCtrl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// Mouse buttons, indexing InputFrame's button arrays.
enum class MouseButton : std::uint8_t { Left, Middle, Right, Count };
inline constexpr std::size_t kMouseButtonCount = static_cast<std::size_t>(MouseButton::Count);

/// Everything that happened since the previous PollEvents, plus the current held state.
struct InputFrame {
  bool quitRequested = false;   ///< window closed or quit requested by the system
  bool resized = false;         ///< size changed this frame
  bool minimised = false;       ///< currently minimised (skip rendering, pause the game)
  bool becameMinimised = false; ///< minimised this frame
  bool becameRestored = false;  ///< restored this frame
  bool focusLost = false, focusGained = false;
  int windowWidth = 0, windowHeight = 0;      ///< window size in window coordinates
  int drawableWidth = 0, drawableHeight = 0;  ///< framebuffer size in pixels (HiDPI aware)

  Vec2f mouse;               ///< pointer position in window coordinates
  bool mouseInside = false;  ///< pointer over the window
  std::array<bool, kMouseButtonCount> mouseHeld{};
  std::array<bool, kMouseButtonCount> mousePressed{};   ///< went down this frame
  std::array<bool, kMouseButtonCount> mouseReleased{};  ///< went up this frame
  Vec2f wheel;  ///< scroll this frame; +y is away from the user

  std::array<bool, kKeyCount> keysHeld{};
  std::vector<Key> keysPressed;   ///< in arrival order, key repeats excluded
  std::vector<Key> keysReleased;

  /// True while `key` is down.
  bool Held(Key key) const { return keysHeld[static_cast<std::size_t>(key)]; }
  /// True when `key` went down this frame.
  bool Pressed(Key key) const;
  /// True while `button` is down.
  bool Held(MouseButton button) const { return mouseHeld[static_cast<std::size_t>(button)]; }
  /// True when `button` went down this frame.
  bool Pressed(MouseButton button) const { return mousePressed[static_cast<std::size_t>(button)]; }
  /// True when `button` went up this frame.
  bool Released(MouseButton button) const { return mouseReleased[static_cast<std::size_t>(button)]; }
};

/// How to open the window.
struct WindowOptions {
  std::string title = "Vesk Runway";
  int width = 540;   ///< portrait by default, the game's phone shape at half size
  int height = 960;
  bool resizable = true;
  bool vsync = false;
  bool hidden = false;  ///< no visible window (screenshots, tests)
  /// Multisampling: 0 off, N samples, -1 automatic (4 on a GPU, off on a software
  /// rasteriser). Falls back to off when the driver refuses.
  int msaaSamples = -1;
  /// When no display works, retry with SDL's offscreen driver (rendering still happens, nothing
  /// is shown). For tests and screenshot runs; a player wants the error instead.
  bool allowOffscreenFallback = false;
};

/// An SDL2 window with a current OpenGL 3.3 core context. One at a time per process.
class Window {
 public:
  /// Opens the window; on failure returns null and says why in `error`.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Reads pending events into the frame state and returns it; call once per frame.
  const InputFrame& PollEvents();
  /// The state gathered by the last PollEvents.
  const InputFrame& Input() const { return input_; }
  /// Presents the back buffer.
  void SwapBuffers();
  /// Turns vsync on or off; false when the driver refused.
  bool SetVsync(bool on);
  /// Changes the title bar text.
  void SetTitle(const std::string& title);

  /// Size in window coordinates (as mouse positions are given).
  int Width() const { return input_.windowWidth; }
  int Height() const { return input_.windowHeight; }
  /// Framebuffer size in pixels.
  int DrawableWidth() const { return input_.drawableWidth; }
  int DrawableHeight() const { return input_.drawableHeight; }
  /// SDL's video driver in use ("x11", "wayland", "offscreen", ...).
  const std::string& VideoDriver() const { return driver_; }
  /// The GL renderer and version strings, for logs.
  const std::string& GlDescription() const { return glDescription_; }

 private:
  Window() = default;
  void RefreshSizes();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  InputFrame input_;
  std::string driver_;
  std::string glDescription_;
};

}  // namespace vesk::desktop
