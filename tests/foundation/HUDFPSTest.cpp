/*
 * Runs the HUDFPS component at fixed frame times and checks the text, colour and drag behaviour it
 * ends up with. The parameterised cases feed one frame time each through Application::RunFor and
 * compare the public fields afterwards. Two further tests cover a paused game and moving the
 * window.
 */
#include "foundation/HUDFPS.h"

#include <gtest/gtest.h>

#include <cmath>

using vesk::Application;
using vesk::Color;

namespace {

// One frame time with the text and colour it must give. The rows pin the colour bands: 32 is
// green, 29 is red, 10 and 8 are yellow. A request for 25 decimals prints 10.
struct FpsCase {
  const char* name;
  float dt;
  int nbDecimal;
  const char* text;
  Color color;
};

class HUDFPSRate : public ::testing::TestWithParam<FpsCase> {};

TEST_P(HUDFPSRate, TextAndColourFollowTheFrameRate) {
  vesk::ApplicationOptions o;
  o.dataDir = "/nonexistent-unused";
  o.consoleLog = false;
  Application app(o);
  auto* hud = vesk::GameObject::Create("HUDFPS")->AddComponent<HUDFPS>();
  hud->nbDecimal = GetParam().nbDecimal;
  app.RunFor(0.75f, GetParam().dt);
  EXPECT_EQ(hud->sFPS, GetParam().text);
  EXPECT_EQ(hud->DisplayText(), std::string(GetParam().text) + " FPS");
  EXPECT_EQ(hud->color, GetParam().color);
}

const Color kGreen(0, 1, 0), kRed(1, 0, 0), kYellow(1, 0.92156863f, 0.015686275f);

INSTANTIATE_TEST_SUITE_P(Cases, HUDFPSRate,
                         ::testing::Values(FpsCase{"Smooth", 1.0f / 50, 1, "50.0", kGreen},
                                           FpsCase{"Above30", 1.0f / 32, 0, "32", kGreen},
                                           FpsCase{"Below30", 1.0f / 29, 0, "29", kRed},
                                           FpsCase{"Slow", 1.0f / 20, 2, "20.00", kRed},
                                           FpsCase{"Exactly10", 1.0f / 10, 1, "10.0", kYellow},
                                           FpsCase{"DecimalsClamped", 1.0f / 8, 25, "8.0000000000", kYellow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HUDFPS, PausedGameStillReportsAFiniteRate) {
  vesk::ApplicationOptions o;
  o.dataDir = "/nonexistent-unused";
  o.consoleLog = false;
  Application app(o);
  auto* hud = vesk::GameObject::Create("HUDFPS")->AddComponent<HUDFPS>();
  // Scaled frame time is now zero, so a rate computed from it alone would divide by zero. The
  // expected 40.0 is the unscaled rate, 1 / (1/40).
  vesk::Time::timeScale = 0;
  app.RunFor(0.75f, 1.0f / 40);
  EXPECT_EQ(hud->sFPS, "40.0");
  EXPECT_TRUE(std::isfinite(hud->accum));
}

TEST(HUDFPS, DragMovesTheWindowOnlyWhenAllowed) {
  HUDFPS hud;
  // The window starts at (10, 10), so this drag gives 10 + 5 = 15 and 10 - 3 = 7.
  hud.DragBy(5, -3);
  EXPECT_EQ(hud.startRect.x, 15);
  EXPECT_EQ(hud.startRect.y, 7);
  hud.allowDrag = false;
  hud.DragBy(100, 100);
  EXPECT_EQ(hud.startRect.x, 15);
}

}  // namespace
