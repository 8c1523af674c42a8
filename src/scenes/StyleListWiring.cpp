#include "scenes/StyleListWiring.h"

#include "catalogue/CatalogueAssets.h"
#include "catalogue/CustomStyleManager.h"
#include "gameplay/GameManager.h"
#include "scenes/GameSceneLayout.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasXMas.h"
#include "screens/UIManager.h"

namespace scenes {

CustomStyleManager* WireStyleList(GameManager* game, UIManager* ui, const std::string& key) {
  auto* text = dynamic_cast<vesk::TextAsset*>(vesk::AssetDatabase::Get().LoadNow(key));
  const std::vector<StyleData>* list = text ? CatalogueAssets::ToStyleList(text) : nullptr;
  if (!list) {
    const std::string msg =
        "the style list \"" + key + "\" does not load; check data/assets.json and the list's fields.";
    vesk::Debug::LogError(msg);
    throw SceneBuildError(msg);
  }
  auto* styles = vesk::GameObject::Create("CustomStyleManager")->AddComponent<CustomStyleManager>();
  styles->styleList = *list;
  if (game) game->styleData = styles;
  if (ui && ui->canvasStylish) ui->canvasStylish->styleData = styles;
  if (ui && ui->canvasCustomize) ui->canvasCustomize->styleData = styles;
  if (ui && ui->canvasSuggest) ui->canvasSuggest->customData = styles;
  if (ui && ui->canvasAchievement) ui->canvasAchievement->cus = styles;
  if (ui && ui->canvasEvent) ui->canvasEvent->styleData = styles;
  return styles;
}

}  // namespace scenes
