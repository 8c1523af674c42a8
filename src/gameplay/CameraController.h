#pragma once
// The camera rig: a pivot that follows the player while shopping and stands in the world on the stage
// and at the ceremony, its ten configured poses, and the wall ray that hides what blocks the view.

#include <cstdint>

#include "engine/assets/Camera.h"
#include "engine/ui/Joystick.h"
#include "foundation/SceneSingleton.h"

/// One configured pose: a position and Euler angles in degrees.
struct CameraPos {
  vesk::Vector3 pos;
  vesk::Vector3 rot;
};

/// The camera rig (scene singleton).
class CameraController : public SceneSingleton<CameraController> {
 public:
  CameraController() = default;
  CameraController(const CameraController&) = default;

  vesk::Ref<vesk::Camera> cam;
  /// The rig's pivot; the camera is its child.
  vesk::Ref<vesk::Transform> camHolder;
  vesk::Ref<vesk::Joystick> moveJoystick;
  /// What this frame's wall ray hit, or nothing.
  vesk::Ref<vesk::Transform> hit;
  CameraPos mainCamStat, mainCamCabinStat, stageCamHolderStat, preStageCamHolderStat, ceremonyCamHolderStat,
      preCeremonyCamHolderStat, preCeremonyMainCamStat, ceremonyMainCamStat, mainCamSalonStat, mainCamSkinSalonStat;
  /// Layers the wall ray sees (layer 6 only).
  std::int32_t wallLayer = 64;

  /// Every frame: the wall ray behind the player.
  void Update() override;
  /// Shop view at once: the pivot on the player.
  void SetCamMainPos();
  void SetCamCabin();
  void SetCamHairSalon(vesk::Transform* desk);
  void SetCamSkinSalon(vesk::Transform* desk);
  void SetCamGameplayBack();
  /// Flight to the stage; the first catwalk starts when it arrives (3.5 seconds).
  void SetCamStage();
  void SetCamPreCeremony();
  void SetCamCeremony();
  /// On the stage, once the flight is over: keep `walker` framed as the stage pose frames the performing
  /// spot, `closeness` times as far (1 the pose itself, less is closer). Null stops following.
  void FollowOnStage(vesk::Transform* walker, float closeness);
  /// The contestant the stage camera follows, or null.
  vesk::Transform* StageWalker() const { return stageWalker_.get(); }
  /// Moves the pivot after the walkers have moved this frame.
  void LateUpdate() override;

  /// How fast the stage camera catches up with its walker (per second): a pan to the next walker takes about
  /// half a second, and a walker coming towards the camera gains less than a metre on it.
  static constexpr float kFollowRate = 6.0f;
  /// The point of a standing figure the stage framing aims at: its waist.
  static constexpr float kAimHeight = 1.0f;

 private:
  void KillTweens();
  void ZeroJoystick();
  // Where the pivot goes so that the camera frames `walker` as the stage pose frames the performing spot.
  vesk::Vector3 FollowTarget(vesk::Transform* walker) const;

  vesk::Ref<vesk::Transform> stageWalker_;
  float closeness_ = 1.0f;
};
