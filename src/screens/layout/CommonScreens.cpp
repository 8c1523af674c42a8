#include "screens/layout/CommonScreens.h"

#include "engagement/RateManager.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasCurtain.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasDailyReward.h"
#include "screens/CanvasInternet.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasLoading.h"
#include "screens/CanvasOfferGold.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasOnlineRw.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasXMas.h"
#include "screens/MessagePopup.h"
#include "screens/ScreenSwitch.h"
#include "screens/UIManager.h"
#include "screens/layout/Palette.h"
#include "screens/layout/RewardLayout.h"
#include "screens/layout/OfferLayout.h"
#include "screens/layout/WardrobeLayout.h"
#include "screens/layout/Widgets.h"

using vesk::Vector2;

namespace layout {

namespace {

void BuildLoading(UIManager* m, vesk::Transform* root) {
  auto* screen = ScreenRoot<CanvasLoading>("CanvasLoading", root);
  vesk::Transform* t = screen->transform();
  Shade(t, palette::kBlush, "Background");
  Label("Title", t, "VESK RUNWAY", {900, 160}, {0, 380}, 110, palette::kPlum, true);
  Label("Tagline", t, "Dress up. Walk out. Win the crowd.", {900, 80}, {0, 250}, 44, palette::kRose);
  screen->fillImg = ProgressBar("ProgressBar", t, {760, 56}, {0, -520});
  Label("Hint", t, "Getting the runway ready...", {900, 70}, {0, -610}, 38, palette::kInk);
  m->canvasLoading = screen;
}

void BuildCurtain(UIManager* m, vesk::Transform* root) {
  auto* screen = ScreenRoot<CanvasCurtain>("CanvasCurtain", root);
  vesk::Transform* t = screen->transform();
  vesk::GameObject* curtain = FullScreen("Curtain", t);
  screen->sklAnim = curtain->AddComponent<vesk::SkeletonAnimation>();
  // Closing, opening: the curtain's two moves (the drawing side reads the names and progress).
  screen->sklAnim->skeletonData = vesk::SkeletonData::Create({{"animation1", 1.0f}, {"animation2", 1.2f}, {"animation3", 1.2f}},
                                                             "curtain");
  Shade(curtain->transform(), palette::kCurtain, "Drape");
  vesk::Text* wait = Label("WaitText", t, "The judges are deciding...", {960, 100}, {0, -700}, 52, palette::kGold, true);
  screen->waitTxt = wait->gameObject();
  m->canvasCurtain = screen;
}

void BuildInternet(UIManager* m, vesk::Transform* root) {
  auto* screen = ScreenRoot<CanvasInternet>("CanvasInternet", root);
  vesk::Transform* t = screen->transform();
  Shade(t, palette::kShade);
  vesk::Image* card = Panel("Card", t, {860, 620}, {0, 0}, palette::kCream);
  Label("Title", card->transform(), "No internet connection", {780, 110}, {0, 200}, 56, palette::kPlum, true);
  Label("Body", card->transform(), "Connect to the internet to keep playing.", {760, 160}, {0, 40}, 40, palette::kInk);
  vesk::Ref<CanvasInternet> ref(screen);
  CaptionButton("CloseButton", card->transform(), "TRY AGAIN", {460, 120}, {0, -190}, palette::kRose, [ref] {
    if (ref) ref->OnClickClose();
  });
  m->canvasInternet = screen;
}


}  // namespace

void BuildCommonScreens(UIManager* m, vesk::Transform* root) {
  BuildLoading(m, root);
  BuildCurtain(m, root);
  BuildInventory(m, root);
  const Kit kit = Kit::Make();
  m->canvasDailyRw = BuildDailyReward(kit, root);
  m->canvasOnlineRw = BuildOnlineReward(kit, root);
  BuildCustomize(m, root);
  BuildOfferScreens(m, root);
  BuildInternet(m, root);
}

void BuildOverlays(UIManager* m, vesk::Transform* root) {
  m->ratePopup = BuildRatePanel(Kit::Make(), root);

  // Below the top theme badge, which stays readable under "TIMES UP!" and the stage calls.
  vesk::Image* toast = Panel("MessagePopup", root, {980, 150}, {0, 560}, palette::kPlum);
  auto* popup = toast->gameObject()->AddComponent<MessagePopup>();
  popup->popupTxt = Label("popupTxt", toast->transform(), "", {940, 130}, {}, 46, palette::kWhite, true);
  popup->anim = toast->gameObject()->AddComponent<vesk::Animator>();
  toast->raycastTarget = false;
  toast->gameObject()->SetActive(false);
  m->msg = popup;

  vesk::GameObject* cover = FullScreen("ScreenSwitch", root);
  Shade(cover->transform(), palette::kPlum, "Cover");
  // The cover stays up for seconds while the next level is set: a stage sign, not a blank screen.
  const Kit kit = Kit::Make();
  vesk::Image* halo = Dot(kit, "Spotlight", cover->transform(), 560, {0, 160}, palette::kRose);
  halo->raycastTarget = false;
  Dot(kit, "Badge", halo->transform(), 400, {}, palette::kGold)->raycastTarget = false;
  Caption("Star", halo->transform(), glyph::kStar, {300, 260}, {0, 10}, 220, palette::kWhite, true);
  Caption("Title", cover->transform(), "NEXT SHOW", {900, 130}, {0, -230}, 96, palette::kWhite, true);
  Caption("Hint", cover->transform(), "New theme, new racks, new rivals. Get ready!", {900, 90}, {0, -340}, 44,
          palette::kGold, true);
  auto* sw = cover->AddComponent<ScreenSwitch>();
  sw->group = cover->AddComponent<vesk::CanvasGroup>();
  sw->group->alpha = 0;
  sw->group->blocksRaycasts = false;
}

}  // namespace layout
