/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into one input
 * state per frame. Open runs TryCreate on the current video driver and, if allowed, once more on
 * the offscreen one; TryCreate itself steps down from multisampling to none. PollEvents then
 * clears the per-frame fields of input_, applies the queued events through FromScancode and
 * ButtonIndex, and refreshes the sizes. Held keys, held buttons, the pointer and the minimised
 * flag carry over from call to call.
 */
#include "desktop/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace vesk::desktop {
namespace {

// Letters, digits 1 to 9 and function keys are mapped by offset, so those runs in Key must stay
// contiguous and in SDL's order: SDL_SCANCODE_C is two past A and gives Key::C.
Key FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  }
  // SDL orders the digit row 1..9 then 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  }
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    default: return Key::Unknown;
  }
}

// Returns -1 for other buttons, such as the side ones; callers must test for it before indexing
// the button arrays.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
    case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
    default: return -1;
  }
}

// SDL reads these attributes when the window and context are created, so they must be set before
// each attempt. Zero samples also undoes the request left by an earlier pass.
void SetContextAttributes(int msaaSamples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);
}

// One attempt on the current video driver: window, context, GL 3.3 check.
bool TryCreate(const WindowOptions& o, SDL_Window** outWindow, SDL_GLContext* outContext, std::string* why) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  const int w = std::max(1, o.width), h = std::max(1, o.height);
  const bool automatic = o.msaaSamples < 0;
  // Automatic tries 4 then 0, and a request for 8 tries 8 then 0. A request for 0 ends in the
  // first pass, since failing without multisampling returns at once.
  for (int samples : {automatic ? 4 : o.msaaSamples, 0}) {
    SetContextAttributes(samples);
    SDL_Window* window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
      *why = std::string("SDL_CreateWindow failed: ") + SDL_GetError();
      if (samples == 0) return false;
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      *why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
      SDL_DestroyWindow(window);
      if (samples == 0) return false;
      continue;
    }
    // The renderer and version queries below need a current context.
    SDL_GL_MakeCurrent(window, context);
    // Software rasterisers pay for every sample; there multisampling halves the frame rate.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    // Only the automatic choice is dropped here; an explicit sample count is kept even on a
    // software rasteriser. The window goes too, because its sample count is fixed at creation.
    if (automatic && samples > 0 &&
        (name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("SwiftShader") != std::string::npos)) {
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      continue;
    }
    // epoxy gives ten times the major version plus the minor, so 3.2 reads as 32 and is refused.
    if (epoxy_gl_version() < 33) {
      *why = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 33 is needed";
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      return false;
    }
    *outWindow = window;
    *outContext = context;
    return true;
  }
  return false;
}

}  // namespace

bool InputFrame::Pressed(Key key) const {
  return std::find(keysPressed.begin(), keysPressed.end(), key) != keysPressed.end();
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  std::string why;
  std::unique_ptr<Window> self(new Window());
  SDL_GLContext context = nullptr;

  // Each failed attempt leaves the reason in why and its own subsystem init undone, so it can run
  // again on another driver.
  auto attempt = [&]() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      why = std::string("SDL video init failed: ") + SDL_GetError();
      return false;
    }
    if (TryCreate(options, &self->window_, &context, &why)) return true;
    // SDL counts inits and picks the driver at the first one; without this the second attempt
    // would stay on the old driver.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  };

  bool ok = attempt();
  if (!ok && options.allowOffscreenFallback) {
    // The driver may be chosen by hint or by environment; if it is offscreen already, a retry
    // would only repeat the failure.
    const char* current = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* env = SDL_getenv("SDL_VIDEODRIVER");
    const bool alreadyOffscreen = (current && std::string(current) == "offscreen") ||
                                  (env && std::string(env) == "offscreen");
    if (!alreadyOffscreen) {
      // The second attempt overwrites why, so the first reason is saved and both are reported
      // together.
      const std::string first = why;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      ok = attempt();
      if (!ok) why = first + "; offscreen fallback: " + why;
    }
  }
  if (!ok) {
    if (error) *error = why + " (is DISPLAY set? try xvfb-run, or SDL_VIDEODRIVER=offscreen)";
    return nullptr;
  }
  self->context_ = context;
  self->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
  self->glDescription_ = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + " / " +
                         reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // The result is ignored: a driver that refuses the vsync setting does not make Open fail.
  self->SetVsync(options.vsync);
  // Fills the sizes now, so Width and DrawableWidth are usable before the first PollEvents.
  self->RefreshSizes();
  int mx = 0, my = 0;
  // PollEvents moves the pointer only on mouse events, so it needs a starting position.
  SDL_GetMouseState(&mx, &my);
  self->input_.mouse = {static_cast<float>(mx), static_cast<float>(my)};
  return self;
}

// Teardown runs in reverse order of creation: context, window, then the video subsystem.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The two sizes differ on HiDPI displays: at scale 2, a 540 x 960 window has a 1080 x 1920
// drawable.
void Window::RefreshSizes() {
  SDL_GetWindowSize(window_, &input_.windowWidth, &input_.windowHeight);
  SDL_GL_GetDrawableSize(window_, &input_.drawableWidth, &input_.drawableHeight);
}

// Returns a reference to input_, so the next call overwrites what the caller sees. A key tapped
// and let go between two calls shows up as both pressed and released, yet not held.
const InputFrame& Window::PollEvents() {
  InputFrame& in = input_;
  in.quitRequested = false;
  in.resized = in.becameMinimised = in.becameRestored = in.focusLost = in.focusGained = false;
  in.mousePressed.fill(false);
  in.mouseReleased.fill(false);
  in.wheel = {};
  in.keysPressed.clear();
  in.keysReleased.clear();

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: in.quitRequested = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: in.quitRequested = true; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: in.resized = true; break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // The edge flag is set only on a real change, so a repeated event does not report
            // minimising twice.
            if (!in.minimised) in.becameMinimised = true;
            in.minimised = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            // Showing or maximising also ends the minimised state; a window shown for the first
            // time was not minimised and reports no restore.
            if (in.minimised) in.becameRestored = true;
            in.minimised = false;
            break;
          case SDL_WINDOWEVENT_ENTER: in.mouseInside = true; break;
          case SDL_WINDOWEVENT_LEAVE: in.mouseInside = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: in.focusGained = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            in.focusLost = true;
            // Keys released while another window has focus never arrive; drop them now.
            in.keysHeld.fill(false);
            // No release is recorded for what is dropped here, so code waiting for one must also
            // watch focusLost.
            in.mouseHeld.fill(false);
            break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        in.mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        in.mouseInside = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int b = ButtonIndex(e.button.button);
        in.mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        // The pointer has already moved, so even an unmapped button updates the position.
        if (b < 0) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        in.mouseHeld[b] = down;
        (down ? in.mousePressed : in.mouseReleased)[b] = true;
        break;
      }
      case SDL_MOUSEWHEEL: {
        // Flipped (natural) scrolling arrives with reversed signs; turning it back gives one
        // meaning to +y. Events add up, so steps of 1 and 0.5 give 1.5.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        in.wheel.x += flip * e.wheel.preciseX;
        in.wheel.y += flip * e.wheel.preciseY;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key k = FromScancode(e.key.keysym.scancode);
        if (k == Key::Unknown) break;
        const bool down = e.type == SDL_KEYDOWN;
        // Repeats also set the held state, so a key still down after focus returns can become held
        // again without counting as pressed.
        in.keysHeld[static_cast<std::size_t>(k)] = down;
        if (!down) {
          in.keysReleased.push_back(k);
        } else if (!e.key.repeat) {
          in.keysPressed.push_back(k);
        }
        break;
      }
      default: break;
    }
  }
  // Read once after the queue is empty, so the sizes are current whichever events came.
  RefreshSizes();
  return in;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace vesk::desktop
