#pragma once
// The player's contestant: walks with the joystick relative to the camera, buys what it stands in front
// of, wears its outfit pack and effect, sits in the salons, walks the catwalk and is judged.
//
// Sections: walking and billboards; shelves and purchases; presets, effects and reset; salons; stage
// and catwalk; judging and title.

#include <cstdint>
#include <string>

#include "catalogue/StyleData.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "gameplay/CatwalkWalk.h"
#include "gameplay/Character.h"

class Shelf;

/// The player (one process-wide instance, `ins`).
class PlayerController : public Character {
 public:
  PlayerController() = default;
  PlayerController(const PlayerController&) = default;

  /// The instance; a second PlayerController destroys its own object.
  static inline vesk::Ref<PlayerController> ins;

  /// Walking speed at full joystick deflection, units per second.
  static constexpr float kWalkSpeed = 5.0f;
  /// Seconds at a shelf that make a purchase.
  static constexpr float kBuyTime = 1.4f;
  /// Skin colour without an outfit pack (and for a pack whose colour does not parse).
  static constexpr const char* kDefaultSkinHex = "#A59897";

  vesk::Ref<vesk::NavMeshAgent> agent;
  vesk::Ref<vesk::Joystick> joystick;
  /// The visible body: it turns, the root does not.
  vesk::Ref<vesk::Transform> model;
  vesk::Ref<vesk::SkinnedMeshRenderer> skinHeadMesh, skinBodyTopMesh, skinRightArmMesh, skinLeftArmMesh,
      skinRightLegMesh, skinLeftLegMesh;
  std::int32_t totalScore = 0, reward = 0, starGet = 0;
  vesk::Ref<vesk::Material> hairMaterial, skinMaterial, originSkinMat;
  vesk::Ref<vesk::MeshRenderer> currentHair;
  /// Every piece of the worn hair that is hair (ponytails, buns, braids), not a tie or a clip: a dye colours them all.
  std::vector<vesk::Ref<vesk::MeshRenderer>> hairStrands;
  vesk::Ref<Item> hairItem;
  /// The ring over the player while standing at a shelf; `mainCircle` fills up.
  vesk::Ref<vesk::Image> backupCircle, mainCircle;
  vesk::Ref<vesk::CanvasGroup> rateGroup;
  vesk::Ref<vesk::Image> rateicon, rateBg;
  vesk::Ref<vesk::Text> rateTxt;
  vesk::Ref<vesk::Transform> rateRot;
  vesk::Ref<vesk::Text> titTxt;
  vesk::Ref<vesk::Transform> textHolder;
  vesk::Ref<vesk::Transform> effectTopHold, effectBackHold;
  float motionSmoothTime = 0.1f;
  float rotationSpeed = 720.0f;
  /// Seconds in the current shelf's trigger; -99999 after a purchase until the player leaves.
  float stayTime = 0;
  /// From the stage transition to the next reset; the joystick does not move the player meanwhile.
  bool isPerforming = false;
  vesk::Tween rateUpTween, rateFadeTween;

  using Character::WearClothes;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(vesk::Collider* other) override;
  void OnTriggerStay(vesk::Collider* other) override;
  void OnTriggerExit(vesk::Collider* other) override;

  /// Walking: the joystick in the camera's ground plane at up to 5 units per second.
  void ControlMove();
  /// Takes the shelf's item: free or owned at once, for coins, or for a rewarded ad.
  void ProcessBuyClothes(Shelf* shelf);
  /// Wears the saved outfit pack and effect.
  void SetupPreset();
  /// Dresses the player in an outfit pack and recolours the skin ("#A59897" without a pack).
  void WearPlayerPreset(const StyleData* data);
  /// The default outfit: no shoes, emotion, shirt, skirt or hair, and the starting skin.
  void WearDefaultPreset();
  /// Wears the effect template of `key` once it has loaded (empty: no effect).
  void WearEffectKey(const std::string& key);
  /// Attaches a copy of an effect template (null: no effect).
  void WearEffect(const vesk::GameObject* go);
  /// Hair, remembering the worn hair for the hair-colour screen.
  void WearClothes(HairType type) override;
  /// Puts `hairMaterial` (with the hair item's strand texture) in `colour` on all of the worn hair; false without hair.
  bool DyeHair(const vesk::Color& colour);
  /// Between levels: bare, the preset again, back at the spawn point.
  void ResetPlayer();
  void SitDown(vesk::Transform* desk);
  void EnterSkinCapsule(vesk::Transform* capsule);
  void StandUp();
  void OnRewardedAdNotAvailable(const std::string& placement);

  /// To the start of the catwalk.
  void MoveToStage();
  /// Starts the player's catwalk (after every rival's).
  void DoCatwalk();
  vesk::Task ie_DoCatwalk();

  /// The level's judged score: the outfit's base plus 1 to 5.
  void CalculateScore();
  /// The floating "GOOD"/"PERFECT" label for the item just put on.
  void InstantJudge(const Item* item);
  /// The title over the player's head from the star total.
  void SetupTitle();

 private:
  void ShowRings(bool show);
  void GrantAdItem(Item* item);
  vesk::Coroutine catwalkRou_;
  CatwalkWalk catwalk_;
  bool adListenerAdded_ = false;
};
