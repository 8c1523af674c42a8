#pragma once
// Pointer events and the handler interfaces widgets implement. UIInput finds the target and calls these.

#include "engine/core/Math.h"

namespace vesk {

class GameObject;

/// One pointer's state as handed to handlers (canvas units).
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  /// Movement since the previous event.
  Vector2 delta;
  bool dragging = false;
  /// Object under the pointer when it went down.
  GameObject* pointerPress = nullptr;
  /// Set by a handler to stop a click firing on release.
  bool eligibleForClick = true;
};

/// Receives the press of a pointer that went down on it (or on a child without its own handler).
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Receives a click: down and up on the same handler without a drag taken by another handler.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Receives movement of a pointer pressed on it, after it moved past the drag threshold.
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace vesk
