// The rating panel of the scene: its slide on real time, the star row, five stars to the in-app review
// (the store page when none can be had), fewer stars to the feedback area, and the later button.

#include <string>
#include <vector>

#include "engagement/RateManager.h"
#include "engagement/StoreSettings.h"
#include "engine/net/Launcher.h"
#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;
using namespace vesk;

class RatePanel : public LoopTest {
 protected:
  RatePanel()
      : hook_([this](const std::vector<std::string>& argv, std::string&) {
          opened.push_back(argv.back());
          return true;
        }) {}
  Orri::Rate::RateManager* rate() { return ui->ratePopup.get(); }
  sdk::InAppReview& review() { return sdk::InAppReview::Get(); }
  Button* Star(int n) { return ButtonNamed(rate(), "Star" + std::to_string(n)); }
  int Lit() {
    int n = 0;
    for (auto& s : rate()->starsOn) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  PlayerData Stored() {
    auto* other = GameObject::Create("Reader")->AddComponent<DataManager>();
    other->LoadData();
    return other->playerData;
  }
  void Show() {
    rate()->ShowPopup();
    app->RunFor(0.3f);
  }
  std::vector<std::string> opened;

 private:
  ScopedLaunchHook hook_;
};

TEST_F(RatePanel, SlidesInOnRealTimeAndTheBackdropHidesIt) {
  Time::timeScale = 0;  // the prompt shows over a paused game too
  rate()->ShowPopup();
  EXPECT_TRUE(rate()->IsEnable());
  EXPECT_FLOAT_EQ(rate()->canvasGroup->alpha, 0.0f);
  const Vector2 rest{0, -960 + 426 + 20};
  EXPECT_FLOAT_EQ(rate()->container->anchoredPosition().y, rest.y - 852);
  app->RunFor(0.1f);
  EXPECT_NEAR(rate()->canvasGroup->alpha, 0.5f, 0.1f);
  app->RunFor(0.15f);
  EXPECT_FLOAT_EQ(rate()->canvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(rate()->container->anchoredPosition().y, rest.y);
  EXPECT_TRUE(rate()->objSubmitGray->activeSelf());
  EXPECT_FALSE(rate()->objSubmitGreen->activeSelf());
  EXPECT_EQ(Lit(), 0);
  ASSERT_TRUE(Click(rate()->btnBackdrop.get())) << "the backdrop closes the panel once it is in";
  app->RunFor(0.25f);
  EXPECT_FALSE(rate()->IsEnable());
  Time::timeScale = 1;
}

TEST_F(RatePanel, ThreeStarsLightThreeAndOpenTheFeedbackAreaOnce) {
  const int due = P().ratePopupTime;
  Show();
  ASSERT_TRUE(Click(Star(3)));
  EXPECT_EQ(Lit(), 3);
  EXPECT_TRUE(rate()->objSubmitGreen->activeSelf());
  EXPECT_TRUE(rate()->showFB);
  EXPECT_FALSE(rate()->titleObject->activeSelf());
  app->RunFor(0.3f);
  EXPECT_FLOAT_EQ(rate()->feedbackObj->transform()->localScale().x, 1.0f);
  EXPECT_EQ(rate()->starRow->anchoredPosition(), rate()->topPoint->anchoredPosition());
  EXPECT_EQ(P().ratePopupTime, due + 9999);
  EXPECT_EQ(Stored().ratePopupTime, due + 9999) << "a rating ends the prompt even across a crash";

  ASSERT_TRUE(Click(Star(2)));
  EXPECT_EQ(Lit(), 2);
  EXPECT_FLOAT_EQ(rate()->feedbackObj->transform()->localScale().x, 1.0f) << "no second grow from 0";
  EXPECT_TRUE(rate()->IsEnable()) << "fewer stars keep the panel for the feedback";
  EXPECT_TRUE(review().history().empty() || review().history() == std::vector<std::string>{"request"});
  ASSERT_TRUE(Click(ButtonNamed(rate(), "SubmitButton")));
  app->RunFor(0.3f);
  EXPECT_FALSE(rate()->IsEnable());
  EXPECT_TRUE(opened.empty());
}

TEST_F(RatePanel, FiveStarsLaunchTheReviewWithTheTicketAndHideThePanel) {
  app->RunFor(0.3f);  // the ticket asked for at the first frame has come
  ASSERT_TRUE(rate()->playReviewInfo.has_value());
  Show();
  ASSERT_TRUE(Click(Star(5)));
  EXPECT_EQ(Lit(), 5);
  app->RunFor(0.5f);
  EXPECT_FALSE(rate()->IsEnable());
  EXPECT_EQ(review().history(), (std::vector<std::string>{"request", "launch", "dialog:dismissed"}));
  EXPECT_FALSE(rate()->playReviewInfo.has_value()) << "a ticket serves one launch";
  EXPECT_TRUE(opened.empty()) << "a review that ran needs no store page";
}

TEST_F(RatePanel, WithoutATicketALaunchForcesARequestAndAFailureOpensTheStorePageOnly) {
  app->RunFor(0.3f);  // the start's request has been answered
  rate()->playReviewInfo.reset();
  review().requestError = "review service unavailable";
  rate()->StartCoroutine(rate()->ie_RequestTicket(false));
  app->RunFor(0.3f);
  EXPECT_FALSE(rate()->playReviewInfo.has_value());
  EXPECT_TRUE(opened.empty()) << "an unforced failure is silent";
  Show();
  ASSERT_TRUE(Click(Star(5)));
  app->RunFor(0.5f);
  EXPECT_EQ(review().history(), (std::vector<std::string>{"request", "request", "request"}))
      << "the launch stops after the forced request failed";
  EXPECT_EQ(opened, std::vector<std::string>{Orri::Rate::StoreSettings::Instance()->PageUrl()});
  EXPECT_EQ(opened[0], "https://store.example.com/apps/details?id=com.vesk.runway");
}

TEST_F(RatePanel, AFailedLaunchOpensTheStorePage) {
  review().launchError = "the flow could not be shown";
  app->RunFor(0.3f);
  Show();
  ASSERT_TRUE(Click(Star(5)));
  app->RunFor(0.5f);
  EXPECT_EQ(review().history(), (std::vector<std::string>{"request", "launch"}));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RatePanel, LaterMovesThePromptByTheIntervalSavesAndCloses) {
  const int due = P().ratePopupTime;
  Show();
  ASSERT_TRUE(Click(ButtonNamed(rate(), "LaterButton")));
  EXPECT_EQ(P().ratePopupTime, due + settings->show_rate_interval);
  EXPECT_EQ(Stored().ratePopupTime, due + settings->show_rate_interval);
  app->RunFor(0.3f);
  EXPECT_FALSE(rate()->IsEnable());
}

TEST_F(RatePanel, TheStartScreenOpensItAtTheDueLevel) {
  settings->show_rate_off_country = true;
  P().playTime = P().ratePopupTime - 1;
  ui->OpenCanvas(CanvasID::CanvasStart);
  app->RunFor(1.4f);
  EXPECT_FALSE(rate()->IsEnable());
  app->RunFor(0.2f);
  EXPECT_TRUE(rate()->IsEnable());
}

}  // namespace
