#pragma once
// A small level-loop scene: the real screens and their widget trees on a portrait canvas, the screen
// manager, and light managers (map with the eight themes and no shelves, a few rivals without navigation,
// the player, camera rig with its joystick, sound manager, a fresh player record). Buttons are pressed
// through the pointer path; time runs through the Application.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/VeskAdController.h"
#include "catalogue/CatalogueAssets.h"
#include "catalogue/CustomStyleManager.h"
#include "catalogue/GameConfig.h"
#include "engine/ui/UI.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "progress/DataManager.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasCabin.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasDailyReward.h"
#include "screens/CanvasEnd.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasLeaderBoard.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasOfferGold.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasXMas.h"
#include "screens/MessagePopup.h"
#include "screens/ScreenSwitch.h"
#include "screens/UIManager.h"
#include "screens/layout/CommonScreens.h"
#include "screens/layout/LevelLoopScreens.h"
#include "sdk/EventFile.h"
#include "services/GAManager.h"
#include "support/EventSchema.h"
#include "services/GameSettings.h"
#include "support/TestApp.h"

namespace screens_test {

using Tolvar::Analytics::GAManager;

class LoopTest : public vesk::test::AppTest {
 protected:
  static constexpr int kRivals = 5;

  LoopTest() {
    using namespace vesk;
    // The boot scene's cloud services check has passed: analytics events are sent.
    GAManager::OnCloudServicesAvailable();
    // Managers first: the screens read them while being built (the tutorial marker) and when opened.
    GameObject* gm = GameObject::Create("GameManager");
    data = gm->AddComponent<DataManager>();
    data->LoadData();
    config = gm->AddComponent<GameConfig>();
    game = gm->AddComponent<GameManager>();
    game->data = data;
    game->config = config;
    config->scriptableShirt = &shirts;
    config->scriptableFullDress = &dresses;

    map = GameObject::Create("MapManager")->AddComponent<MapManager>();
    for (int t = 0; t < 8; ++t) map->listTheme.push_back({static_cast<ThemePool>(t), ""});
    map->currentTheme = map->listTheme[0];
    map->initPos = GameObject::Create("InitPos")->transform();
    map->door = GameObject::Create("Door")->transform();
    map->shopZone = GameObject::Create("Shop");
    map->stageZone = GameObject::Create("Stage");
    map->ceremonyZone = GameObject::Create("Ceremony");
    map->skirtShelfList.push_back(GameObject::Create("SkirtShelf")->AddComponent<Shelf>());
    map->skirtShelfList[0]->transform()->SetPosition({4, 0, 12});

    feel = GameObject::Create("FeelingManager")->AddComponent<FeelingManager>();
    enemies = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    for (int i = 0; i < kRivals; ++i) {
      auto* e = GameObject::Create("Rival" + std::to_string(i))->AddComponent<Enemy>();
      e->candidateName = "Rival" + std::to_string(i);
      enemies->enemyList.push_back(e);
    }
    GameObject* playerObject = GameObject::Create("Player");
    player = playerObject->AddComponent<PlayerController>();
    player->model = GameObject::Create("Model", playerObject->transform())->transform();

    Canvas* canvas = ui::CreateCanvas("UI", 10);
    ui = canvas->gameObject()->AddComponent<UIManager>();
    layout::BuildCommonScreens(ui, canvas->transform());
    layout::BuildLevelLoopScreens(ui, canvas->transform());
    for (int i = 0; i < 3; ++i)
      stands.push_back(GameObject::Create("Stand" + std::to_string(i))->transform());
    for (int i = 0; i < 3; ++i) stands[i]->SetPosition({-2.0f + 2.0f * i, 1, 30});
    ui->canvasEnd->standList = {stands[0], stands[1], stands[2]};
    GameObject* stickObject = ui::CreateElement("MoveJoystick", canvas->transform(), {360, 360}, {0, -640});
    stick = stickObject->AddComponent<Joystick>();
    stick->background = ui::RectOf(ui::CreateImage("Ring", stickObject->transform(), {360, 360})->gameObject());
    stick->handle = ui::RectOf(ui::CreateImage("Knob", stickObject->transform(), {140, 140})->gameObject());
    ui->moveJoystick = stickObject;
    player->joystick = stick;
    layout::BuildOverlays(ui, canvas->transform());

    // The game's style table, shared by the screens as the scene shares it.
    styles = GameObject::Create("CustomStyleManager")->AddComponent<CustomStyleManager>();
    if (auto* list = CatalogueAssets::ToStyleList(dynamic_cast<TextAsset*>(AssetDatabase::Get().LoadNow("styles/StyleList"))))
      styles->styleList = *list;
    game->styleData = styles;
    ui->canvasStylish->styleData = styles;
    ui->canvasCustomize->styleData = styles;
    ui->canvasSuggest->customData = styles;
    ui->canvasAchievement->cus = styles;
    ui->canvasEvent->styleData = styles;

    camera = GameObject::Create("CameraController")->AddComponent<CameraController>();
    camera->moveJoystick = stick;
    ads = VeskAdController::Instance();
    settings = Tolvar::GameSettings::Instance();
    app->Step(1.0f / 60);  // first frame: Start calls, canvas layout
  }

  PlayerData& P() { return data->playerData; }
  /// The real catalogue of a category with its theme scores built.
  template <class R>
  typename ItemCategory<R>::Container* LoadCatalogue() {
    auto* text = dynamic_cast<vesk::TextAsset*>(
        vesk::AssetDatabase::Get().LoadNow("catalogue/" + std::string(ItemCategory<R>::catalogueName)));
    auto* c = CatalogueAssets::ToContainer<R>(text);
    if (c) c->Init();
    return c;
  }
  bool Click(vesk::Button* b) { return vesk::ui::Click(b); }
  bool Click(const vesk::Ref<vesk::Button>& b) { return vesk::ui::Click(b.get()); }
  /// The button of a screen element found by object name (depth first, active or not).
  vesk::Button* ButtonNamed(vesk::Component* root, const std::string& name) {
    for (vesk::Button* b : root->GetComponentsInChildren<vesk::Button>(true))
      if (b->gameObject()->name == name) return b;
    return nullptr;
  }
  bool Shown(const vesk::Ref<vesk::GameObject>& go) { return go && go->activeInHierarchy(); }
  std::string Toast() {
    MessagePopup* m = ui->msg.get();
    return m && m->gameObject()->activeSelf() && m->popupTxt ? m->popupTxt->text : "";
  }
  /// Every event a screen test made the game send reached the event file, in order, as an event of the game
  /// with the parameters that event carries (support/EventSchema.h).
  void TearDown() override {
    std::vector<nlohmann::json> lines;
    std::string error;
    ASSERT_TRUE(sdk::EventFile::Read(app->DataDir(), [&](const nlohmann::json& j) {
      if (j["service"] == "analytics") lines.push_back(j);
    }, error)) << error;
    const auto& sent = GAManager::Events();
    ASSERT_EQ(lines.size(), sent.size()) << "every sent event is in the file";
    for (size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(lines[i]["name"], sent[i].name);
      EXPECT_EQ(vesk::test::CheckAnalyticsLine(lines[i]), "") << lines[i].dump();
    }
  }

  /// Runs until `pred` holds or `timeout` seconds passed; the seconds it took (negative on timeout).
  double SecondsUntil(const std::function<bool()>& pred, float timeout) {
    const double from = vesk::Time::time;
    return app->RunUntil(pred, timeout) ? vesk::Time::time - from : -1.0;
  }

  ScriptableShirt shirts;
  ScriptableDress dresses;
  DataManager* data = nullptr;
  GameConfig* config = nullptr;
  GameManager* game = nullptr;
  CustomStyleManager* styles = nullptr;
  MapManager* map = nullptr;
  FeelingManager* feel = nullptr;
  EnemyManager* enemies = nullptr;
  PlayerController* player = nullptr;
  CameraController* camera = nullptr;
  UIManager* ui = nullptr;
  vesk::Joystick* stick = nullptr;
  VeskAdController* ads = nullptr;
  Tolvar::GameSettings* settings = nullptr;
  std::vector<vesk::Transform*> stands;
};

}  // namespace screens_test
