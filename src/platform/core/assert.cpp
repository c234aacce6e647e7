#include "platform/core/assert.h"

#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace engine {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::string text =
      std::string("programmer error: ") + message + " (" + file + ":" + std::to_string(line) + ", " + condition + ")";
  // Unmuted, whatever the log's settings: the process ends on this line.
  Log::SetStderrEnabled(true);
  Log::Error(text);
  std::abort();
}

}  // namespace engine
