// What the bot's screen visits share: whether a screen is up and the button a person would press on it.
#pragma once

#include <string_view>

#include "engine/ui/UI.h"

namespace vesk::cli::bot {

inline bool Open(const Component* screen) { return screen && screen->gameObject()->activeInHierarchy(); }

// The active, interactable button called `name` under `root`, or null.
inline Button* Named(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  for (Button* b : root->GetComponentsInChildren<Button>(false))
    if (b->interactable && b->gameObject()->name == name) return b;
  return nullptr;
}

}  // namespace vesk::cli::bot
