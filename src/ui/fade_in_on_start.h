// FadeInOnStart: fades the image on its own object in when Play is pressed
// (with listenToPlayEvent, FadeIn is subscribed to the play event from the
// component's start until it is destroyed) or when a control calls FadeIn:
// the image is enabled at opacity 0 and cross-fades to 1 over `duration`
// seconds of scaled time. Without an image on the object FadeIn does nothing.
#pragma once

#include "common/subscriptions.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class FadeInOnStart : public engine::Behaviour {
 public:
  bool listenToPlayEvent = true;
  float duration = 1.0f;

  virtual void FadeIn();

  static void Reflect(engine::TypeBuilder<FadeInOnStart>& t);

 protected:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  Subscriptions _subscriptions;
};

}  // namespace Volant
