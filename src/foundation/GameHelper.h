#pragma once
// Static helpers shared by screens and gameplay: preferences with defaults, clock, formats, lists, geometry.

#include <string>
#include <string_view>

/// Grab bag of small static utilities used across the game.
class GameHelper {
 public:
  // --- Preferences read with a default that is stored on first read ---

  /// The float under `key`; when the key is missing, `fallback` is stored under it first.
  static float PlayerPref_float(std::string_view key, float fallback);
  static float PlayerPref_float(std::string_view key) { return PlayerPref_float(key, 0.0f); }
  /// The int under `key`; when the key is missing, `fallback` is stored under it first.
  static int PlayerPref_int(std::string_view key, int fallback);
  static int PlayerPref_int(std::string_view key) { return PlayerPref_int(key, 0); }
  /// The string under `key`; when missing, the empty string is stored under it first.
  static std::string PlayerPref_string(std::string_view key);
};
