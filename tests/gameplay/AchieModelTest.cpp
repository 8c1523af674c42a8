#include <gtest/gtest.h>

#include "engine/tasks/TaskScheduler.h"
#include "gameplay/AchieModel.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

class AchieModelTest : public test::AppTest {
 protected:
  AchieModelTest() {
    auto* go = GameObject::Create("Preview");
    model = go->AddComponent<AchieModel>();
    auto controller = AnimatorController::Build("Body")
                          .State("Move", 1)
                          .State("Dance", 2.67f)
                          .State("Cheer", 2.67f)
                          .State("Jump", 2.67f)
                          .State("Excited", 2.67f)
                          .State("Cute", 2.67f)
                          .Default("Move")
                          .Done();
    model->anim = GameObject::Create("Model", go->transform())->AddComponent<Animator>(controller);
  }
  AchieModel* model;
};

TEST_F(AchieModelTest, ATitleOrNoStyleOnlyLogs) {
  StyleData title;
  title.type = StyleType::Title;
  model->WearPlayerPreset(&title);
  model->WearPlayerPreset(nullptr);
  EXPECT_EQ(app->log().Count("default aaa"), 2);
  EXPECT_EQ(app->tasks().RunningCount(), 0u) << "no preset sequence started";
}

TEST_F(AchieModelTest, APoseFollowsHalfASecondLaterOnRealTimeAndANewerCallReplacesIt) {
  Time::timeScale = 0;  // the screens show the preview over a paused game too
  model->ChangeAnim();
  // The handle is copied before the second call, so the older tween can still be asked whether it
  // is active.
  Tween first = model->cou;
  app->RunFor(0.2f);
  model->ChangeSelf(nullptr);
  EXPECT_FALSE(first.IsActive()) << "the older pending pose is killed";
  // The older pose was due at 0.5 s and the newer one is due at 0.2 + 0.5 = 0.7 s. The next check
  // falls at 0.6 s and the last at 0.8 s.
  app->RunFor(0.4f);
  EXPECT_EQ(model->anim->currentState(), "Move") << "not yet: 0.5 s after the newer call";
  app->RunFor(0.2f);
  const std::string pose = model->anim->currentState();
  EXPECT_TRUE(pose == "Dance" || pose == "Cheer" || pose == "Jump" || pose == "Excited" || pose == "Cute") << pose;
}

}  // namespace
