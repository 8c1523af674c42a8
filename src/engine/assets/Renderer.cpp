#include "engine/assets/Renderer.h"

namespace vesk {

Material* Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0].material.get(); }

void Renderer::SetSharedMaterial(Material* m) {
  if (slots_.empty()) slots_.resize(1);
  slots_[0] = Slot{Ref<Material>(m), 0};
}

Material* Renderer::material() {
  if (slots_.empty()) return nullptr;
  Slot& s = slots_[0];
  Material* m = s.material.get();
  if (!m) return nullptr;
  // Comparing ids, not just testing for 0, also covers a copied renderer: its slots carry the
  // source's stamp, so under a different id it makes its own copy.
  if (s.instanceOwner != GetInstanceID()) {
    s.material = Material::Instantiate(m);
    s.instanceOwner = GetInstanceID();
  }
  return s.material.get();
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(slots_.size());
  for (const auto& s : slots_) out.push_back(s.material.get());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& list) {
  slots_.clear();
  for (Material* m : list) slots_.push_back(Slot{Ref<Material>(m), 0});
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (auto& s : slots_) {
    Material* m = s.material.get();
    if (m && s.instanceOwner != GetInstanceID()) {
      s.material = Material::Instantiate(m);
      s.instanceOwner = GetInstanceID();
    }
    out.push_back(s.material.get());
  }
  return out;
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  // Slots holding null do not count.
  for (const auto& s : slots_)
    if (s.material) return true;
  return false;
}

}  // namespace vesk
