#pragma once

#include <ostream>

namespace vesk::cli {
/// Runs the engine headless on the simulated clock for `seconds` and prints what happened.
int RunEngineSmoke(float seconds, std::ostream& out);
}  // namespace vesk::cli
