// GameActions: holder of the game's shared parameterless callback type.
#pragma once

#include "common/simple_action.h"

class GameActions {
 public:
  using SimpleAction = ::SimpleAction;
};
