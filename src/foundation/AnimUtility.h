#pragma once
// Names of the character animation states the game plays by name.

/// Animator state names of the characters.
struct AnimUtility {
  static constexpr const char* DANCE = "Dance";
  static constexpr const char* EXCITED = "Excited";
  static constexpr const char* JUMP = "Jump";
  static constexpr const char* CHEER = "Cheer";
  static constexpr const char* CUTE = "Cute";
};
