// The item offer in the real game scene: during shopping on a later level it opens with the level's
// strong ad-priced items for the weak slots, the icon pictures loaded, and a claimed item is worn at once
// from the model the offer loaded in the background. The style screens share the scene's style table.

#include <gtest/gtest.h>

#include "ads/VeskAdController.h"
#include "engine/assets/Camera.h"
#include "catalogue/CustomStyleManager.h"
#include "engine/ui/UI.h"
#include "gameplay/GameSceneFixture.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasXMas.h"
#include "screens/UIManager.h"

namespace {

using gameplay_test::GameSceneTest;

class OfferScene : public GameSceneTest {
 protected:
  vesk::Button* ButtonNamed(vesk::Component* root, const std::string& name) {
    for (vesk::Button* b : root->GetComponentsInChildren<vesk::Button>(true))
      if (b->gameObject()->name == name) return b;
    return nullptr;
  }
  /// Whether `m` wears the outfit pack's pieces (the ones the pack names).
  static bool Wears(const AchieModel& m, const StyleData& s) {
    return ToInt(m.shirtType) == s.shirtType && ToInt(m.skirtType) == s.skirtType && ToInt(m.hairType) == s.hairType &&
           ToInt(m.shoeType) == s.shoeType && ToInt(m.emotionType) == s.emoType && s.shirtType != 0;
  }
  /// The preview camera sees `m` whole, in its own view, and is drawn over `window`'s area of the canvas.
  void ExpectLooksAt(const vesk::Camera& cam, const AchieModel& m, const vesk::RectTransform& window) {
    for (float y : {0.0f, 1.8f}) {
      const vesk::Vector3 v = cam.WorldToViewportPoint(m.transform()->position() + vesk::Vector3{0, y, 0});
      EXPECT_GT(v.z, 0) << m.gameObject()->name;
      EXPECT_GT(v.y, 0.02f) << m.gameObject()->name << " at height " << y;
      EXPECT_LT(v.y, 0.98f) << m.gameObject()->name << " at height " << y;
      EXPECT_NEAR(v.x, 0.5f, 0.05f) << m.gameObject()->name;
    }
    const vesk::Rect area = window.CanvasRect();
    EXPECT_NEAR(cam.rect.center().x * 1080, area.center().x, 1) << cam.gameObject()->name;
    EXPECT_NEAR(cam.rect.center().y * 1920, area.center().y, 1) << cam.gameObject()->name;
    EXPECT_NEAR(cam.rect.width * 1080, area.width, 1) << cam.gameObject()->name;
    EXPECT_EQ(cam.clearFlags, vesk::CameraClearFlags::Depth);
    const int layer = m.transform()->root()->gameObject()->layer();
    EXPECT_NE(layer, 0);
    EXPECT_EQ(cam.cullingMask, 1 << layer) << "a preview camera draws only the preview characters";
    ASSERT_TRUE(vesk::Camera::main());
    EXPECT_EQ(vesk::Camera::main()->cullingMask & (1 << layer), 0) << "the main camera draws the preview layer";
    EXPECT_EQ(vesk::Camera::main()->gameObject()->tag, "MainCamera");
  }

  /// Owns every ad-priced item of a category, so it is never offered.
  template <class List>
  void OwnAdItems(const List& list) {
    for (const auto& r : list)
      if (r.currency == Currency::ADS) GameManager::Data()->playerData.listItemOwned.push_back(r.itemId);
  }
};

TEST_F(OfferScene, AClaimedOfferIsWornAtOnceAndTheClockRunsAgainAfterClosing) {
  EXPECT_EQ(ui->canvasSuggest->customData.get(), GameManager::ins->styleData.get());
  EXPECT_EQ(ui->canvasAchievement->cus.get(), GameManager::ins->styleData.get());
  EXPECT_EQ(ui->canvasEvent->styleData.get(), GameManager::ins->styleData.get());

  GameManager::Data()->playerData.playTime = 2;
  StartLevel(0);
  ASSERT_TRUE(ui->canvasGameplay->IsOpen());
  player->WearClothes(HatType::None);
  // Only the hat slot stays open, so its tile is always among those shown.
  const GameConfig* c = GameManager::Config();
  OwnAdItems(c->scriptableShoe->listShoe);
  OwnAdItems(c->scriptableHair->listHair);
  OwnAdItems(c->scriptableBag->listBag);
  OwnAdItems(c->scriptableWing->listWing);
  OwnAdItems(c->scriptableGlass->listGlass);
  OwnAdItems(c->scriptableNeck->listNeck);
  ui->OpenCanvas(CanvasID::CanvasOfferItem);
  CanvasOfferItem* offer = ui->canvasOfferItem.get();
  ASSERT_TRUE(app->RunUntil([&] { return !offer->IsOpen() || !offer->loadingIcon->activeSelf(); }, 3));
  ASSERT_TRUE(offer->IsOpen()) << "a bare player in the Modern theme always has a hat to be offered";
  EXPECT_EQ(vesk::Time::timeScale, 0);
  OfferItem* hat = nullptr;
  for (OfferItem* t : offer->Tiles()) {
    EXPECT_TRUE(t->icon->sprite) << t->TypeName() << " has no picture";
    if (t->itemType == ToInt(ItemType::Hat)) hat = t;
  }
  ASSERT_TRUE(hat);
  EXPECT_EQ(offer->Tiles().size(), 1u);
  VeskAdController::Instance()->grantRewardedAtOnce = true;
  ASSERT_TRUE(vesk::ui::Click(hat->rwBtn.get()));
  // Worn as soon as its model is there (asked for when the offer opened), even with the clock stopped.
  EXPECT_TRUE(app->RunUntil([&] { return ToInt(player->hatType) == hat->hatType; }, 2)) << "the claimed hat is not worn";
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(offer, "CloseButton")));
  EXPECT_EQ(vesk::Time::timeScale, 1);
  EXPECT_TRUE(ui->moveJoystick->activeSelf());
}

TEST_F(OfferScene, PreviewCharactersWearTheStyleBeingTriedOnlyWhileTheirScreenIsOpen) {
  const CustomStyleManager* styles = GameManager::ins->styleData.get();
  CanvasAchievement* ach = ui->canvasAchievement.get();
  ASSERT_TRUE(ach->achiMo && ach->achiCam);
  AchieModel* model = ach->achiMo.get();
  EXPECT_FALSE(model->gameObject()->activeInHierarchy()) << "shown before its screen opened";
  EXPECT_FALSE(ach->achiCam->activeInHierarchy());
  auto* achCam = ach->achiCam->GetComponent<vesk::Camera>();
  ASSERT_TRUE(achCam);
  ExpectLooksAt(*achCam, *model, *vesk::ui::RectOf(ach->rewardIcon->gameObject()));

  ui->OpenCanvas(CanvasID::CanvasAchievement);
  app->RunFor(1.0f);
  EXPECT_TRUE(model->gameObject()->activeInHierarchy());
  EXPECT_TRUE(achCam->isActiveAndEnabled());
  EXPECT_FALSE(ach->rewardIcon->gameObject()->activeSelf()) << "the stand-in picture covers the character";
  const TapButtonTheme* first = ach->grupButtonTheme->tapButtons[0].get();
  const TapButtonTheme* second = ach->grupButtonTheme->tapButtons[1].get();
  ASSERT_TRUE(styles->GetStyleData(first->idStyle) && styles->GetStyleData(second->idStyle));
  EXPECT_TRUE(Wears(*model, *styles->GetStyleData(first->idStyle))) << "the first tab's reward is not tried on";
  ach->grupButtonTheme->tapButtons[1]->HandleClick();
  app->RunFor(1.0f);
  EXPECT_TRUE(Wears(*model, *styles->GetStyleData(second->idStyle))) << "a new tab's reward is not tried on";
  EXPECT_NE(model->anim->GetCurrentAnimatorStateInfo().name, "") << "no pose";
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(ach, "CloseButton")));
  app->RunFor(0.1f);
  EXPECT_FALSE(model->gameObject()->activeInHierarchy()) << "still shown after closing";
  EXPECT_FALSE(ach->achiCam->activeInHierarchy());

  CanvasXMas* xmas = ui->canvasEvent.get();
  ASSERT_TRUE(xmas->XmasGroup);
  ASSERT_EQ(xmas->listModel.size(), 4u);
  EXPECT_FALSE(xmas->XmasGroup->activeSelf());
  const auto cams = xmas->XmasGroup->GetComponentsInChildren<vesk::Camera>(true);
  ASSERT_EQ(cams.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    ExpectLooksAt(*cams[i], *xmas->listModel[i], *vesk::ui::RectOf(xmas->listXmasItem[i]->icon->gameObject()));
  // Closed at once the first time: the characters' pieces had not loaded yet.
  ui->OpenCanvas(CanvasID::CanvasEvent);
  ui->CloseCanvas(CanvasID::CanvasEvent);
  app->RunFor(0.5f);
  ui->OpenCanvas(CanvasID::CanvasEvent);
  app->RunFor(1.0f);
  EXPECT_TRUE(xmas->XmasGroup->activeInHierarchy());
  for (int i = 0; i < 4; ++i) {
    const StyleData* s = styles->GetStyleData(CanvasXMas::kFirstStyle + i);
    ASSERT_TRUE(s);
    EXPECT_TRUE(Wears(*xmas->listModel[i], *s)) << "holiday character " << i << " does not wear style " << s->styleId;
    EXPECT_TRUE(cams[i]->isActiveAndEnabled());
    EXPECT_FALSE(xmas->listXmasItem[i]->icon->gameObject()->activeSelf());
  }
  ASSERT_TRUE(vesk::ui::Click(ButtonNamed(xmas, "CloseButton")));
  app->RunFor(0.1f);
  EXPECT_FALSE(xmas->XmasGroup->activeInHierarchy()) << "the holiday characters stay after closing";
  for (auto* c : cams) EXPECT_FALSE(c->isActiveAndEnabled());
}

}  // namespace
