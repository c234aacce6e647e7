// VOLANT_ASSERT: programmer errors at the engine's entry points. In a debug
// build a broken condition logs "programmer error: <message> (<file>:<line>)"
// and aborts at once, where the mistake is; in a release build the check is
// not compiled and the caller's documented fallback applies. Data errors
// (scene files, stored preferences, the command line) are never asserted:
// they are reported with a message that says what to fix.
#pragma once

namespace engine {

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define VOLANT_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define VOLANT_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::AssertionFailed(#condition, message, __FILE__, __LINE__))
#endif
