// The in-app review stand-in: tickets good for one launch, failures on request, and the desktop's
// dialog that waits for the player's answer.

#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "sdk/InAppReview.h"
#include "support/TestApp.h"

namespace {

using namespace vesk;

class Review : public test::AppTest {
 protected:
  sdk::InAppReview& R() { return sdk::InAppReview::Get(); }
  std::optional<sdk::ReviewInfo> Ticket() {
    std::optional<sdk::ReviewInfo> got;
    bool done = false;
    R().RequestReviewFlow([&](std::optional<sdk::ReviewInfo> info, const std::string&) {
      got = info;
      done = true;
    });
    EXPECT_FALSE(done) << "answers come a moment later, on the main thread";
    app->RunFor(0.2f);
    EXPECT_TRUE(done);
    return got;
  }
  std::pair<bool, std::string> Launch(const sdk::ReviewInfo& t, float seconds = 0.2f) {
    std::pair<bool, std::string> result{false, "no answer"};
    R().LaunchReviewFlow(t, [&](bool ok, const std::string& error) { result = {ok, error}; });
    app->RunFor(seconds);
    return result;
  }
};

TEST_F(Review, ATicketServesOneLaunch) {
  auto t = Ticket();
  ASSERT_TRUE(t.has_value());
  EXPECT_TRUE(Launch(*t).first);
  const auto again = Launch(*t);
  EXPECT_FALSE(again.first);
  EXPECT_NE(again.second.find("already used"), std::string::npos);
}

TEST_F(Review, FailuresAreAnswersWithTheirError) {
  R().requestError = "no store account";
  EXPECT_FALSE(Ticket().has_value());
  R().requestError.clear();
  auto t = Ticket();
  R().launchError = "flow unavailable";
  EXPECT_EQ(Launch(*t), (std::pair<bool, std::string>{false, "flow unavailable"}));
}

TEST_F(Review, TheDesktopDialogWaitsForThePlayer) {
  R().showDialog = true;
  auto t = Ticket();
  bool ended = false;
  R().LaunchReviewFlow(*t, [&](bool ok, const std::string&) { ended = ok; });
  app->RunFor(1.0f);
  EXPECT_FALSE(ended) << "the dialog stays until answered";
  ASSERT_NE(R().dialog(), nullptr);
  Button* submit = R().dialogButton("SubmitButton");
  ASSERT_NE(submit, nullptr);
  ASSERT_NE(R().dialogButton("NotNowButton"), nullptr);
  ASSERT_TRUE(ui::Click(submit));
  app->RunFor(0.1f);
  EXPECT_TRUE(ended);
  EXPECT_EQ(R().dialog(), nullptr);
  EXPECT_EQ(R().history().back(), "dialog:submit");
}

}  // namespace
