#pragma once
// The game-facing preference calls, acting on the current Application's PrefsStore.

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

class PrefsStore;

/// Static key-value preferences of the running Application (see PrefsStore for the storage
/// rules). Calls without a running Application throw std::logic_error.
class PlayerPrefs {
 public:
  /// Whether `key` holds a value of any type.
  static bool HasKey(std::string_view key);
  /// The stored value, or `fallback` when missing or of another type.
  static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  /// Writes are visible at once and reach disk at the next Save (or at shutdown).
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Commits pending writes durably; false (and an error in the log) when that failed.
  static bool Save();
  /// The store behind the facade.
  static PrefsStore& Store();
};

}  // namespace vesk
