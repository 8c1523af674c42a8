// The rating panel's small parts: the press effect of its buttons, and a panel made from a template.

#include <gtest/gtest.h>

#include "engagement/ButtonScale.h"
#include "engagement/OrriRate.h"
#include "engagement/RateManager.h"
#include "engine/ui/UI.h"
#include "support/TestApp.h"

namespace {

using namespace vesk;

class RateParts : public test::AppTest {};

TEST_F(RateParts, APressedButtonShrinksOnRealTimeAndSpringsBackWhenReleasedOrLeft) {
  Canvas* canvas = ui::CreateCanvas("UI");
  Button* b = ui::CreateButton("Submit", canvas->transform(), {200, 80});
  auto* scale = b->gameObject()->AddComponent<Orri::Rate::ButtonScale>();
  int clicks = 0;
  Orri::Rate::ButtonScale::clickSound = [&] { ++clicks; };
  Time::timeScale = 0;
  PointerEventData e;
  scale->OnPointerDown(e);
  app->RunFor(0.2f);
  EXPECT_TRUE(scale->isPressed);
  EXPECT_NEAR(b->transform()->localScale().x, 0.9f, 1e-4);
  scale->OnPointerExit(e);
  app->RunFor(0.2f);
  EXPECT_NEAR(b->transform()->localScale().x, 1.0f, 1e-4) << "leaving the button lets it go";
  scale->OnPointerEnter(e);
  app->RunFor(0.2f);
  EXPECT_NEAR(b->transform()->localScale().x, 0.9f, 1e-4) << "coming back while held presses again";
  scale->OnPointerUp(e);
  app->RunFor(0.2f);
  EXPECT_FALSE(scale->isPressed);
  EXPECT_NEAR(b->transform()->localScale().x, 1.0f, 1e-4);
  Time::timeScale = 1;
  EXPECT_TRUE(ui::Click(b));
  EXPECT_EQ(clicks, 1) << "the click sound, once";
  scale->playSound = false;
  EXPECT_TRUE(ui::Click(b));
  EXPECT_EQ(clicks, 1);
  Orri::Rate::ButtonScale::clickSound = nullptr;
}

TEST_F(RateParts, CallRatePopupMakesAPanelFromTheTemplateAndShowsIt) {
  Canvas* canvas = ui::CreateCanvas("UI");
  auto* caller = GameObject::Create("OrriRate")->AddComponent<Orri::Rate::OrriRate>();
  EXPECT_EQ(caller->CallRatePopup(), nullptr) << "no template";
  GameObject* tmpl = ui::CreateElement("RateTemplate", canvas->transform(), {1080, 1920});
  GameObject* panel = ui::CreateElement("Panel", tmpl->transform(), {1080, 1920});
  panel->SetActive(false);
  auto* rate = tmpl->AddComponent<Orri::Rate::RateManager>();
  rate->canvas = panel;
  tmpl->SetActive(false);
  caller->rateTemplate = tmpl;
  caller->canvasTrans = canvas->transform();
  Orri::Rate::RateManager* made = caller->CallRatePopup();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, rate);
  EXPECT_TRUE(made->IsEnable());
  EXPECT_FALSE(rate->IsEnable()) << "the template stays as it was";
}

}  // namespace
