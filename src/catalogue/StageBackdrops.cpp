#include "catalogue/StageBackdrops.h"

#include "catalogue/GameConfig.h"

namespace {

// In rotation order.
const std::array<StageBackdropInfo, kBackdropCount> kRotation = {{
    {StageBackdrop::Beach, "beach", &GameConfig::beachRef, "beachRef", 40.0f, 20, {0, 0, 0}, {0, -0.41f, -6.33f}},
    {StageBackdrop::Noel, "noel", &GameConfig::noelRef, "noelRef", 52.5f, 20, {0, 0, 0}, {0, -0.34f, -7.04f}},
    {StageBackdrop::Classroom, "classRoom", &GameConfig::classroomRef, "classroomRef", 35.0f, 20, {0, 0, 0}, {0, -0.29f, -6.47f}},
    {StageBackdrop::DreamWorld, "dreamWorld", &GameConfig::dreaWorlRef, "dreaWorlRef", 45.0f, 15, {0, 180, 0}, {0, -0.18f, -0.47f}},
    {StageBackdrop::City, "city", &GameConfig::cityRef, "cityRef", 50.0f, 15, {0, 180, 0}, {0, -0.25f, -1.3f}},
}};

}  // namespace

const StageBackdropInfo& BackdropAtRotation(int rotation) {
  return kRotation[rotation >= 0 && rotation < kBackdropCount ? rotation : kBackdropCount - 1];
}

int BackdropRotation(StageBackdrop which) {
  for (int i = 0; i < kBackdropCount; ++i)
    if (kRotation[i].which == which) return i;
  return kBackdropCount - 1;
}

const StageBackdropInfo& BackdropInfo(StageBackdrop which) { return kRotation[BackdropRotation(which)]; }
