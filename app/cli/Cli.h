#pragma once

namespace vesk::cli {
/// Entry point of the `vesk-runway` command and its sub-commands.
int Main(int argc, char** argv);
}  // namespace vesk::cli
