/*
 * Picks the single error line for SdkGuarded's catch blocks; a null or empty message falls back to
 * `what`.
 */
#include "platform/sdk/sdk_guard.h"

#include <string>

#include "platform/core/log.h"

namespace engine::sdk_guard_detail {

void LogFailure(std::string_view what, const char* message) {
  if (message && *message) {
    Log::Error(message);
    return;
  }
  Log::Error(std::string(what) + " failed");
}

}  // namespace engine::sdk_guard_detail
