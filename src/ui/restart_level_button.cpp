#include "ui/restart_level_button.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void RestartLevelButton::Restart() {
  engine::Engine& e = engine();
  e.time().SetTimeScale(1.0f);
  // A copy: the name belongs to the scene that the load replaces.
  const std::string name = e.ActiveScene().name();
  e.scenes().LoadScene(name);
}

void RestartLevelButton::Reflect(engine::TypeBuilder<RestartLevelButton>& t) {
  t.Operation("Restart", &RestartLevelButton::Restart);
}

}  // namespace Volant
