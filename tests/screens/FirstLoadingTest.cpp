#include <gtest/gtest.h>

#include "catalogue/ScriptableData.h"
#include "engine/net/Reachability.h"
#include "engine/storage/PlayerPrefs.h"
#include "screens/FirstLoading.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

class FirstLoadingTest : public test::AppTest {
 protected:
  void Boot(bool online, bool firstLaunch) {
    app->Service<Reachability>().SetMode(online ? Reachability::Mode::ForceOnline : Reachability::Mode::ForceOffline);
    // A stored 0 marks a launch that is not the first. For a first launch the key is left unset,
    // and the mode and key are in place before the component exists.
    if (!firstLaunch) {
      PlayerPrefs::SetInt(FirstLoading::kFirstTimeKey, 0);
      PlayerPrefs::Save();
    }
    SceneManager::RegisterScene(1, "game", [this](Scene&) { gameLoadedAt = Time::time; });
    GameObject::Create("ScriptableData")->AddComponent<ScriptableData>();
    auto* go = GameObject::Create("FirstLoading");
    loading = go->AddComponent<FirstLoading>();
    auto make = [&](const char* name) { return Ref<GameObject>(GameObject::Create(name, go->transform())); };
    loading->ageContent = make("ageContent");
    loading->ageContent->SetActive(false);
    loading->tickImg = make("tick");
    loading->tickImg->SetActive(false);
    loading->dotTxt = make("dot");
    loading->confirmBtn = make("confirm");
    loading->confirmBtn->SetActive(false);
    loading->whiteBg = make("white");
    loading->topGrp = make("topGrp");
    loading->topTxt = make("topTxt")->AddComponent<Text>();
    for (int i = 0; i < 3; ++i) {
      auto year = make("year");
      loading->ageTxtList.emplace_back(year->AddComponent<Text>());
      // The middle year starts hidden, so a test can see that the first tap on an arrow reveals
      // it.
      if (i == 1) year->SetActive(false);
    }
    loading->fillImg = make("fill")->AddComponent<Image>();
  }
  FirstLoading* loading = nullptr;
  // Negative means that the game scene has not been loaded yet.
  double gameLoadedAt = -1;
};

TEST_F(FirstLoadingTest, FirstLaunchPanelClosesItselfAfterTheCountDown) {
  Boot(true, true);
  ASSERT_TRUE(app->RunUntil([&] { return loading->panelOpenedAt >= 0; }, 30));
  // The default of 1 makes a missing key fail the check, so a 0 proves that the value was written.
  EXPECT_EQ(PlayerPrefs::GetInt(FirstLoading::kFirstTimeKey, 1), 0) << "cleared before the panel shows";
  EXPECT_TRUE(loading->ageContent->activeSelf());
  EXPECT_NEAR(loading->panelOpenedAt, 17.0, 0.05);  // 1 + 4 x 4 seconds of status lines
  // The panel closes 21 seconds after it opened, so 5.5 seconds remain after 15.5 and the text
  // shows 5s.
  app->RunFor(15.5f);
  EXPECT_EQ(loading->topTxt->text, "Auto close and show later in 5s");
  ASSERT_TRUE(app->RunUntil([&] { return loading->isConfirmed; }, 10));
  EXPECT_NEAR(Time::time - loading->panelOpenedAt, 21.0, 0.05);
  EXPECT_FALSE(loading->ageContent->activeSelf());
  EXPECT_TRUE(loading->topGrp->activeSelf());
  ASSERT_TRUE(app->RunUntil([&] { return gameLoadedAt >= 0; }, 10));
  EXPECT_NEAR(gameLoadedAt - Time::time, 0, 0.1);
}

TEST_F(FirstLoadingTest, ATapOnAYearArrowAlsoTicksThePolicy) {
  Boot(true, true);
  ASSERT_TRUE(app->RunUntil([&] { return loading->panelOpenedAt >= 0; }, 30));
  EXPECT_EQ(loading->ageTxtList[1]->text, "2000");
  EXPECT_FALSE(loading->ageTxtList[1]->gameObject()->activeSelf());
  loading->OnClickLeft();
  EXPECT_TRUE(loading->isAgreePolicy);
  EXPECT_TRUE(loading->tickImg->activeSelf());
  EXPECT_FALSE(loading->dotTxt->activeSelf());
  EXPECT_TRUE(loading->ageTxtList[1]->gameObject()->activeSelf());
  // One step to the left moves the middle year from 2000 to 1999, and the entry before it shows
  // the year below, 1998.
  EXPECT_EQ(loading->ageTxtList[0]->text, "1998");
  EXPECT_EQ(loading->ageTxtList[1]->text, "1999");
  // Agreed: the first auto-close is off; the confirm button comes after 10 seconds.
  app->RunFor(10.1f);
  EXPECT_TRUE(loading->confirmBtn->activeSelf());
  EXPECT_FALSE(loading->isConfirmed);
  loading->OnClickConfirm();
  EXPECT_TRUE(loading->isConfirmed);
}

TEST_F(FirstLoadingTest, LaterLaunchGoesStraightToTheGameSceneAfterSixAndAHalfSeconds) {
  struct Case {
    bool online, first;
  };
  // A second launch, and a first launch without a connection, both take the short path.
  for (Case c : {Case{true, false}, Case{false, true}}) {
    // The load time is checked as an absolute 6.5 seconds, so each case needs a clock that starts
    // again from zero.
    Restart();
    Boot(c.online, c.first);
    ASSERT_TRUE(app->RunUntil([&] { return gameLoadedAt >= 0; }, 30));
    EXPECT_NEAR(gameLoadedAt, 6.5, 0.05) << "online " << c.online;
    // The fixture outlives Restart(), so without this reset the next case would stop at once with
    // the old time.
    gameLoadedAt = -1;
  }
}

TEST_F(FirstLoadingTest, TheGameSceneWaitsForEveryCatalogue) {
  Boot(false, false);
  // This launch takes the short path and would otherwise be in the game after 6.5 seconds. Running
  // for 30 shows that the scene is held back by the missing catalogue and not by a timer.
  ScriptableData::ins->bagRef = "catalogue/NoSuchData";  // never arrives
  app->RunFor(30);
  EXPECT_LT(gameLoadedAt, 0);
  EXPECT_FALSE(FirstLoading::CataloguesLoaded());
}

}  // namespace
