// SdkGuarded: the one boundary where a call that may throw (into an ad,
// analytics or platform SDK) meets game code. Game code never writes its own
// catch; it wraps the call here.
//
// Runs `call`. When it throws, nothing passes this line: one error is logged
// and false is returned. A standard exception's own message is the logged
// line (the SDKs name the failing operation in it); for one without a message,
// or anything else thrown, the line says "<what> failed".
#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

namespace sdk_guard_detail {
void LogFailure(std::string_view what, const char* message);
}  // namespace sdk_guard_detail

template <typename F>
bool SdkGuarded(std::string_view what, F&& call) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (const std::exception& e) {
    sdk_guard_detail::LogFailure(what, e.what());
  } catch (...) {
    sdk_guard_detail::LogFailure(what, nullptr);
  }
  return false;
}

}  // namespace engine
