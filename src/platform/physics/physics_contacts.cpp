// Contacts: the impulses of touching solid pairs, summed while the solver
// runs and handed to the contact dispatch for delivery after the step.
#include "platform/physics/physics_world_impl.h"

namespace engine {

namespace {
// A manifold point this close (or one that received an impulse) is a touch.
constexpr float kTouchDistance = 0.005f;
}  // namespace

void PhysicsWorld::Impl::AfterTick(btDynamicsWorld* w, btScalar) {
  static_cast<Impl*>(w->getWorldUserInfo())->CollectContacts();
}

// Inside the simulation step: sums the impulses of every touching pair.
void PhysicsWorld::Impl::CollectContacts() {
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* objA = m->getBody0();
    const btCollisionObject* objB = m->getBody1();
    if (!objA->hasContactResponse() || !objB->hasContactResponse()) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      float impulse = pt.getAppliedImpulse();
      if (!(impulse > 0.0f) && pt.getDistance() > kTouchDistance) continue;
      ColliderProxy* a = Resolve(objA, pt.m_index0);
      ColliderProxy* b = Resolve(objB, pt.m_index1);
      if (!a || !b || a == b) continue;
      bool flipped = false;
      ContactDispatch::Contact& c = contacts.CollisionPair(SideOf(*a), SideOf(*b), flipped);
      // The normal on B points from B towards A: the impulse on A.
      Vector3 normal = FromBt(pt.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
      c.impulse += normal * impulse;
      if (c.count < ContactDispatch::kMaxPoints)
        c.points[c.count++] = ContactPoint{FromBt(pt.getPositionWorldOnB()), normal, pt.getDistance()};
    }
  }
}

}  // namespace engine
