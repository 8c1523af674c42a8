/*
 * Builds each widget tween from the generic To: a getter that reads the current value, a setter
 * that writes the interpolated one, the end value and the duration. The widget goes in as the
 * first argument, while the lambdas hold their own Ref copy instead of a raw pointer. A null
 * widget yields a default-constructed Tween.
 */
#include "engine/ui/UITweens.h"

namespace vesk {

// Getters and setters read through Refs: a widget destroyed mid-frame is skipped, not touched.

Tween DOFade(Graphic* g, float endAlpha, float duration) {
  if (!g) return Tween();
  Ref<Graphic> r(g);
  // Only alpha is written, so red, green and blue set elsewhere during the fade are kept.
  return To<float>(g, [r] { return r ? r->color.a : 0.0f; }, [r](float a) { if (r) r->color.a = a; }, endAlpha, duration);
}

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
  if (!group) return Tween();
  Ref<CanvasGroup> r(group);
  return To<float>(group, [r] { return r ? r->alpha : 0.0f; }, [r](float a) { if (r) r->alpha = a; }, endAlpha, duration);
}

// The end is clamped before the tween is built, so asking for 1.3 spreads the move to 1 over the
// whole duration.
Tween DOFillAmount(Image* image, float endAmount, float duration) {
  if (!image) return Tween();
  Ref<Image> r(image);
  return To<float>(image, [r] { return r ? r->fillAmount() : 0.0f; }, [r](float v) { if (r) r->SetFillAmount(v); },
                   Mathf::Clamp01(endAmount), duration);
}

// Writes all four channels, alpha included, so a DOFade running on the same graphic competes for
// color.a.
Tween DOColor(Graphic* g, Color end, float duration) {
  if (!g) return Tween();
  Ref<Graphic> r(g);
  return To<Color>(g, [r] { return r ? r->color : Color::clear(); }, [r](Color c) { if (r) r->color = c; }, end, duration);
}

Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration) {
  if (!rt) return Tween();
  Ref<RectTransform> r(rt);
  return To<Vector2>(rt, [r] { return r ? r->anchoredPosition() : Vector2{}; },
                     [r](Vector2 p) { if (r) r->SetAnchoredPosition(p); }, end, duration);
}

Tween DOAnchorPosX(RectTransform* rt, float end, float duration) {
  if (!rt) return Tween();
  Ref<RectTransform> r(rt);
  // The setter rereads y at each step, so a DOAnchorPosY running alongside keeps its progress:
  // with y already at 12, writing x 40 sets {40, 12}.
  return To<float>(rt, [r] { return r ? r->anchoredPosition().x : 0.0f; },
                   [r](float x) { if (r) r->SetAnchoredPosition({x, r->anchoredPosition().y}); }, end, duration);
}

Tween DOAnchorPosY(RectTransform* rt, float end, float duration) {
  if (!rt) return Tween();
  Ref<RectTransform> r(rt);
  return To<float>(rt, [r] { return r ? r->anchoredPosition().y : 0.0f; },
                   [r](float y) { if (r) r->SetAnchoredPosition({r->anchoredPosition().x, y}); }, end, duration);
}

Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration) {
  if (!rt) return Tween();
  Ref<RectTransform> r(rt);
  return To<Vector2>(
      rt, [r] { return r ? r->sizeDelta() : Vector2{}; },
      [r](Vector2 s) {
        if (r) r->SetSizeDelta(s);
      },
      end, duration);
}

}  // namespace vesk
