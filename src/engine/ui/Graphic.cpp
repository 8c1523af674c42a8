#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentType.h"
#include "engine/ui/Mask.h"

namespace vesk {

RectTransform* Graphic::rectTransform() const { return ui::As<RectTransform>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

bool Graphic::IsVisible() const { return isActiveAndEnabled() && CanvasGroup::EffectiveAlpha(gameObject()) > 0.0f; }

bool Graphic::Raycast(Vector2 p) const {
  if (!raycastTarget) return false;
  // The rect first: it rules out nearly every graphic of a screen, the group walks are dearer.
  RectTransform* rt = rectTransform();
  if (!rt || !rt->CanvasRect().Contains(p)) return false;
  if (!IsVisible() || !CanvasGroup::EffectiveBlocksRaycasts(gameObject())) return false;
  // Masks above clip what can be hit, not only what is drawn.
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject()) {
    Mask* m = g->GetComponent<Mask>();
    if (!m || !m->enabled()) continue;
    auto* mr = dynamic_cast<RectTransform*>(g->transform());
    if (mr && !mr->CanvasRect().Contains(p)) return false;
  }
  return true;
}

}  // namespace vesk
