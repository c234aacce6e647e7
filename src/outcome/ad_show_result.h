// AdShowResult: how a rewarded ad ended.
#pragma once

#include <cstdint>

namespace Volant {

enum class AdShowResult : std::int32_t {
  Finished = 0,  // shown to its end
  Skipped = 1,   // the viewer skipped it before the end
  Failed = 2,    // it could not be shown
};

}  // namespace Volant
