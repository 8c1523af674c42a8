#pragma once
// VESK_ASSERT: the one check of the engine's invariants — the engine's objects are touched on the main
// thread only, a dereferenced Ref is alive, a list is not restructured while it is walked. The message says
// what to do instead. Active in debug and sanitizer builds; compiled out where NDEBUG is defined (release).
//
// A broken invariant goes to the installed handler; the default one prints the message and aborts.

#include <string>

namespace vesk {

/// What a failed VESK_ASSERT reports.
struct InvariantFailure {
  const char* condition;
  std::string message;
  const char* file;
  int line;
};

/// Receives broken invariants. A handler that returns lets the caller go on as a release build would.
using InvariantHandler = void (*)(const InvariantFailure&);
/// Installs a handler (nullptr: the default, print and abort); returns the one installed before.
InvariantHandler SetInvariantHandler(InvariantHandler handler);

namespace detail {
void InvariantBroken(const char* condition, std::string message, const char* file, int line);
}  // namespace detail

}  // namespace vesk

#ifdef NDEBUG
#define VESK_ASSERT(condition, message) ((void)0)
#else
/// Checks an invariant; `message` (anything a std::string takes) is only built when the check fails.
#define VESK_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::vesk::detail::InvariantBroken(#condition, (message), __FILE__, __LINE__))
#endif
