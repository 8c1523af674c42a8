#pragma once
// The boot scene (build index 0): the first-loading bar, the welcome panel, and the catalogue loader that
// lives on into the game scene.

#include "engine/core/Scene.h"

class FirstLoading;

/// Builds the boot scene in code (it has no authored file: its layout is the loading screen itself).
class BootSceneBuilder {
 public:
  static constexpr int kBuildIndex = 0;
  /// Registers the boot scene with the current Application under build index 0.
  static void Register();
  /// Builds the boot scene into the active scene; returns its FirstLoading component.
  static FirstLoading* Build(vesk::Scene& scene);
};
