/*
 * Lets a scene control raise a static event, so listeners need no reference to this component.
 */
#include "ui/ui_events_publisher.h"

#include "platform/scene_io/type_registry.h"

namespace Volant {

void UIEventsPublisher::PublishPlay() {
  OnPlayEvent.Raise();
}

void UIEventsPublisher::Reflect(engine::TypeBuilder<UIEventsPublisher>& t) {
  t.Operation("PublishPlay", &UIEventsPublisher::PublishPlay);
}

}  // namespace Volant
