/*
 * Compares the player's outfit with the level theme and gives each category row a perfect, not-bad
 * or empty marker. Opening fills the header at once and runs CheckOutfit half a second later.
 * CheckOutfit first resets the rows and markers, then reads the worn types from PlayerController
 * and their theme scores through GameConfig. Leaving restores the gameplay camera, the rivals and
 * the joystick before the cabin canvas is swapped for the gameplay one.
 */
#include "screens/CanvasCabin.h"

#include "ads/VeskAdController.h"
#include "catalogue/GameConfig.h"
#include "foundation/Timer.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerController.h"
#include "gameplay/ShelfFilter.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

namespace {

void Show(const vesk::Ref<vesk::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Shows the marker for one worn category: Empty for nothing, else Perfect above `perfectAbove`, else NotBad.
template <class Record>
void Mark(bool worn, const Record* record, ThemePool theme, int perfectAbove, const vesk::Ref<vesk::GameObject>& perfect,
          const vesk::Ref<vesk::GameObject>& notBad, const vesk::Ref<vesk::GameObject>& empty) {
  if (!worn) {
    Show(empty, true);
    return;
  }
  // A worn item without a record scores 0 and so shows NotBad, not Empty. The comparison is
  // strict: with a threshold of 2, a score of 3 is Perfect and 2 is NotBad.
  const int score = record ? ThemeScoreOf(*record, theme) : 0;
  Show(score > perfectAbove ? perfect : notBad, true);
}

}  // namespace

void CanvasCabin::OnOpen() {
  UICanvas::OnOpen();
  Setup();
  screens::Ads()->ShowBannerAd(true, false);
}

void CanvasCabin::Setup() {
  const PlayerData* player = screens::Player();
  screens::SetText(goldTxt.get(), std::to_string(player ? player->coin : 0));
  const ThemeData theme = screens::CurrentTheme();
  screens::SetText(titleTxt.get(), screens::ThemeName(theme.theme));
  screens::SetThemeIcon(iconTheme.get(), theme);
  // The timer callback goes through this Ref and checks it, so it does nothing if the canvas is
  // gone when the delay ends.
  vesk::Ref<CanvasCabin> self(this);
  Timer::Schedule(this, kCheckDelay, [self] {
    if (CanvasCabin* c = self.get()) c->CheckOutfit();
  });
}

// Can be run again at any time, because it starts from a known state: rows on, markers off. Mark
// only switches markers on, so without this reset a category could show the marker of an earlier
// outfit beside the new one.
void CanvasCabin::CheckOutfit() {
  for (auto* g : {&groupSkirt, &groupShirt, &groupDress, &groupHair, &groupShoe, &groupHat, &groupWing, &groupGlass,
                  &groupNeck, &groupBag, &groupEmotion})
    Show(*g, true);
  for (auto* m : {&hatPerfect, &hatNotBad, &hatEmpty, &shirtPerfect, &shirtNotBad, &shirtEmpty, &dressPerfect,
                  &dressNotBad, &dressEmpty, &skirtPerfect, &skirtNotBad, &skirtEmpty, &shoePerfect, &shoeNotBad,
                  &shoeEmpty, &hairPerfect, &hairNotBad, &hairEmpty, &wingPerfect, &wingNotBad, &wingEmpty,
                  &glassPerfect, &glassNotBad, &glassEmpty, &neckPerfect, &neckNotBad, &neckEmpty, &bagPerfect,
                  &bagNotBad, &bagEmpty, &emotionPerfect, &emotionNotBad, &emotionEmpty})
    Show(*m, false);

  PlayerController* p = PlayerController::ins.get();
  GameConfig* c = GameManager::Config();
  // Without a player the rows stay visible with no marker in them. A missing config is tolerated
  // instead: the records are then null and worn items fall to NotBad.
  if (!p) return;
  const ThemePool theme = screens::CurrentTheme().theme;
  const int k = kPerfectAbove;
  Mark(p->hatType != HatType::None, c ? c->GetHatData(p->hatType) : nullptr, theme, k, hatPerfect, hatNotBad, hatEmpty);
  Mark(p->shirtType != ShirtType::None, c ? c->GetShirtData(p->shirtType) : nullptr, theme, k, shirtPerfect,
       shirtNotBad, shirtEmpty);
  Mark(p->skirtType != SkirtType::None, c ? c->GetSkirtData(p->skirtType) : nullptr, theme, k, skirtPerfect,
       skirtNotBad, skirtEmpty);
  Mark(p->shoeType != ShoeType::None, c ? c->GetShoeData(p->shoeType) : nullptr, theme, k, shoePerfect, shoeNotBad,
       shoeEmpty);
  Mark(p->hairType != HairType::None, c ? c->GetHairData(p->hairType) : nullptr, theme, k, hairPerfect, hairNotBad,
       hairEmpty);
  Mark(p->wingType != WingType::None, c ? c->GetWingData(p->wingType) : nullptr, theme, k, wingPerfect, wingNotBad,
       wingEmpty);
  Mark(p->glassType != GlassType::None, c ? c->GetGlassData(p->glassType) : nullptr, theme, k, glassPerfect,
       glassNotBad, glassEmpty);
  Mark(p->neckType != NeckType::None, c ? c->GetNeckData(p->neckType) : nullptr, theme, k, neckPerfect, neckNotBad,
       neckEmpty);
  Mark(p->bagType != BagType::None, c ? c->GetBagData(p->bagType) : nullptr, theme, k, bagPerfect, bagNotBad, bagEmpty);
  Mark(p->emotionType != EmotionType::None, c ? c->GetEmotionData(p->emotionType) : nullptr, theme, k, emotionPerfect,
       emotionNotBad, emotionEmpty);
  // The dress is handled last because it overrides rows already filled above. The shirt and skirt
  // markers keep their state, but their rows are switched off.
  if (p->dressType != FullDressType::None) {
    // A full dress replaces the shirt and skirt rows.
    Show(groupDress, true);
    Show(groupShirt, false);
    Show(groupSkirt, false);
    // A dress is judged against its own higher threshold: a score of 8 is Perfect and 7 is NotBad,
    // while a single item would already be Perfect at 3.
    Mark(true, c ? c->GetDressData(p->dressType) : nullptr, theme, kDressPerfectAbove, dressPerfect, dressNotBad,
         dressEmpty);
  } else {
    Show(groupDress, false);
    Show(dressEmpty, true);
  }
}

void CanvasCabin::OnClose() {
  UICanvas::OnClose();
  for (auto* g : {&groupSkirt, &groupShirt, &groupDress, &groupHair, &groupShoe, &groupHat, &groupWing, &groupGlass,
                  &groupNeck, &groupBag, &groupEmotion})
    Show(*g, false);
}

// The world is put back first and the screens are swapped after it. Opening the gameplay canvas
// runs its Setup again, which keeps the running count-down because the canvas was hidden rather
// than closed.
void CanvasCabin::OnExitClick() {
  screens::PlayClick();
  if (CameraController* cam = CameraController::ins.get()) cam->SetCamGameplayBack();
  if (EnemyManager* em = EnemyManager::ins.get()) em->ContinueAllenemy();
  screens::ShowMoveJoystick(true);
  UIManager* ui = UIManager::ins.get();
  if (ui) {
    ui->CloseCanvas(CanvasID::CanvasCabin);
    ui->OpenCanvas(CanvasID::CanvasGameplay);
  } else {
    // With no UIManager to close the canvas, it closes itself, so the rows are still hidden.
    OnClose();
  }
  screens::Ads()->ShowInterAd("click_close_cabin", nullptr);
  if (screens::PlayTime() == 1) Tolvar::Analytics::GAManager::Checkpoint(1, 6);
}

void CanvasCabin::OnClickSetting() {
  screens::PlayClick();
  if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasSetting);
}

void CanvasCabin::Update() { screens::AwayCountdown(timerText.get()); }
