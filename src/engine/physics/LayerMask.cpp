#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"

namespace vesk {

namespace {
// The names of one run: a scene's names are gone in the next Application.
struct LayerNames {
  std::array<std::string, 32> names;
  LayerNames() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
  }
};
std::array<std::string, 32>& Names() { return PerRun<LayerNames>().names; }
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view n : layerNames) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Debug::LogWarning("LayerMask.GetMask: no layer is named '" + std::string(n) +
                        "'; name it with LayerMask::SetLayerName during scene set-up");
      continue;
    }
    // "Water" and "UI" give 16 | 32 = 48.
    mask |= 1 << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them.
  if (layerName.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[i] == layerName) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string_view layerName) {
  if (layer < 0 || layer >= 32) return false;
  Names()[layer] = std::string(layerName);
  return true;
}

}  // namespace vesk
