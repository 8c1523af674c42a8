#pragma once
// UIInput: the one pointer path. A press, drag or release at a canvas point (or a window pixel) goes to the
// topmost visible raycast-target graphic under it — canvases by sorting order, then later siblings on top —
// skipping graphics whose canvas groups do not block raycasts; the hit graphic's nearest handler gets it.
// A hit on a non-interactable button (or one under a non-interactable group) is swallowed.

#include <map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/EventSystem.h"

namespace vesk {

class Button;
class Canvas;
class Graphic;
class GameObject;

/// A graphic under a point, in top-to-bottom order.
struct RaycastResult {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  int sortingOrder = 0;
  /// Position in the draw order (higher = drawn later = on top).
  int drawIndex = 0;
};

/// Engine service: `UIInput::Get()`.
class UIInput {
 public:
  explicit UIInput(Application& app);
  /// The current run's pointer path.
  static UIInput& Get();

  /// Canvas units a pointer must move before a drag starts.
  float dragThreshold = 10.0f;

  /// Pointer events at a canvas point (units of the screen-space canvases, origin lower left).
  void PointerDown(Vector2 canvasPoint, int pointerId = 0);
  void PointerMove(Vector2 canvasPoint, int pointerId = 0);
  void PointerUp(Vector2 canvasPoint, int pointerId = 0);
  /// The same from window pixels (origin upper left), mapped through the topmost screen-space canvas's scaler.
  void WindowPointerDown(Vector2 windowPixel, int pointerId = 0);
  void WindowPointerMove(Vector2 windowPixel, int pointerId = 0);
  void WindowPointerUp(Vector2 windowPixel, int pointerId = 0);
  Vector2 WindowToCanvas(Vector2 windowPixel) const;
  /// Mouse wheel over the point: the nearest ScrollRect under it scrolls.
  void Scroll(Vector2 canvasPoint, float wheel);

  /// Every hit graphic under the point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 canvasPoint) const;
  /// The object that would receive a press at the point (the hit graphic's object), or null.
  GameObject* TopmostAt(Vector2 canvasPoint) const;
  /// Whether some pointer is down.
  bool anyPointerDown() const { return !pointers_.empty(); }
  /// Whether the pointer is over a raycast target (the game ignores world input then).
  bool IsPointerOverUI(Vector2 canvasPoint) const { return TopmostAt(canvasPoint) != nullptr; }

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> pressTarget;   // object holding the down handler (or the hit object)
    Ref<GameObject> clickTarget;   // object holding the click handler at press time
    Ref<GameObject> dragTarget;    // object holding the drag handler
    Ref<GameObject> hovered;
    bool dragStarted = false;
  };
  std::map<int, PointerState> pointers_;
  std::map<int, PointerState> hoverStates_;
};

namespace ui {
/// Presses and releases at the centre of `button`'s rect through the pointer path. True when that press
/// reached this button and ran its listeners (false when hidden, inactive, non-interactable or covered).
bool Click(Button* button);
/// Presses and releases at a canvas point through the pointer path; returns the object that got the press.
GameObject* PressAt(Vector2 canvasPoint);
/// Press at `from`, move in `steps` equal moves to `to`, release unless told not to (drags, joysticks,
/// scroll views). A held drag is released by the next helper press.
void Drag(Vector2 from, Vector2 to, int steps = 5, bool release = true);
/// Centre of an element's rect in canvas units.
Vector2 CentreOf(const GameObject* go);
}  // namespace ui

}  // namespace vesk
