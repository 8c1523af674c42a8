#include "screens/layout/LevelLoopScreens.h"

#include "gameplay/MapManager.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasCabin.h"
#include "screens/CanvasCurtain.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasDailyReward.h"
#include "screens/CanvasEnd.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasInternet.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasLeaderBoard.h"
#include "screens/CanvasOfferGold.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasOnlineRw.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasXMas.h"
#include "screens/UIManager.h"

namespace layout {

namespace {

void ToTop(UICanvas* screen) {
  if (screen) screen->transform()->SetAsLastSibling();
}

// The world marker of the tutorial shelf, on the first skirt shelf of the map (none without a map).
vesk::Transform* TutorialShelfMarker() {
  MapManager* map = MapManager::ins.get();
  if (!map) return nullptr;
  for (auto& shelf : map->skirtShelfList) {
    if (!shelf) continue;
    vesk::GameObject* marker = vesk::GameObject::Create("TutorialShelfMarker");
    marker->transform()->SetPosition(shelf->transform()->position());
    return marker->transform();
  }
  return nullptr;
}

}  // namespace

void BuildLevelLoopScreens(UIManager* m, vesk::Transform* uiRoot) {
  const Kit kit = Kit::Make();
  // Drawing order, bottom first: the level's own screens, then the popups that open over them.
  m->canvasStart = BuildStart(kit, uiRoot);
  m->canvasGameplay = BuildGameplay(kit, uiRoot);
  m->canvasCabin = BuildCabin(kit, uiRoot);
  m->canvasHairSalon = BuildHairSalon(kit, uiRoot);
  m->canvasSkinSalon = BuildSkinSalon(kit, uiRoot);
  m->canvasRatePerformance = BuildRatePerformance(kit, uiRoot);
  m->canvasLeaderBoard = BuildLeaderBoard(kit, uiRoot);
  m->canvasEnd = BuildEnd(kit, uiRoot);
  // The meta screens built earlier open over the start screen and the HUD (daily reward, offers).
  ToTop(m->canvasCurtain.get());
  for (UICanvas* meta : std::initializer_list<UICanvas*>{
           m->canvasInventory.get(), m->canvasDailyRw.get(), m->canvasOnlineRw.get(), m->canvasStylish.get(),
           m->canvasCustomize.get(), m->canvasOfferGold.get(), m->canvasOfferItem.get(), m->canvasSuggest.get(),
           m->canvasAchievement.get(), m->canvasEvent.get()})
    ToTop(meta);
  m->canvasTutorial = BuildTutorial(kit, uiRoot);
  m->canvasTutorial->tutoShelf = TutorialShelfMarker();
  m->canvasSetting = BuildSetting(kit, uiRoot);
  ToTop(m->canvasInternet.get());
}

}  // namespace layout
