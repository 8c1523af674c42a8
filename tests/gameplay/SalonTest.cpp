// The salon seats in the real shop: the ring empties in 1.5 s of standing on the stone, then the hair salon seats a
// player who wears hair (or says why not) and the skin capsule takes the player in, once per stay.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/HairSalon.h"
#include "gameplay/SkinSalon.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/MessagePopup.h"

namespace {

using gameplay_test::GameSceneTest;

class SalonTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    if (HasFatalFailure()) return;
    StartLevel(0);
    app->RunFor(2.5f);
    Transform* shop = map->shopZone->transform();
    hair = shop->Find("HairSalon")->gameObject()->GetComponent<HairSalon>();
    skin = shop->Find("SkinSalon")->gameObject()->GetComponent<SkinSalon>();
    body = player->GetComponent<vesk::SphereCollider>();
    ASSERT_TRUE(hair && skin && body);
  }
  // Stands on `salon`'s stone for `seconds`, one stay a frame, as the physics step reports it.
  void Stay(Salon* salon, float seconds) {
    constexpr float kDt = 1.0f / 60.0f;
    for (float t = 0; t < seconds; t += kDt) {
      app->RunFor(kDt);
      salon->OnTriggerStay(body);
    }
  }
  std::string Toast() const { return ui->msg->popupTxt->text; }

  using Transform = vesk::Transform;
  HairSalon* hair = nullptr;
  SkinSalon* skin = nullptr;
  vesk::Collider* body = nullptr;
};

TEST_F(SalonTest, WithoutHairTheSalonSaysSoOncePerStay) {
  player->hairType = HairType::None;
  ui->msg->popupTxt->text = "";
  hair->OnTriggerEnter(body);
  EXPECT_TRUE(hair->steppingStone->gameObject()->activeSelf());
  Stay(hair, 1.3f);
  EXPECT_EQ(Toast(), "") << "the ring takes 1.5 s";
  EXPECT_FALSE(hair->isSit);
  Stay(hair, 0.3f);
  EXPECT_EQ(Toast(), "You don't have hair");
  EXPECT_TRUE(hair->isSit);
  EXPECT_FALSE(ui->canvasHairSalon->IsOpen());

  ui->msg->popupTxt->text = "";
  Stay(hair, 2.0f);
  EXPECT_EQ(Toast(), "") << "staying on must not refuse again";

  // Leaving puts the backup ring back; coming back runs the ring again.
  hair->OnTriggerExit(body);
  EXPECT_FALSE(hair->isSit);
  EXPECT_NEAR(hair->backupCircle->transform()->localPosition().y, 0.005f, 1e-6);
  hair->OnTriggerEnter(body);
  Stay(hair, 1.6f);
  EXPECT_EQ(Toast(), "You don't have hair");
}

TEST_F(SalonTest, WithHairTheSalonSeatsThePlayer) {
  player->hairType = HairType::Hair1;
  hair->OnTriggerEnter(body);
  Stay(hair, 1.6f);
  EXPECT_TRUE(hair->isSit);
  EXPECT_TRUE(ui->canvasHairSalon->IsOpen());
  // The screen's close button stands the player up and brings the HUD back.
  ui->canvasHairSalon->OnClickClose();
  EXPECT_FALSE(ui->canvasHairSalon->IsOpen());
  EXPECT_TRUE(ui->canvasGameplay->IsOpen());
}

TEST_F(SalonTest, TheCapsuleTakesThePlayerInAfterTheRing) {
  skin->OnTriggerEnter(body);
  Stay(skin, 1.3f);
  EXPECT_FALSE(skin->isSit);
  Stay(skin, 0.3f);
  EXPECT_TRUE(skin->isSit);
  // The player glides into the capsule for a second; the colour screen opens on arrival.
  EXPECT_TRUE(app->RunUntil([&] { return ui->canvasSkinSalon->IsOpen(); }, 1.5f));
  ui->canvasSkinSalon->OnClickClose();
  EXPECT_FALSE(ui->canvasSkinSalon->IsOpen());
  EXPECT_TRUE(ui->canvasGameplay->IsOpen());
}

// Where the camera ends up in each seat: inside the shop's walls, in front of the player's face and looking at
// the player, so the colour being picked is seen on the player (not a wall's back or the back of a head).
TEST_F(SalonTest, EachSeatIsFilmedFromTheFrontFromInsideTheShop) {
  using vesk::Vector3;
  // The inner faces of the shop's walls, from the scene file's walls (centre and size).
  float minX = -1e9f, maxX = 1e9f, maxZ = 1e9f;
  Transform* shop = map->shopZone->transform();
  for (int i = 0; i < shop->childCount(); ++i) {
    Transform* t = shop->GetChild(i);
    const std::string& n = t->gameObject()->name;
    const auto* r = t->gameObject()->GetComponent<vesk::BoxCollider>();
    if (!r || n.rfind("Wall", 0) != 0) continue;
    const Vector3 c = t->position();
    if (n == "WallLeft") minX = c.x + 0.5f * r->size().x;
    if (n == "WallRight") maxX = c.x - 0.5f * r->size().x;
    if (n == "WallBack") maxZ = c.z - 0.5f * r->size().z;
  }
  ASSERT_LT(maxZ, 1e8f);
  auto expectFilmedFromTheFront = [&](const char* what) {
    SCOPED_TRACE(what);
    const Vector3 cam = camera->cam->transform()->position();
    EXPECT_GT(cam.x, minX);
    EXPECT_LT(cam.x, maxX);
    EXPECT_LT(cam.z, maxZ) << "the camera is behind the back wall";
    const Vector3 head = player->model->position() + Vector3{0, 1.0f, 0};
    Vector3 toCam = cam - head;
    toCam.y = 0;
    EXPECT_GT(Vector3::Dot(player->model->forward(), toCam.normalized()), 0.8f) << "the player faces away";
    EXPECT_GT(Vector3::Dot(camera->cam->transform()->forward(), (head - cam).normalized()), 0.85f)
        << "the camera looks past the player";
  };
  player->hairType = HairType::Hair1;
  hair->OnTriggerEnter(body);
  Stay(hair, 1.6f);
  ASSERT_TRUE(hair->isSit);
  app->RunFor(1.2f);
  expectFilmedFromTheFront("hair salon");
  EXPECT_EQ(player->anim->GetCurrentAnimatorStateInfo().name, "Sit") << "seated in the chair";
  ui->canvasHairSalon->OnClickClose();
  hair->OnTriggerExit(body);
  app->RunFor(1.2f);

  skin->OnTriggerEnter(body);
  Stay(skin, 1.6f);
  ASSERT_TRUE(skin->isSit);
  app->RunFor(1.2f);
  expectFilmedFromTheFront("skin capsule");
  ui->canvasSkinSalon->OnClickClose();
  skin->OnTriggerExit(body);
  app->RunFor(1.0f);

  // The cabin: the player has turned to a shelf; the cabin view turns the player round to face the camera.
  player->model->SetRotation(vesk::Quaternion::identity());
  camera->SetCamCabin();
  app->RunFor(1.2f);
  const Vector3 toCam = camera->cam->transform()->position() - player->model->position();
  EXPECT_GT(Vector3::Dot(player->model->forward(), Vector3{toCam.x, 0, toCam.z}.normalized()), 0.8f)
      << "the cabin shows the player's back";
}

}  // namespace
