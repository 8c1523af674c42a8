/*
 * Passes the command line to vesk::cli::Main and returns its result as the exit status.
 */
#include "cli/Cli.h"

int main(int argc, char** argv) { return vesk::cli::Main(argc, argv); }
