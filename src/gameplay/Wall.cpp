#include "gameplay/Wall.h"

#include "gameplay/CameraController.h"
#include "gameplay/PlayerController.h"

using namespace vesk;

// After every Update, so the camera's wall ray of this frame is already cast.
void Wall::LateUpdate() {
  if (!render) return;
  bool visible = true;
  if (PlayerController* p = PlayerController::ins.get())
    if (Vector3::Distance(p->transform()->position(), transform()->position()) < 2.5f) visible = false;
  if (const CameraController* cam = CameraController::ins.get(); cam && cam->hit.RefersTo(transform())) visible = false;
  if (static_cast<int>(visible) == shown_) return;
  shown_ = visible;
  render->SetEnabled(visible);
}
