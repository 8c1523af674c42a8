#pragma once
// Shows the build environment on screen in development builds, so a tester knows which keys a build reads.

#include "engine/core/Core.h"
#include "engine/ui/Text.h"

namespace Tolvar {

/// A label that reads "<platform>_<version>_<environment>" in development builds and hides itself otherwise.
class EnvironmentDebug : public vesk::Component {
 public:
  vesk::Ref<vesk::Text> text;
  void Start() override;
};

}  // namespace Tolvar
