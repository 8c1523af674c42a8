#pragma once
// Base of everything that draws with materials. Reading `material()` gives this renderer its own copy (so a
// colour change does not spread to every object sharing it); `sharedMaterial()` is the shared one.

#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"

namespace vesk {

/// Draws its object with one material per sub-mesh; `enabled` hides it without deactivating the object.
class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = default;

  /// The first shared material (null when none).
  Material* sharedMaterial() const;
  /// Replaces the first material slot without copying.
  void SetSharedMaterial(Material* m);
  /// The first material as this renderer's own instance: a copy is made on first read of a shared material.
  Material* material();
  /// Puts `m` in the first slot as is (a later material() read copies it once, like any shared material).
  void SetMaterial(Material* m) { SetSharedMaterial(m); }

  /// Every slot as stored (null entries for slots whose material is gone).
  std::vector<Material*> sharedMaterials() const;
  void SetSharedMaterials(const std::vector<Material*>& list);
  /// Every slot as this renderer's own instances (copies made as for material()).
  std::vector<Material*> materials();
  void SetMaterials(const std::vector<Material*>& list) { SetSharedMaterials(list); }
  int materialCount() const { return static_cast<int>(slots_.size()); }

  /// Draws after lower orders within the same queue (sprites, transparent items).
  int sortingOrder = 0;
  bool castShadows = true;
  /// Whether the object would be drawn: enabled, active, with at least one material.
  bool isVisible() const;

 private:
  struct Slot {
    Ref<Material> material;
    uint64_t instanceOwner = 0;  // instance id of the renderer that copied it, 0 = shared
  };
  std::vector<Slot> slots_;
};

}  // namespace vesk
