#pragma once
// Tween shortcuts for widgets: fades, fills, colours and anchored moves. Each tween is linked to the widget,
// so destroying it stops the tween.

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace vesk {

/// Fades a graphic's colour alpha (images, texts).
Tween DOFade(Graphic* g, float endAlpha, float duration);
/// Fades a canvas group's alpha.
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
/// Fills a filled image to `endAmount` (0..1).
Tween DOFillAmount(Image* image, float endAmount, float duration);
/// Changes a graphic's colour.
Tween DOColor(Graphic* g, Color end, float duration);
/// Moves a rect transform's anchored position.
Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform* rt, float end, float duration);
Tween DOAnchorPosY(RectTransform* rt, float end, float duration);
/// Resizes a rect transform (sizeDelta).
Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration);

}  // namespace vesk
