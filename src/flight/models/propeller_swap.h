// Shared step of the model animations: show either the solid propeller or
// its blurred disc, and turn the disc about one of its local axes. Missing
// objects are skipped, so a half-built model never stops the frame.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace models {

// Shows `solid` or `blurred` as `running` asks; when running, turns
// `blurred` by `degrees` about the local axis `axis`.
void SwapPropeller(const engine::Ref<engine::GameObject>& solid, const engine::Ref<engine::GameObject>& blurred,
                   bool running, engine::Vector3 axis, float degrees);

}  // namespace models
