// Events reach the game as one InputFrame per PollEvents; synthetic SDL events stand in for a
// person at the keyboard and mouse.

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/Window.h"

namespace vesk::desktop {
namespace {

// Gives each test its own window, so held keys and the minimised flag cannot leak from one test
// into the next. The helpers just queue events; nothing changes in the input until PollEvents
// runs.
class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.msaaSamples = 0;
    o.allowOffscreenFallback = true;
    std::string why;
    window_ = Window::Open(o, &why);
    if (!window_) GTEST_SKIP() << "no display: " << why;
    window_->PollEvents();  // drain the window's own start-up events
  }

  void Key(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // The scancode alone is filled in, so the lookup has to go by key position and not by the
    // layout-dependent keycode.
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  void Button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void WindowEvent(Uint8 event) {
    // Zeroing leaves the window id at 0, so these tests rely on PollEvents accepting window events
    // that name no particular window.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Window> window_;
};

TEST_F(WindowInput, KeysArePressedOnceHeldUntilReleasedAndRepeatsIgnored) {
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_W, true, true);  // auto-repeat
  Key(SDL_SCANCODE_LEFT, true);
  const InputFrame& in = window_->PollEvents();
  EXPECT_TRUE(in.Pressed(Key::W));
  EXPECT_TRUE(in.Held(Key::W));
  EXPECT_TRUE(in.Held(Key::Left));
  // W and Left make two; the auto-repeat of W must not add a third.
  EXPECT_EQ(in.keysPressed.size(), 2u);

  window_->PollEvents();
  EXPECT_FALSE(window_->Input().Pressed(Key::W)) << "a press lasts one frame";
  // Held is carried from frame to frame without new events, unlike Pressed, which is rebuilt by
  // each poll.
  EXPECT_TRUE(window_->Input().Held(Key::W));

  Key(SDL_SCANCODE_W, false);
  Key(SDL_SCANCODE_0, true);
  window_->PollEvents();
  EXPECT_FALSE(window_->Input().Held(Key::W));
  EXPECT_EQ(window_->Input().keysReleased.size(), 1u);
  EXPECT_TRUE(window_->Input().Pressed(Key::Num0)) << "0 sits after 9 in SDL's order";
}

TEST_F(WindowInput, MouseButtonsAndWheelArriveWithPosition) {
  Button(SDL_BUTTON_LEFT, true, 120, 340);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The integer y stays 0, so the expected -2 can only come from the precise value.
  wheel.wheel.preciseY = -2.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&wheel);
  const InputFrame& in = window_->PollEvents();
  EXPECT_TRUE(in.Pressed(MouseButton::Left));
  EXPECT_TRUE(in.Held(MouseButton::Left));
  EXPECT_FLOAT_EQ(in.mouse.x, 120.0f);
  EXPECT_FLOAT_EQ(in.mouse.y, 340.0f);
  EXPECT_FLOAT_EQ(in.wheel.y, -2.0f);

  // A click within one frame: down and up both seen, nothing held afterwards.
  Button(SDL_BUTTON_LEFT, false, 121, 341);
  Button(SDL_BUTTON_RIGHT, true, 121, 341);
  Button(SDL_BUTTON_RIGHT, false, 121, 341);
  window_->PollEvents();
  EXPECT_TRUE(window_->Input().Released(MouseButton::Left));
  EXPECT_TRUE(window_->Input().Pressed(MouseButton::Right));
  // Press and release fall in the same poll. Comparing the held state at the start and end of the
  // frame would miss the click, so both have to be recorded as events.
  EXPECT_TRUE(window_->Input().Released(MouseButton::Right));
  EXPECT_FALSE(window_->Input().Held(MouseButton::Right));
  EXPECT_FLOAT_EQ(window_->Input().wheel.y, 0.0f) << "wheel is per frame";
}

TEST_F(WindowInput, MinimiseRestoreFocusAndQuit) {
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  window_->PollEvents();
  // minimised is a lasting state, while becameMinimised marks the one frame in which it changed;
  // the second poll tells them apart.
  EXPECT_TRUE(window_->Input().minimised);
  EXPECT_TRUE(window_->Input().becameMinimised);
  window_->PollEvents();
  EXPECT_TRUE(window_->Input().minimised);
  EXPECT_FALSE(window_->Input().becameMinimised);

  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  window_->PollEvents();
  EXPECT_FALSE(window_->Input().minimised);
  EXPECT_TRUE(window_->Input().becameRestored);

  // Keys let go while another window has focus must not stay held.
  Key(SDL_SCANCODE_D, true);
  window_->PollEvents();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  window_->PollEvents();
  EXPECT_TRUE(window_->Input().focusLost);
  // No key-up was queued, so losing focus must itself clear the held keys.
  EXPECT_FALSE(window_->Input().Held(Key::D));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(window_->PollEvents().quitRequested);
  // A quit request lasts one poll, so a caller has to act on the frame that reports it.
  EXPECT_FALSE(window_->PollEvents().quitRequested);
}

TEST_F(WindowInput, ReportsItsSizesDriverAndContext) {
  const InputFrame& in = window_->PollEvents();
  // SetUp gives no size, so these are the defaults of WindowOptions.
  EXPECT_EQ(in.windowWidth, 540);
  EXPECT_EQ(in.windowHeight, 960);
  // On high-DPI displays the drawable has more pixels than the window has points, so equality is
  // not required.
  EXPECT_GE(in.drawableWidth, in.windowWidth);
  EXPECT_FALSE(window_->VideoDriver().empty());
  EXPECT_FALSE(window_->GlDescription().empty());
  // epoxy reports the version as 10 * major + minor, so 3.3 is 33. It asks the current context,
  // which Window::Open must have made current.
  EXPECT_GE(epoxy_gl_version(), 33) << "the context must be OpenGL 3.3 or newer";
}

}  // namespace
}  // namespace vesk::desktop
