#pragma once

#include <cstdint>

/// Every screen of the game, by the value the level flow and the screens pass around.
enum class CanvasID : int32_t {
  None = 0,
  CanvasGameplay = 1,
  CanvasCabin = 2,
  CanvasRatePerformance = 3,
  CanvasStart = 4,
  CanvasSetting = 5,
  CanvasHairSalon = 6,
  CanvasCurtain = 7,
  CanvasLeaderBoard = 8,
  CanvasEnd = 9,
  CanvasSkinSalon = 10,
  CanvasTutorial = 11,
  CanvasLoading = 12,
  CanvasInventory = 13,
  CanvasDailyReward = 14,
  CanvasOnlineReward = 15,
  CanvasStylish = 16,
  CanvasCustomize = 17,
  CanvasOfferGold = 20,
  CanvasOfferItem = 21,
  CanvasSuggest = 22,
  CanvasAchievement = 23,
  CanvasEvent = 24,
  CanvasInternet = 25,
};
