#include "engine/core/Check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace vesk {

namespace {
std::atomic<InvariantHandler> g_handler{nullptr};

void PrintAndAbort(const InvariantFailure& f) {
  std::fprintf(stderr, "invariant broken: %s\n  (%s, at %s:%d)\n", f.message.c_str(), f.condition, f.file, f.line);
  std::fflush(stderr);
  std::abort();
}
}  // namespace

InvariantHandler SetInvariantHandler(InvariantHandler handler) { return g_handler.exchange(handler); }

void detail::InvariantBroken(const char* condition, std::string message, const char* file, int line) {
  InvariantFailure failure{condition, std::move(message), file, line};
  if (InvariantHandler h = g_handler.load()) return h(failure);
  PrintAndAbort(failure);
}

}  // namespace vesk
