// The game's names for the flow invariants of the soak runner
// (platform/app/flow_invariants.h): its covering panels, its pilot, its
// settings toggles and the store keys they show.
#pragma once

#include "platform/app/flow_invariants.h"

engine::FlowNames GameFlowNames();
