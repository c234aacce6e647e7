// Queries: rays and overlaps against the world as it stands now. They
// change nothing in the simulation: a dynamic body moved by code since the
// last step is left where the simulation has it (the next step teleports
// it) and tested apart at the pose its transform asks for.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"

namespace engine {

namespace {

bool LayerAccepted(const ColliderProxy& p, std::uint32_t mask) {
  return InMask(mask, p.collider->gameObject().layer());
}

// The dynamic bodies code moved since the last step, with the bounds of the
// world grown to hold them where they are now. The list is one buffer kept
// from query to query (queries run on the main thread, one at a time), so a
// query allocates nothing.
struct MovedBodies {
  MovedBodies() : list(Buffer()) { list.clear(); }
  static std::vector<BodyProxy*>& Buffer() {
    static std::vector<BodyProxy*> buffer = [] {
      std::vector<BodyProxy*> v;
      v.reserve(16);
      return v;
    }();
    return buffer;
  }
  std::vector<BodyProxy*>& list;
  btVector3 min, max;
};

void FindMovedBodies(const std::vector<std::unique_ptr<BodyProxy>>& bodies, const btBroadphaseInterface& bp,
                     MovedBodies& out) {
  bp.getBroadphaseAabb(out.min, out.max);
  for (const auto& b : bodies) {
    if (!b->inWorld || b->parts.empty() || !b->MovedByCode()) continue;
    out.list.push_back(b.get());
    btVector3 mn, mx;
    b->compound->getAabb(b->PoseNow(), mn, mx);
    out.min.setMin(mn);
    out.max.setMax(mx);
  }
}

bool IsMoved(const MovedBodies& moved, const btCollisionObject* obj) {
  if (moved.list.empty() || obj->getUserIndex() != kBodyOwner) return false;
  auto* b = static_cast<const BodyProxy*>(obj->getUserPointer());
  return std::find(moved.list.begin(), moved.list.end(), b) != moved.list.end();
}

// Clips a ray to the bounds of everything in the world, so that an unlimited
// ray keeps full float precision over its useful length.
bool ClipRay(btVector3 mn, btVector3 mx, const btVector3& o, const btVector3& d, float& length) {
  mn -= btVector3(1, 1, 1);
  mx += btVector3(1, 1, 1);
  float t0 = 0.0f, t1 = length;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    float a = (mn[i] - o[i]) / d[i], b = (mx[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  length = t1;
  return length > 0.0f;
}

// Exact ray (segment from → to) against a box or a sphere; Bullet's general
// convex ray test loses precision on large boxes such as a runway, which the
// wheels and the altimeter read. A segment starting inside does not hit.
bool ExactRay(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
              btScalar& fraction, btVector3& normal) {
  btTransform inv = pose.inverse();
  btVector3 o = inv * from;
  btVector3 d = inv.getBasis() * (to - from);
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
    btScalar a = d.dot(d), b = o.dot(d), c = o.dot(o) - r * r;
    if (c <= 0 || a <= 0) return false;
    btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = pose.getBasis() * (o + d * t).normalized();
    return true;
  }
  btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
  btScalar t0 = -BT_LARGE_FLOAT, t1 = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    btScalar a = (-h[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
    btScalar s = -1;
    if (a > b) {
      std::swap(a, b);
      s = 1;
    }
    if (a > t0) {
      t0 = a;
      axis = i;
      side = s;
    }
    t1 = std::min(t1, b);
  }
  if (axis < 0 || t0 > t1 || t0 <= 0 || t0 > 1) return false;
  fraction = t0;
  btVector3 n(0, 0, 0);
  n[axis] = side;
  normal = pose.getBasis() * n;
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers, const Rigidbody* ignore) const {
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !IsFinite(origin)) return false;
  const Impl& m = *impl_;
  MovedBodies moved;
  FindMovedBodies(m.bodies, m.broadphase, moved);
  float length = std::isfinite(maxDistance) ? maxDistance : 1e30f;
  btVector3 from = ToBt(origin), d = ToBt(dir);
  if (!ClipRay(moved.min, moved.max, from, d, length)) return false;

  // The closest hit is kept in the callback's own fields: boxes and spheres
  // of their own are answered exactly while the broadphase offers them,
  // before Bullet's general ray test would see them.
  struct Closest : btCollisionWorld::RayResultCallback {
    std::uint32_t mask = 0;
    const btCollisionObject* skip = nullptr;
    const MovedBodies* moved = nullptr;
    btVector3 from, to;
    mutable btScalar fraction = 1;
    mutable ColliderProxy* best = nullptr;
    mutable btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!RayResultCallback::needsCollision(proxy)) return false;
      auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (obj == skip || IsMoved(*moved, obj)) return false;
      if (obj->getUserIndex() != kColliderOwner) return true;
      auto* p = static_cast<ColliderProxy*>(obj->getUserPointer());
      if (!LayerAccepted(*p, mask)) return false;
      int type = obj->getCollisionShape()->getShapeType();
      if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return true;
      btScalar f;
      btVector3 n;
      if (ExactRay(*obj->getCollisionShape(), obj->getWorldTransform(), from, to, f, n) && f < fraction) {
        fraction = f;
        best = p;
        normal = n;
      }
      return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderProxy* p = Impl::Resolve(r.m_collisionObject, child);
      if (!p || !LayerAccepted(*p, mask) || r.m_hitFraction >= fraction) return m_closestHitFraction;
      m_closestHitFraction = fraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = p;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
  } cb;
  cb.mask = layerMask;
  cb.skip = ignore && ignore->state_.proxy ? ignore->state_.proxy->body.get() : nullptr;
  cb.moved = &moved;
  cb.m_collisionFilterGroup = kQuery;
  cb.m_collisionFilterMask = kSolidGroups | (triggers == QueryTriggers::Collide ? kTriggerGroups : 0);
  btVector3 to = from + d * length;
  cb.from = from;
  cb.to = to;
  m.world.rayTest(from, to, cb);
  btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
  for (BodyProxy* b : moved.list) {
    if (b->body.get() == cb.skip) continue;
    btCollisionWorld::rayTestSingle(rayFrom, rayTo, b->body.get(), b->compound.get(), b->PoseNow(), cb);
  }
  if (!cb.best) return false;
  hit.distance = cb.fraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal.normalized());
  hit.collider = cb.best->collider;
  hit.rigidbody = cb.best->collider->attachedRigidbody();
  return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                                QueryTriggers triggers) const {
  if (!(radius > 0.0f) || !IsFinite(center)) return 0;
  // Bullet's contact tests are not const (they borrow the dispatcher's
  // algorithm pool), but they leave every object where it is.
  Impl& m = *impl_;
  MovedBodies moved;
  FindMovedBodies(m.bodies, m.broadphase, moved);
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

  struct All : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    const MovedBodies* moved = nullptr;
    std::uint32_t mask = 0;
    std::vector<Collider*>* out = nullptr;
    std::size_t first = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ContactResultCallback::needsCollision(proxy)) return false;
      auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (IsMoved(*moved, obj)) return false;
      if (obj->getUserIndex() == kColliderOwner)
        return LayerAccepted(*static_cast<const ColliderProxy*>(obj->getUserPointer()), mask);
      return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > 0.0f) return 0;
      bool probeFirst = w0->getCollisionObject() == probe;
      ColliderProxy* p =
          probeFirst ? Impl::Resolve(w1->getCollisionObject(), i1) : Impl::Resolve(w0->getCollisionObject(), i0);
      if (!p || !LayerAccepted(*p, mask)) return 0;
      if (std::find(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(), p->collider) == out->end())
        out->push_back(p->collider);
      return 0;
    }
  } cb;
  cb.probe = &probe;
  cb.moved = &moved;
  cb.mask = layerMask;
  cb.out = &out;
  cb.first = out.size();
  cb.m_collisionFilterGroup = kQuery;
  cb.m_collisionFilterMask = kSolidGroups | (triggers == QueryTriggers::Collide ? kTriggerGroups : 0);
  m.world.contactTest(&probe, cb);
  for (BodyProxy* b : moved.list) {
    // A stand-in outside the world, at the pose the transform asks for.
    btCollisionObject standIn;
    standIn.setCollisionShape(b->compound.get());
    standIn.setWorldTransform(b->PoseNow());
    standIn.setUserPointer(b);
    standIn.setUserIndex(kBodyOwner);
    m.world.contactPairTest(&probe, &standIn, cb);
  }
  return static_cast<int>(out.size() - cb.first);
}

}  // namespace engine
