/*
 * Builds skeleton data from a table of durations and looks them up by name.
 */
#include "engine/assets/SkeletonData.h"

namespace vesk {

SkeletonData* SkeletonData::Create(std::map<std::string, float, std::less<>> durations, std::string name) {
  auto* d = MakeAsset<SkeletonData>();
  d->animations = std::move(durations);
  d->name = std::move(name);
  return d;
}

float SkeletonData::Duration(std::string_view name) const {
  auto it = animations.find(name);
  // The result is negative because 0 could be a stored duration.
  return it == animations.end() ? -1.0f : it->second;
}

}  // namespace vesk
