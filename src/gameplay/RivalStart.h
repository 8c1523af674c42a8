#pragma once
// The outfit a rival starts a level in, before it shops: one item drawn from each slot's pool. The scene
// file may set the pools, and a gentler set for a new player's first show.

#include <optional>
#include <vector>

#include "catalogue/EnumDefine.h"

struct RivalStartPools {
  // An empty pool leaves the slot bare; the rival fills it from the shelves when time runs out.
  std::vector<EmotionType> emotion{EmotionType::Emotion2,  EmotionType::Emotion4,  EmotionType::Emotion10,
                                   EmotionType::Emotion11, EmotionType::Emotion15, EmotionType::Emotion16,
                                   EmotionType::Emotion17, EmotionType::Emotion18, EmotionType::Emotion20,
                                   EmotionType::Emotion21};
  std::vector<ShirtType> shirt{ShirtType::Swim1, ShirtType::Swim2, ShirtType::Swim3, ShirtType::Swim5,
                               ShirtType::Swim6, ShirtType::Swim7, ShirtType::Swim8, ShirtType::Swim10};
  std::vector<SkirtType> skirt{SkirtType::Trouser26, SkirtType::Trouser6,  SkirtType::Trouser18,
                               SkirtType::Trouser21, SkirtType::Trouser23, SkirtType::Trouser27,
                               SkirtType::Trouser28, SkirtType::Trouser29};
  std::vector<HairType> hair{HairType::Hair1,  HairType::Hair3,  HairType::Hair6,  HairType::Hair8,
                             HairType::Hair10, HairType::Hair11, HairType::Hair14, HairType::Hair22,
                             HairType::Hair21, HairType::Hair24};
  std::vector<ShoeType> shoe{ShoeType::Shoe9, ShoeType::Shoe10, ShoeType::Shoe1,
                             ShoeType::Shoe8, ShoeType::Shoe17, ShoeType::Shoe2};

  friend bool operator==(const RivalStartPools&, const RivalStartPools&) = default;
};

/// Every level's pools, and the first level's when they differ.
struct RivalStart {
  RivalStartPools everyLevel;
  std::optional<RivalStartPools> firstLevel;

  /// The pools of the level a player with `levelsStarted` levels behind them is about to play.
  const RivalStartPools& For(int levelsStarted) const {
    return levelsStarted == 0 && firstLevel ? *firstLevel : everyLevel;
  }
};
