// Trigger tracking: after each step, every collider overlapping or swept
// through a trigger becomes a trigger pair for the contact dispatch.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/physics_world_impl.h"

namespace engine {

namespace {

// Sweeps shorter than this are covered by the overlap test alone.
constexpr float kMinSweep = 1e-3f;

}  // namespace

// Triggers only need to know whether two convex shapes overlap, which the
// physics world answers after the step with a plain intersection test; its
// own contact generation (deep penetration solving) would cost far more for
// the large volumes that bound a level. Pairs with ground meshes still go
// through it, and their manifolds are read instead.
void TriggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  bool sensor = !a->hasContactResponse() || !b->hasContactResponse();
  if (sensor && !a->getCollisionShape()->isConcave() && !b->getCollisionShape()->isConcave()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

namespace {

// Whether two convex shapes overlap (margins included, as the shapes are).
bool ConvexOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
  auto* ca = static_cast<const btConvexShape*>(a);
  auto* cb = static_cast<const btConvexShape*>(b);
  btGjkEpaSolver2::sResults r;
  if (!btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), r)) return true;
  return r.distance < ca->getMargin() + cb->getMargin();
}

// A convex shape swept along a straight motion: every point the shape
// covers while it translates by `motion` (in its own axes).
class SweptShape : public btConvexInternalShape {
 public:
  SweptShape(const btConvexShape& shape, const btVector3& motion) : shape_(shape), motion_(motion) {
    m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    setMargin(shape.getMargin());
  }
  btVector3 localGetSupportingVertexWithoutMargin(const btVector3& dir) const override {
    btVector3 v = shape_.localGetSupportVertexWithoutMarginNonVirtual(dir);
    return dir.dot(motion_) > 0 ? v + motion_ : v;
  }
  void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* dirs, btVector3* out, int n) const override {
    for (int i = 0; i < n; ++i) out[i] = localGetSupportingVertexWithoutMargin(dirs[i]);
  }
  void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
  const char* getName() const override { return "Swept"; }

 private:
  const btConvexShape& shape_;
  btVector3 motion_;
};

bool AabbOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
  btVector3 amin, amax, bmin, bmax;
  a->getAabb(ta, amin, amax);
  b->getAabb(tb, bmin, bmax);
  return TestAabbAgainstAabb2(amin, amax, bmin, bmax);
}

}  // namespace

// Every collider overlapping a trigger now, among the trigger's broadphase
// pairs of this step.
void PhysicsWorld::Impl::CollectTriggers() {
  for (ColliderProxy* g : placed) {
    if (!g->trigger) continue;
    auto* ghost = static_cast<btPairCachingGhostObject*>(g->object.get());
    btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      btBroadphaseProxy* otherProxy =
          pairs[i].m_pProxy0->m_clientObject == ghost ? pairs[i].m_pProxy1 : pairs[i].m_pProxy0;
      auto* other = static_cast<const btCollisionObject*>(otherProxy->m_clientObject);
      if (ghost->getCollisionShape()->isConcave() || other->getCollisionShape()->isConcave()) {
        ReadTriggerManifolds(*g, pairs[i]);
      } else if (other->getUserIndex() == kBodyOwner) {
        auto* body = static_cast<BodyProxy*>(other->getUserPointer());
        for (ColliderProxy* part : body->parts) {
          btTransform pose = body->body->getWorldTransform() * body->compound->getChildTransform(part->child);
          if (AabbOverlap(part->shape.get(), pose, g->shape.get(), ghost->getWorldTransform()) &&
              ConvexOverlap(part->shape.get(), pose, g->shape.get(), ghost->getWorldTransform()))
            AddTrigger(*g, part);
        }
      } else if (ConvexOverlap(other->getCollisionShape(), other->getWorldTransform(), g->shape.get(),
                               ghost->getWorldTransform())) {
        AddTrigger(*g, Resolve(other, -1));
      }
    }
  }
}

// Trigger pairs with ground meshes: the world's contact points say it.
void PhysicsWorld::Impl::ReadTriggerManifolds(ColliderProxy& g, const btBroadphasePair& pair) {
  btBroadphasePair* wp = world.getPairCache()->findPair(pair.m_pProxy0, pair.m_pProxy1);
  if (!wp || !wp->m_algorithm) return;
  manifolds.resize(0);
  wp->m_algorithm->getAllContactManifolds(manifolds);
  for (int k = 0; k < manifolds.size(); ++k) {
    btPersistentManifold* m = manifolds[k];
    bool ghostFirst = m->getBody0() == g.object.get();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > 0.0f) continue;
      AddTrigger(g, ghostFirst ? Resolve(m->getBody1(), pt.m_index1) : Resolve(m->getBody0(), pt.m_index0));
    }
  }
}

void PhysicsWorld::Impl::AddTrigger(ColliderProxy& trigger, ColliderProxy* other) {
  if (!other || other == &trigger) return;
  Rigidbody* rt = trigger.collider->attachedRigidbody();
  Rigidbody* ro = other->collider->attachedRigidbody();
  // Unmoving pairs report nothing; nor does a body overlapping its own trigger.
  if ((!rt && !ro) || (rt && rt == ro)) return;
  contacts.TriggerPair(SideOf(trigger), SideOf(*other));
}

// Sweeps the colliders of moving bodies over the step's translation
// against triggers, so a collider crossing a trigger between two steps
// still reports it.
void PhysicsWorld::Impl::SweepTriggers() {
  struct Candidates : btBroadphaseAabbCallback {
    btAlignedObjectArray<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      if (proxy->m_collisionFilterGroup & kTriggerGroups)
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } candidates;
  candidates.out = &sweepHits;
  for (auto& bp : bodies) {
    BodyProxy& b = *bp;
    if (!b.body->isActive()) continue;
    for (ColliderProxy* part : b.parts) {
      if (!part->convex) continue;
      btTransform to = b.body->getWorldTransform() * b.compound->getChildTransform(part->child);
      btVector3 motion = to.getOrigin() - part->sweepFrom.getOrigin();
      if (motion.length2() < kMinSweep * kMinSweep) continue;
      btVector3 mn0, mx0, mn1, mx1;
      part->shape->getAabb(part->sweepFrom, mn0, mx0);
      part->shape->getAabb(to, mn1, mx1);
      mn0.setMin(mn1);
      mx0.setMax(mx1);
      sweepHits.resize(0);
      broadphase.aabbTest(mn0, mx0, candidates);
      if (sweepHits.size() == 0) continue;
      SweptShape swept(*static_cast<const btConvexShape*>(part->shape.get()),
                       part->sweepFrom.getBasis().transpose() * motion);
      for (int i = 0; i < sweepHits.size(); ++i) {
        const btCollisionObject* ghost = sweepHits[i];
        if (ghost->getCollisionShape()->isConvex() &&
            ConvexOverlap(&swept, part->sweepFrom, ghost->getCollisionShape(), ghost->getWorldTransform()))
          if (ColliderProxy* trigger = Resolve(ghost, -1)) AddTrigger(*trigger, part);
      }
    }
  }
}

}  // namespace engine
