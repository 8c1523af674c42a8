#pragma once
// The toast: a short message that pops in and hides itself 1.8 seconds after the last call.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

/// Shows one line of text over everything for a moment.
class MessagePopup : public vesk::Component {
 public:
  vesk::Ref<vesk::Text> popupTxt;
  vesk::Ref<vesk::Animator> anim;
  static constexpr float kShowSeconds = 1.8f;

  /// Restarts the pop-in, shows `str` and hides again 1.8 s later (a newer toast replaces an older one).
  void ShowText(const std::string& str);
};
