#pragma once
// The base of every screen: opening shows its object, closing hides it.

#include "engine/core/Core.h"

/// A screen. Overrides call the base first, then do their own setup or reset.
class UICanvas : public vesk::Component {
 public:
  /// Shows the screen's object (and re-runs the screen's setup in overrides, even when already open).
  virtual void OnOpen();
  /// Hides the screen's object; its delayed actions are dropped with it.
  virtual void OnClose();
  bool IsOpen() const { return gameObject()->activeSelf(); }
};
