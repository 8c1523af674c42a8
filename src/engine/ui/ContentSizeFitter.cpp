#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/ComponentType.h"
#include "engine/ui/LayoutGroup.h"

namespace vesk {

void ContentSizeFitter::Fit() {
  auto* rt = ui::As<RectTransform>(transform());
  auto* group = ui::FirstComponent<LayoutGroup>(gameObject());
  if (!rt || !group) return;
  // Measured once, before either axis changes, so both sizes come from the same rect.
  Vector2 pref = group->PreferredSize();
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, pref.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, pref.y);
}

}  // namespace vesk
