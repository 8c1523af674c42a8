#pragma once
// Widget trees of the daily and online reward screens and of the rating panel.

#include "screens/layout/Widgets.h"

class CanvasDailyReward;
class CanvasOnlineRw;
namespace Orri::Rate {
class RateManager;
}

namespace layout {

CanvasDailyReward* BuildDailyReward(const Kit& kit, vesk::Transform* uiRoot);
CanvasOnlineRw* BuildOnlineReward(const Kit& kit, vesk::Transform* uiRoot);
/// The rating panel: a backdrop, and a sheet that slides up with the title, the star row, the feedback
/// area, submit and later. The root stays active (its tasks run); the panel shows when asked.
Orri::Rate::RateManager* BuildRatePanel(const Kit& kit, vesk::Transform* uiRoot);

}  // namespace layout
