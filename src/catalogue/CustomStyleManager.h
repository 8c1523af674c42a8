#pragma once
// The style list every screen looks styles up in (titles, outfit packs, effects).

#include <cstdint>
#include <vector>

#include "catalogue/StyleData.h"
#include "engine/core/Core.h"

/// Holds the ordered list of every style of the game.
class CustomStyleManager : public vesk::Component {
 public:
  std::vector<StyleData> styleList;

  /// The first style whose styleId is `styleId`, or null.
  const StyleData* GetStyleData(std::int32_t styleId) const;
};
