#pragma once
// Marks an outfit-effect template and where it sits on the player.

#include "engine/core/Core.h"

/// On an effect template: `isTop` attaches it at the player's top holder, otherwise at the back holder.
class PlayerEffect : public vesk::Component {
 public:
  PlayerEffect() = default;
  PlayerEffect(const PlayerEffect&) = default;
  bool isTop = false;
  /// Gives effect templates built from model files their PlayerEffect ("components": {"PlayerEffect":
  /// {"isTop": ...}}), once per run.
  static void InstallTemplateComponent();
};
