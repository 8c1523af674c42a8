#include <exception>
#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  // A game that cannot start (a broken data file, say) has already logged why; end with a failure status
  // instead of an abort, so scripts and the balancing runner see an ordinary error.
  try {
    return vesk::cli::Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "vesk-runway: " << e.what() << "\n";
    return 1;
  }
}
