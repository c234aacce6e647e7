/*
 * Links the play event to an image fade that a control can also start directly through the
 * reflected FadeIn operation.
 */
#include "ui/fade_in_on_start.h"

#include "common/simple_action.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"
#include "ui/ui_events_publisher.h"

namespace Volant {

void FadeInOnStart::OnStarted() {
  if (listenToPlayEvent)
    _subscriptions.Add(UIEventsPublisher::OnPlayEvent, SimpleAction::Of<&FadeInOnStart::FadeIn>(this));
}

void FadeInOnStart::OnDestroyed() {
  _subscriptions.Clear();
}

void FadeInOnStart::FadeIn() {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) return;
  // Opacity drops to 0 before the image is enabled, so it cannot show at its old alpha; a second
  // call restarts the fade from 0.
  image->SetRendererAlpha(0.0f);
  image->SetEnabled(true);
  image->CrossFadeAlpha(1.0f, duration);
}

void FadeInOnStart::Reflect(engine::TypeBuilder<FadeInOnStart>& t) {
  t.Field("listenToPlayEvent", &FadeInOnStart::listenToPlayEvent);
  t.Field("duration", &FadeInOnStart::duration);
  t.Operation("FadeIn", &FadeInOnStart::FadeIn);
}

}  // namespace Volant
