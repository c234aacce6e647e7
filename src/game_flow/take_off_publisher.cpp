/*
 * Times the plane's contact with the take-off platform and raises the take-off event when a long
 * enough stay ends.
 */
#include "game_flow/take_off_publisher.h"

#include "common/tags.h"
#include "platform/core/engine.h"
#include "platform/physics/collision.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

namespace {
bool IsPlatform(const engine::Collision& c) {
  return c.gameObject && c.gameObject->CompareTag(Tags::TakeOffPlatform);
}
}  // namespace

float TakeOffPublisher::Now() const {
  return engine().time().TimeF();
}

// A negative time means no landing yet. After a landing at 5 s, a touch at 12 s is ignored (7 is
// not above 10), while one at 16 s is recorded.
void TakeOffPublisher::OnCollisionEnter(const engine::Collision& collision) {
  float now = Now();
  if ((_collisionEnterTime < 0.0f || now - _collisionEnterTime > MIN_TIME_BETWEEN_LANDINGS) && IsPlatform(collision))
    _collisionEnterTime = now;
}

// The recorded time is not cleared here, so a short bounce after a take-off can raise the event
// again; listeners must tolerate repeats.
void TakeOffPublisher::OnCollisionExit(const engine::Collision& collision) {
  if (Now() - _collisionEnterTime > MIN_LANDING_DURATION && IsPlatform(collision)) OnTakeOffEvent.Raise();
}

void TakeOffPublisher::Reflect(engine::TypeBuilder<TakeOffPublisher>& t) {
  t.ReadOnly("_collisionEnterTime", [](const TakeOffPublisher& p) { return p._collisionEnterTime; });
}

}  // namespace Volant
