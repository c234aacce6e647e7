/*
 * Ends the application through the engine when the reflected Activate operation is called.
 */
#include "ui/exit_button.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

void ExitButton::Activate() {
  engine().Quit();
}

void ExitButton::Reflect(engine::TypeBuilder<ExitButton>& t) {
  t.Operation("Activate", &ExitButton::Activate);
}
