#pragma once
// Static helpers shared by screens and gameplay.
//
// Sections: preferences with defaults; device clock and time texts; geometry; child objects;
// lists (flip, shuffle); colours and flips; copies and enumerations.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Core.h"
#include "engine/storage/JsonRecord.h"

namespace vesk {
class Camera;
class Canvas;
class SpriteRenderer;
}  // namespace vesk

/// Name table of an enumeration, indexed by value (dense from 0); specialised next to each
/// enumeration (catalogue/EnumDefine.h) with `static constexpr std::array<std::string_view, N> names`.
template <class E>
struct EnumNames;

/// Grab bag of small static utilities used across the game (main thread only).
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

  // --- Device clock (the Application's injectable clock) and time texts ---

  /// Whole seconds since 1970-01-01 00:00 on the device's local clock (what reward timers store).
  static std::int32_t CurrentTimeInSecond();
  /// CurrentTimeInSecond / 86400: the local day number.
  static std::int32_t GetDayNow();
  /// "MM:SS" with minutes not wrapped at 60 (3700 gives "61:40"); negative input shows "00:00".
  static std::string FormatTimeMMSS(int seconds);
  /// "HH:MM:SS" (3725 gives "01:02:05"); negative input shows "00:00:00".
  static std::string FormatTimeHHMMSS(int seconds);

  // --- Geometry (angles in degrees, in the x-y plane) ---

  /// Direction from `from` to `target`: atan2(dy, dx) in degrees, minus 90.
  static float GetAngle(const vesk::Transform* from, vesk::Vector3 target);
  static float GetAngle(vesk::Vector3 from, vesk::Vector3 target);
  /// The same plus 90 instead of minus 90.
  static float GetAngleZero(vesk::Vector3 from, vesk::Vector3 target);
  /// atan2(y, x) of a vector, in degrees.
  static float GetAngle(vesk::Vector2 v);
  static float GetAngle(float x, float y);
  /// Canvas position (origin at the canvas centre, canvas units) of a world point seen by `camera`
  /// (Camera::main() when null): viewport point times the canvas size, minus half the size.
  /// Zero when there is no canvas or camera.
  static vesk::Vector2 WorldToCanvas(const vesk::Canvas* canvas, vesk::Vector3 worldPosition,
                                     const vesk::Camera* camera = nullptr);
  /// Moves `current` toward `target` by `step`; returns `target` once the step reaches or passes it.
  static float Lerp(float current, float target, float step);

  // --- Child objects ---

  /// The children's objects in child order.
  static std::vector<vesk::GameObject*> GetAllChilds(const vesk::Transform* parent);
  /// Destroys every child (deferred to the end of the phase, like every Destroy).
  static void RemoveAllChild(vesk::Transform* parent);
  /// Destroys every child while walking them (same effect as RemoveAllChild).
  static void RemoveChildren(vesk::Transform* parent);
  /// Deactivates every child.
  static void DisableAllChild(vesk::Transform* parent);
  /// Destroys every child at once, for authoring tools (never from code running on a child).
  static void RemoveAllChildOnEditor(vesk::Transform* parent);

  // --- Lists, colours, flips ---

  /// A new list with each point's x negated, y kept and z set to 0.
  static std::vector<vesk::Vector3> FlipList(const std::vector<vesk::Vector3>& points);
  /// Scales the renderer's transform to size / the sprite's pixel width on x and y, z scale 0.
  /// Without a sprite of non-zero width nothing changes.
  static void SetSizeX(vesk::SpriteRenderer* renderer, float size);
  /// The same with the sprite's pixel height.
  static void SetSizeY(vesk::SpriteRenderer* renderer, float size);
  /// `color` with alpha `alpha`.
  static vesk::Color SetColorAlpha(vesk::Color color, float alpha);
  /// Negates the x scale.
  static void FlipX(vesk::Transform* t);
  /// Sets the x scale to its absolute value with the sign of `direction` (0 counts as positive).
  static void FlipX(vesk::Transform* t, int direction);

  /// The generator every shuffle draws from: the Application's seeded RNG, so a seed reproduces a run.
  static vesk::Rng& rng() { return vesk::Random::Generator(); }

  /// In-place Fisher-Yates from the end: for i = n..2, j uniform in [0, i-1], swap i-1 and j.
  /// Shorter than 2: left alone.
  template <class T>
  static void Shuffle(std::span<T> items) {
    if (items.size() < 2) return;
    vesk::Rng& r = rng();
    for (std::size_t i = items.size(); i >= 2; --i) {
      std::size_t j = static_cast<std::size_t>(r.Range(0, static_cast<int>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    Shuffle(std::span<T>(items));
  }
  template <class T, std::size_t N>
  static void Shuffle(std::array<T, N>& items) {
    Shuffle(std::span<T>(items));
  }
  template <class T, std::size_t N>
  static void Shuffle(T (&items)[N]) {
    Shuffle(std::span<T>(items));
  }

  // --- Copies and enumerations ---

  /// An independent copy made by writing the value as JSON and reading it back.
  template <class T>
  static T DeepClone(const T& value) {
    vesk::Json j = value;
    return j.template get<T>();
  }

  /// The value whose name matches `name` ignoring case, or nothing.
  template <class E>
    requires std::is_enum_v<E> && requires { EnumNames<E>::names; }
  static std::optional<E> ToEnum(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (EqualsIgnoreCase(names[i], name)) return static_cast<E>(i);
    return std::nullopt;
  }
  /// The value numbered `number` when the enumeration names one, or nothing.
  template <class E>
    requires std::is_enum_v<E> && requires { EnumNames<E>::names; }
  static std::optional<E> ToEnum(int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= EnumNames<E>::names.size()) return std::nullopt;
    return ToEnum<E>(EnumNames<E>::names[static_cast<std::size_t>(number)]);
  }

 private:
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
             return std::tolower(x) == std::tolower(y);
           });
  }
};
