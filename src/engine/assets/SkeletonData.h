#pragma once
// Animation names and durations of a 2D skeleton (the bones and drawing are art the client owns).

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace vesk {

/// Animation names and durations of one skeleton; catalogue type "skeleton".
class SkeletonData : public Asset {
 public:
  SkeletonData() = default;
  SkeletonData(const SkeletonData&) = default;
  /// Makes skeleton data owned by the current run.
  static SkeletonData* Create(std::map<std::string, float, std::less<>> durations, std::string name = "SkeletonData");
  /// Animation name -> duration in seconds.
  std::map<std::string, float, std::less<>> animations;
  /// Duration of `name`, or a negative value when there is no such animation.
  float Duration(std::string_view name) const;
};

}  // namespace vesk
