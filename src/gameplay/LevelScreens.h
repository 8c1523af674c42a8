#pragma once
// Everything the level flow asks of the screens. Gameplay sits below the screens and never includes one:
// the screen manager implements this and wires itself to the running Application when it wakes.

#include <cstdint>
#include <string>

#include "gameplay/CanvasID.h"

namespace vesk {
class Component;
}

/// The game scene's screens as the level flow sees them. Absent (Current() is null) in a scene without
/// screens, so every caller checks.
class LevelScreens {
 public:
  /// The screens of the running Application, or null while none are wired or their owner is gone.
  static LevelScreens* Current();
  /// Makes `screens` current for as long as `owner` lives (the screen manager passes itself twice).
  static void Wire(vesk::Component* owner, LevelScreens* screens);
  /// Forgets `screens` if they are the current ones.
  static void Unwire(const LevelScreens* screens);

  /// Opens the screen of `id` (runs its opening again when already open); None does nothing.
  virtual void OpenCanvas(CanvasID id) = 0;
  virtual void CloseCanvas(CanvasID id) = 0;
  /// A toast.
  virtual void ShowMsg(const std::string& text) = 0;
  /// The on-screen movement joystick.
  virtual void ShowJoystick(bool shown) = 0;
  /// False when the player turned sound off in the settings.
  virtual bool IsSoundOn() const = 0;

  /// Seconds of shopping left on the HUD's count-down; 0 when none runs or there is no HUD.
  virtual float ShoppingTimeLeft() const = 0;
  /// Hides the shopping HUD without ending its count-down (salons).
  virtual void HideShoppingHud() = 0;
  /// The HUD's coin count after a purchase.
  virtual void ShowCoins(std::int32_t coins) = 0;
  /// The inventory screen rebuilt for the next level.
  virtual void ResetInventory() = 0;
  /// The player stands at a shelf while the tutorial is open: it moves on to its wearing step.
  virtual void TutorialAtShelf() = 0;

  /// A catwalk's camera flashes start again; `rateStars` also shows fresh stars for rating a rival.
  virtual void StartCatwalkPhotos(bool rateStars) = 0;
  /// The flashes stop and their overlay hides; `rateStars` also hides the stars.
  virtual void StopCatwalkPhotos(bool rateStars) = 0;
  /// The pose choice closes: the player has reached the performing spot.
  virtual void LockPoses() = 0;
  /// The pose picked for the player's catwalk; empty for none.
  virtual std::string ChosenPose() const = 0;

 protected:
  ~LevelScreens() = default;
};
