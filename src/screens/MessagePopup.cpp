#include "screens/MessagePopup.h"

#include "foundation/Timer.h"

void MessagePopup::ShowText(const std::string& str) {
  // Hiding first drops the previous toast's pending hide along with its sequence.
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  if (vesk::Animator* a = anim.get()) {
    a->SetEnabled(false);
    a->SetEnabled(true);
  }
  if (vesk::Text* t = popupTxt.get()) t->text = str;
  vesk::Ref<vesk::GameObject> self(gameObject());
  Timer::Schedule(this, kShowSeconds, [self] {
    if (self) self->SetActive(false);
  });
}
