#pragma once
// Layer names and bit masks over the 32 object layers (GameObject::layer).

#include <initializer_list>
#include <string>
#include <string_view>

namespace vesk {

/// A set of layers as a bit mask: bit n stands for layer n (so `1 << 6` is layer 6 alone).
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: masks are plain ints in game code
  constexpr operator int() const { return value; }

  /// Every layer.
  static constexpr int Everything = ~0;
  /// Layer 2, skipped by ray casts unless asked for explicitly.
  static constexpr int IgnoreRaycastLayer = 2;
  /// The mask ray casts use by default: every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

  /// Mask of the named layers; unknown names add nothing (and log a warning naming SetLayerName).
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  /// Layer index of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view layerName);
  /// Name of a layer ("" when unnamed or out of range).
  static std::string LayerToName(int layer);
  /// Names a layer for the rest of the run (the scene set-up does this; 0..5 come named:
  /// "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"). Returns false for layers outside 0..31.
  static bool SetLayerName(int layer, std::string_view layerName);
};

}  // namespace vesk
