#include "gameplay/CameraController.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/core/Time.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/PlayerController.h"

using namespace vesk;

void CameraController::Update() {
  PlayerController* player = PlayerController::ins.get();
  if (!player) {
    // Clears the last result, so an old wall is not reported once the player is gone.
    hit.reset();
    return;
  }
  Transform* root = player->transform();
  // The ray starts 0.3 above the player's root and runs 3 units backwards. The mask 64 is 1 << 6,
  // which selects layer 6.
  auto result = Physics::Raycast(root->position() + root->up() * 0.3f, -root->forward(), 3.0f, wallLayer);
  hit = result ? result->transform : nullptr;
}

// A new pose replaces a flight still under way (a reload during the ceremony, a salon left early).
void CameraController::KillTweens() {
  stageWalker_.reset();
  if (camHolder) Tweens::Kill(camHolder.get());
  if (cam) Tweens::Kill(cam->transform());
}

void CameraController::ZeroJoystick() {
  // Clears the held input, so the player does not keep walking while the view changes.
  if (moveJoystick) moveJoystick->SetInput(0, 0);
}

void CameraController::SetCamMainPos() {
  KillTweens();
  PlayerController* player = PlayerController::ins.get();
  if (!camHolder || !cam) return;
  // Passing false keeps the local values instead of the world pose; the next lines then zero them,
  // which puts the pivot exactly on the player.
  if (player) camHolder->SetParent(player->transform(), false);
  camHolder->SetLocalPosition(Vector3::zero());
  camHolder->SetLocalRotation(Quaternion::identity());
  cam->transform()->SetLocalPosition(mainCamStat.pos);
  cam->transform()->SetLocalEulerAngles(mainCamStat.rot);
}

void CameraController::SetCamCabin() {
  ZeroJoystick();
  KillTweens();
  if (!camHolder || !cam) return;
  PlayerController* player = PlayerController::ins.get();
  if (player && player->model) {
    // The player turns round to the shop camera first, so the cabin shows the outfit from the front and
    // the camera comes down in front of the player instead of circling behind the shelf being faced.
    const Quaternion toCamera = Quaternion::Euler(0, camHolder->eulerAngles().y + 180.0f, 0);
    DORotateQuaternion(player->model.get(), toCamera, 1.0f);
    const Quaternion facing = toCamera * Quaternion::AngleAxis(180, Vector3::up());
    DORotate(camHolder.get(), facing.eulerAngles(), 1.0f, RotateMode::Fast);
  }
  DOLocalMove(cam->transform(), mainCamCabinStat.pos, 1.0f);
  DOLocalRotate(cam->transform(), mainCamCabinStat.rot, 1.0f);
}

void CameraController::SetCamHairSalon(Transform* desk) {
  ZeroJoystick();
  KillTweens();
  if (!camHolder || !cam || !desk) return;
  // The pivot takes the desk's heading but keeps its place; only the camera beneath it moves.
  DORotate(camHolder.get(), desk->eulerAngles(), 0.5f, RotateMode::Fast);
  DOLocalMove(cam->transform(), mainCamSalonStat.pos, 0.5f);
  DOLocalRotate(cam->transform(), mainCamSalonStat.rot, 0.5f);
}

void CameraController::SetCamSkinSalon(Transform* desk) {
  ZeroJoystick();
  KillTweens();
  if (!camHolder || !cam || !desk) return;
  DORotate(camHolder.get(), desk->eulerAngles(), 1.0f, RotateMode::Fast);
  DOLocalMove(cam->transform(), mainCamSkinSalonStat.pos, 1.0f);
  DOLocalRotate(cam->transform(), mainCamSkinSalonStat.rot, 1.0f);
}

void CameraController::SetCamGameplayBack() {
  KillTweens();
  if (!camHolder || !cam) return;
  // Undoes the turn and camera pose of the cabin and salon views. It neither reattaches nor moves
  // the pivot, so a detached rig needs SetCamMainPos instead.
  DORotate(camHolder.get(), Vector3::zero(), 1.0f, RotateMode::Fast);
  DOLocalMove(cam->transform(), mainCamStat.pos, 1.0f);
  DOLocalRotate(cam->transform(), mainCamStat.rot, 1.0f);
}

void CameraController::SetCamStage() {
  if (LevelScreens* ui = LevelScreens::Current())
    ui->ShowMsg("WELCOME TO THE SHOW, ITS TIME TO VOTE FOR THE BEST OUTFIT");
  ZeroJoystick();
  KillTweens();
  if (!camHolder || !cam) return;
  cam->transform()->SetLocalPosition(mainCamStat.pos);
  cam->transform()->SetLocalEulerAngles(mainCamStat.rot);
  camHolder->SetParent(nullptr, true);
  camHolder->SetPosition(preStageCamHolderStat.pos);
  camHolder->SetEulerAngles(preStageCamHolderStat.rot);
  DOMove(camHolder.get(), stageCamHolderStat.pos, 3.0f).SetDelay(0.5f);
  DOLocalRotate(camHolder.get(), stageCamHolderStat.rot, 3.0f).SetDelay(0.5f).OnComplete([] {
    if (EnemyManager* em = EnemyManager::ins.get()) em->PerformSignal();
  });
}

void CameraController::SetCamPreCeremony() {
  KillTweens();
  if (!camHolder || !cam) return;
  // Detaches the pivot, as its configured position and angles are in world space.
  camHolder->SetParent(nullptr, true);
  camHolder->SetPosition(preCeremonyCamHolderStat.pos);
  camHolder->SetEulerAngles(preCeremonyCamHolderStat.rot);
  cam->transform()->SetLocalPosition(preCeremonyMainCamStat.pos);
  cam->transform()->SetLocalEulerAngles(preCeremonyMainCamStat.rot);
}

void CameraController::SetCamCeremony() {
  // Sets the starting pose and stops older tweens, so the flight begins from a known place.
  SetCamPreCeremony();
  if (!camHolder || !cam) return;
  // The pivot supplies the movement and the camera the turn; both end 2.5 seconds after the call.
  DOMove(camHolder.get(), ceremonyCamHolderStat.pos, 2.0f).SetDelay(0.5f).SetEase(Ease::InOutQuad);
  DOLocalRotate(cam->transform(), ceremonyMainCamStat.rot, 2.0f).SetDelay(0.5f).SetEase(Ease::Linear);
}

void CameraController::FollowOnStage(Transform* walker, float closeness) {
  stageWalker_ = walker;
  closeness_ = closeness > 0 ? closeness : 1.0f;
}

// The stage pose is authored for a contestant on the performing spot: the camera's offset from that spot's
// aim point, shortened along the line of sight, then carried along with the walker so the view angle stays.
Vector3 CameraController::FollowTarget(Transform* walker) const {
  MapManager* map = MapManager::ins.get();
  const Vector3 aim = (map ? map->performPos : walker->position()) + Vector3{0, kAimHeight, 0};
  const Quaternion holderRot = Quaternion::Euler(stageCamHolderStat.rot);
  const Vector3 camOffset = holderRot * cam->transform()->localPosition();
  const Vector3 posedCam = stageCamHolderStat.pos + camOffset;
  const Vector3 wantedCam = walker->position() + Vector3{0, kAimHeight, 0} + (posedCam - aim) * closeness_;
  return wantedCam - camOffset;
}

void CameraController::LateUpdate() {
  Transform* walker = stageWalker_.get();
  if (!walker || !camHolder || !cam || camHolder->parent()) return;
  const Vector3 target = FollowTarget(walker);
  const float t = 1.0f - std::exp(-kFollowRate * Time::deltaTime);
  camHolder->SetPosition(Vector3::Lerp(camHolder->position(), target, t));
}
