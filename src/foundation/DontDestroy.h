#pragma once

#include "engine/core/Core.h"

namespace Tolvar::Utilities {

/// Makes its object survive scene loads.
class DontDestroy : public vesk::Component {
 public:
  void Awake() override { vesk::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject()); }
};

/// Marks fields the authoring tools show as read-only; no run-time behaviour.
struct TolvarReadOnlyAttribute {};

}  // namespace Tolvar::Utilities
