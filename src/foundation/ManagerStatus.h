#pragma once

#include <cstdint>

namespace Tolvar::Utilities {

/// Start-up state of a service manager.
enum class ManagerStatus : int32_t { Idle = 0, Starting = 1, Finished = 2 };

}  // namespace Tolvar::Utilities
