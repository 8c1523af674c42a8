#pragma once
// Scene lighting for the desktop client.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vesk {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

/// A light; directional lights shine along their transform's forward.
class Light : public Component {
 public:
  Light() = default;
  Light(const Light&) = default;
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  /// Point and spot lights.
  float range = 10.0f;
  float spotAngle = 30.0f;
  LightShadows shadows = LightShadows::None;
};

}  // namespace vesk
