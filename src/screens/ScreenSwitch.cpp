/*
 * Runs an action behind a cover that fades in, holds and fades out. ShowOn raises doBlock first
 * and the end of the second fade lowers it, so a call made in between is dropped. With no cover to
 * fade, the action runs at once and doBlock is released straight away.
 */
#include "screens/ScreenSwitch.h"

#include "engine/tween/Tweens.h"

namespace {
vesk::Tween FadeGroup(vesk::CanvasGroup* g, float to, float seconds) {
  vesk::Ref<vesk::CanvasGroup> ref(g);
  return vesk::Fade(
             g, [ref] { return ref ? ref->alpha : 0.0f; }, [ref](float a) {
               if (ref) ref->alpha = a;
             },
             to, seconds)
      .SetEase(vesk::Ease::Linear);
}
}  // namespace

void ScreenSwitch::ShowOn(std::function<void()> c) {
  if (doBlock) return;
  doBlock = true;
  vesk::CanvasGroup* g = group.get();
  if (!g) {
    // No cover to fade: still run the action, so a level reload is never lost.
    if (c) c();
    doBlock = false;
    return;
  }
  vesk::DOKill(g);
  g->alpha = 0;
  // Presses are blocked from the start, while the cover is still transparent.
  g->blocksRaycasts = true;
  // The tween callbacks run after this call returns, so they hold a Ref and look the object up
  // again.
  vesk::Ref<ScreenSwitch> self(this);
  FadeGroup(g, 1, kFadeSeconds).OnComplete([self, c = std::move(c)] {
    if (c) c();
    ScreenSwitch* s = self.get();  // the action may have reloaded the level
    vesk::CanvasGroup* cover = s ? s->group.get() : nullptr;
    if (!cover) return;
    vesk::DOKill(cover);
    FadeGroup(cover, 0, kFadeSeconds).SetDelay(kHoldSeconds).OnComplete([self] {
      ScreenSwitch* s2 = self.get();
      if (!s2) return;
      if (vesk::CanvasGroup* g2 = s2->group.get()) g2->blocksRaycasts = false;
      s2->doBlock = false;
    });
  });
}
