#include "desktop/game/GameInput.h"

#include <cmath>

#include "engine/ui/Joystick.h"
#include "engine/ui/UIInput.h"

namespace vesk::desktop {

vesk::Vector2 GameInput::ToCanvasPoint(const CanvasFit& fit, Vec2f window) {
  const Vec2f c = fit.WindowToCanvas(window);
  return {c.x, CanvasFit::kCanvasHeight - c.y};
}

bool GameInput::Pressable(const vesk::GameObject* hit) {
  for (const vesk::GameObject* g = hit; g; g = g->parentObject())
    for (const auto& c : g->components()) {
      // Disabled handlers are passed over, so an object whose button is switched off does not
      // block steering by itself.
      if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
      const vesk::Component* p = c.get();
      if (dynamic_cast<const vesk::IPointerDownHandler*>(p) || dynamic_cast<const vesk::IPointerClickHandler*>(p) ||
          dynamic_cast<const vesk::IDragHandler*>(p) || dynamic_cast<const vesk::IBeginDragHandler*>(p))
        return true;
    }
  return false;
}

vesk::Joystick* GameInput::ActiveJoystick() {
  for (vesk::Joystick* j : vesk::FindObjectsOfType<vesk::Joystick>())
    if (j->isActiveAndEnabled()) return j;
  return nullptr;
}

bool GameInput::WouldSteer(vesk::Vector2 p) {
  if (p.x < 0 || p.x > CanvasFit::kCanvasWidth || p.y < 0) return false;
  // y grows upwards here, so leaving out the top 0.3 means accepting p.y up to 0.7 of the canvas
  // height.
  if (p.y > CanvasFit::kCanvasHeight * (1.0f - kSteerTop)) return false;
  if (!ActiveJoystick()) return false;
  return !Pressable(vesk::UIInput::Get().TopmostAt(p));
}

void GameInput::Process(const InputFrame& in, const CanvasFit& fit) {
  escape_ = in.Pressed(Key::Escape);
  vesk::UIInput& ui = vesk::UIInput::Get();
  const vesk::Vector2 p = ToCanvasPoint(fit, in.mouse);
  const bool inside = p.x >= 0 && p.y >= 0 && p.x <= CanvasFit::kCanvasWidth && p.y <= CanvasFit::kCanvasHeight;
  const bool moved = std::abs(p.x - last_.x) > 0.01f || std::abs(p.y - last_.y) > 0.01f;
  last_ = p;

  vesk::PointerEventData e;
  e.position = p;
  e.pressPosition = p;
  if (in.Pressed(MouseButton::Left) && inside && !down_ && !steering_) {
    if (WouldSteer(p)) {
      // Keeps this joystick for the whole press, so drags and the release reach it even if another
      // one becomes active meanwhile.
      stick_ = ActiveJoystick();
      if (vesk::Joystick* j = stick_.get()) {
        j->OnPointerDown(e);
        steering_ = true;
        keysSteer_ = false;
      }
    } else {
      ui.PointerDown(p);
      down_ = true;
    }
  } else if (in.Held(MouseButton::Left) && moved) {
    if (steering_) {
      if (vesk::Joystick* j = stick_.get()) j->OnDrag(e);
    } else if (down_) {
      ui.PointerMove(p);
    }
  } else if (!in.Held(MouseButton::Left) && moved && inside && !down_) {
    ui.PointerMove(p);  // hover
  }
  // Separate from the chain above, so a press and release within one frame still give a full
  // click. The second condition ends a press whose release was never reported. Being outside the
  // canvas does not matter here, or a drag off the edge would never end.
  if (in.Released(MouseButton::Left) || (!in.Held(MouseButton::Left) && (down_ || steering_))) {
    if (steering_) {
      if (vesk::Joystick* j = stick_.get()) j->OnPointerUp(e);
      steering_ = false;
      stick_ = {};
    }
    if (down_) {
      ui.PointerUp(p);
      down_ = false;
    }
  }
  if (in.wheel.y != 0.0f && inside) ui.Scroll(p, in.wheel.y);

  // Keys steer while no finger does.
  if (!steering_) {
    float x = 0, y = 0;
    if (in.Held(Key::D) || in.Held(Key::Right)) x += 1;
    if (in.Held(Key::A) || in.Held(Key::Left)) x -= 1;
    if (in.Held(Key::W) || in.Held(Key::Up)) y += 1;
    if (in.Held(Key::S) || in.Held(Key::Down)) y -= 1;
    if (x != 0 || y != 0) {
      if (vesk::Joystick* j = ActiveJoystick()) {
        // Scales diagonals to length 1: D and W together give about (0.71, 0.71), not (1, 1), so
        // diagonal movement is no faster.
        const float len = std::sqrt(x * x + y * y);
        j->SetInput(x / len, y / len);
        keysSteer_ = true;
      }
    } else if (keysSteer_) {
      // Centres the stick once when the last key is let go. Sending zero in every idle frame would
      // overwrite input from elsewhere.
      if (vesk::Joystick* j = ActiveJoystick()) j->SetInput(0, 0);
      keysSteer_ = false;
    }
  }
}

}  // namespace vesk::desktop
