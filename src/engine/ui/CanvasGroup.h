#pragma once
// CanvasGroup: opacity and input switches for a whole subtree; values multiply/AND down the tree.

#include "engine/core/Component.h"

namespace vesk {

class GameObject;

/// Fades and locks a subtree of widgets.
class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup&) = default;
  /// Multiplies the opacity of everything below.
  float alpha = 1.0f;
  /// False: buttons below do not react (they still block presses).
  bool interactable = true;
  /// False: graphics below are invisible to presses, which fall through to what lies beneath.
  bool blocksRaycasts = true;
  /// Stops the inheritance from groups further up.
  bool ignoreParentGroups = false;

  /// Product of the enabled groups' alpha from `go` up to the first ignoreParentGroups.
  static float EffectiveAlpha(const GameObject* go);
  /// AND of the enabled groups' interactable from `go` up.
  static bool EffectiveInteractable(const GameObject* go);
  /// AND of the enabled groups' blocksRaycasts from `go` up.
  static bool EffectiveBlocksRaycasts(const GameObject* go);
};

}  // namespace vesk
