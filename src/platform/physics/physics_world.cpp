/*
 * Mirrors colliders, rigidbodies and wheels into a Bullet world, steps it and answers ray and
 * sphere queries. Colliders and bodies get heap-allocated proxies that hold their Bullet objects;
 * the component points at its proxy, and Bullet's user pointers lead back to it. A solid convex
 * collider under a body becomes a child of that body's compound, while static solids and triggers
 * are world objects of their own. A step pushes poses, velocities and forces in, simulates, pulls
 * the results out, gathers trigger pairs and then delivers the contacts. Transform versions tell
 * moves made by code from poses the step wrote itself.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_dispatch.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace engine {

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Broadphase groups: which kinds of object ever meet. Static ground never
// meets static ground or static triggers, so a level's hundreds of fixed
// colliders cost nothing while nothing moves near them.
enum Group : int {
  kDynamic = 1 << 0,
  kKinematic = 1 << 1,
  kStatic = 1 << 2,
  kStaticTrigger = 1 << 3,
  kBodyTrigger = 1 << 4,
  kQuery = 1 << 5,
};
constexpr int kSolidGroups = kDynamic | kKinematic | kStatic;
constexpr int kTriggerGroups = kStaticTrigger | kBodyTrigger;

// Bullet pairs two objects only if each one's group is in the other's mask, so these masks must
// stay symmetric. An edit to one case needs its counterpart: kKinematic lacks kStatic here, and
// kStatic lacks kKinematic.
int MaskOf(int group) {
  switch (group) {
    case kDynamic: return kSolidGroups | kTriggerGroups | kQuery;
    case kKinematic: return kDynamic | kTriggerGroups | kQuery;
    case kStatic: return kDynamic | kBodyTrigger | kQuery;
    case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger | kQuery;
    default: return kSolidGroups | kTriggerGroups | kQuery;  // kBodyTrigger
  }
}

// What a Bullet object's user pointer refers to.
enum OwnerKind : int { kColliderOwner = 1, kBodyOwner = 2 };

// A manifold point this close (or one that received an impulse) is a touch.
constexpr float kTouchDistance = 0.005f;
// Sweeps shorter than this are covered by the overlap test alone.
constexpr float kMinSweep = 1e-3f;

// The range check also guards the shift, which is undefined from 32 up. Mask 5 accepts layers 0
// and 2; layer 40 is refused even by a mask with all bits set.
bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

// Triggers only need to know whether two convex shapes overlap, which the
// physics world answers after the step with a plain intersection test; its
// own contact generation (deep penetration solving) would cost far more for
// the large volumes that bound a level. Pairs with ground meshes still go
// through it, and their manifolds are read instead.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  bool sensor = !a->hasContactResponse() || !b->hasContactResponse();
  // A body's compound does not count as concave in Bullet, so a trigger against a body returns
  // here as well and is settled part by part in CollectTriggers.
  if (sensor && !a->getCollisionShape()->isConcave() && !b->getCollisionShape()->isConcave()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Whether two convex shapes overlap (margins included, as the shapes are).
bool ConvexOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
  auto* ca = static_cast<const btConvexShape*>(a);
  auto* cb = static_cast<const btConvexShape*>(b);
  btGjkEpaSolver2::sResults r;
  // Distance measures the shapes without their margins and returns false when these cores meet or
  // the solver gives up; both count as overlap. Otherwise the margins decide: with 0.04 on either
  // side, cores 0.06 apart overlap and cores 0.09 apart do not. Both arguments must be convex,
  // since the casts above are unchecked.
  if (!btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), r)) return true;
  return r.distance < ca->getMargin() + cb->getMargin();
}

// A convex shape swept along a straight motion: every point the shape
// covers while it translates by `motion` (in its own axes).
class SweptShape : public btConvexInternalShape {
 public:
  // Keeps a reference, so the swept shape must outlive this object. The margin is copied because
  // the support function yields the core alone and ConvexOverlap adds the margin itself.
  SweptShape(const btConvexShape& shape, const btVector3& motion) : shape_(shape), motion_(motion) {
    // With the custom type, Bullet's switch over its known shapes falls through to the virtual
    // support function below.
    m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    setMargin(shape.getMargin());
  }
  // The farthest point of a straight sweep lies at its start or its end. For a motion of (0, 0,
  // 5), direction (0, 0, 1) gives the shape's vertex moved by 5 in z, and (0, 0, -1) gives the
  // vertex at the start.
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

// A cheap rejection before the solver runs. A broadphase pair with a body only says that the
// bounds of the whole body meet, so many of its parts may be far away.
bool AabbOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
  btVector3 amin, amax, bmin, bmax;
  a->getAabb(ta, amin, amax);
  b->getAabb(tb, bmin, bmax);
  return TestAabbAgainstAabb2(amin, amax, bmin, bmax);
}

}  // namespace

struct BodyProxy;

// Owned through a unique_ptr in Impl::colliders, so its address stays fixed while the component,
// the body's parts, the placed list and Bullet's user pointer refer to it. Once placed, it has
// either a body, as a child of the compound, or an object of its own. A trigger carried by a body
// has an object; its body is known only through the collider's attached_.
struct ColliderProxy {
  Collider* collider = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> heights;  // height-field samples; Bullet reads them in place
  // From the collider's pose (object pose moved by `center`) to the shape's
  // origin; not identity only for height fields, which Bullet centres.
  btTransform shapeOffset = btTransform::getIdentity();
  std::unique_ptr<btCollisionObject> object;  // static collider or trigger ghost
  BodyProxy* body = nullptr;                  // compound that holds this shape
  // Index in the body's compound, equal to the place in BodyProxy::parts; valid only after
  // RebuildBody.
  int child = -1;
  bool trigger = false;
  bool convex = false;
  // Transform version last copied to the object; a different one means the pose has changed since.
  std::uint32_t version = 0;
  // World pose of a body's part at the start of the step, written by Push and read by
  // SweepTriggers.
  btTransform sweepFrom = btTransform::getIdentity();
};

// The compound is declared before the body that points at it, so the body is destroyed first.
struct BodyProxy {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> parts;
  btTransform centerOfMass = btTransform::getIdentity();  // body origin → centre of mass
  std::uint32_t version = 0;
  // Velocity at the start of the step, after drag for a dynamic body. Contacts report this one,
  // because the solver has already changed the body's velocity by the time they are read.
  Vector3 stepVelocity;
  bool inWorld = false;
  bool kinematic = false;
  // Number of working wheels on this body, counted anew in PhysicsStep.
  int wheels = 0;
};

// The world keeps pointers to the four members before it, so they are declared first and destroyed
// after it.
struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostPairs;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<ColliderProxy*> placed;  // colliders with an object of their own
  std::vector<WheelCollider*> wheels;
  std::vector<std::pair<WheelCollider*, BodyProxy*>> wheelBodies;
  // Ids count up and are not reused within a world, so a collider that is attached again appears
  // to the contact records as a new one.
  std::uint64_t nextId = 1;
  ContactDispatch contacts;
  btManifoldArray manifolds;
  btAlignedObjectArray<const btCollisionObject*> sweepHits;

  Impl() {
    // Without this callback, Bullet's ghost objects get no pair lists of their own, and
    // CollectTriggers would find nothing.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0, 0, 0));  // every body gets its own, see Push
    // Bounds of sleeping objects are then not refreshed by the step, so code that moves one has to
    // call updateSingleAabb itself.
    world.setForceUpdateAllAabbs(false);
    // The callback runs at the end of the simulation step, while the manifolds still hold the
    // impulses the solver has just applied.
    world.setInternalTickCallback(&Impl::AfterTick, this, false);
    dispatcher.setNearCallback(&NearCallback);
  }

  ~Impl() {
    // The proxies are declared after the world and die before it. The world's own destructor walks
    // the objects still registered, so they have to be taken out here.
    for (auto& b : bodies)
      if (b->inWorld) world.removeRigidBody(b->body.get());
    for (ColliderProxy* p : placed) world.removeCollisionObject(p->object.get());
    // ghostPairs is destroyed before the broadphase, which must not keep a pointer to it.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
  }

  static void AfterTick(btDynamicsWorld* w, btScalar) { static_cast<Impl*>(w->getWorldUserInfo())->CollectContacts(); }

  // --- identification ------------------------------------------------------

  static ColliderProxy* Resolve(const btCollisionObject* obj, int index) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kColliderOwner) return static_cast<ColliderProxy*>(obj->getUserPointer());
    if (obj->getUserIndex() != kBodyOwner) return nullptr;
    auto* b = static_cast<BodyProxy*>(obj->getUserPointer());
    if (b->parts.empty()) return nullptr;
    // For a body, index is the compound child that was hit. Callers without one pass -1, and that
    // or an index out of range falls back to the first part.
    if (index < 0 || index >= static_cast<int>(b->parts.size())) index = 0;
    return b->parts[static_cast<std::size_t>(index)];
  }

  static ContactDispatch::Side SideOf(const ColliderProxy& p) {
    ContactDispatch::Side s;
    s.id = p.id;
    s.collider = p.collider;
    // A part of a body reports the velocity saved before the solver ran. A carried trigger has no
    // body set, so it takes the rigidbody's current velocity, which after Pull is the one at the
    // end of the step. Without a rigidbody, the side keeps its default velocity.
    if (p.body) {
      s.velocity = p.body->stepVelocity;
    } else if (Rigidbody* rb = p.collider->attachedRigidbody()) {
      s.velocity = rb->velocity();
    }
    return s;
  }

  BodyProxy* FindBody(const Collider& c) const { return FindBody(c.transform()); }
  // Climbs from the object itself to the root and takes the nearest rigidbody that has a proxy.
  // One without a proxy is passed over, which is why RemoveBody clears proxy_ before it places the
  // parts again.
  BodyProxy* FindBody(const Transform& from) const {
    for (const Transform* t = &from; t; t = t->Parent())
      if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
  }

  // The centre goes through TransformPoint and so picks up the object's scale, but the resulting
  // pose is rigid. Sizes get their scale in BuildShape.
  static btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(c.center)));
  }

  // --- shapes --------------------------------------------------------------

  static bool BuildShape(ColliderProxy& p) {
    const Collider& c = *p.collider;
    ShapeDesc d = c.Shape();
    Vector3 s = c.transform().LossyScale();
    // A mirrored object has a negative scale, and only its size matters here. The scale is built
    // into the shape at this point: later moves update the pose alone, so a new scale takes effect
    // when the collider is attached again.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // Also demands a value above zero, so a zero or negative spacing fails as well as NaN or
    // infinity.
    auto finite = [](float v) { return std::isfinite(v) && v > 0.0f; };
    switch (d.kind) {
      case ShapeKind::Box: {
        btVector3 half = ToBt(Scale(d.size, s) * 0.5f).absolute();
        // A flat box keeps some thickness: size (2, 0, 4) at scale 1 gives half extents (1,
        // 0.0001, 2).
        half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
        auto box = std::make_unique<btBoxShape>(half);
        // The margin lies inside the box; keep it small enough for thin boxes.
        box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
        p.shape = std::move(box);
        p.convex = true;
        return true;
      }
      case ShapeKind::Sphere: {
        // A sphere stays round under uneven scale and takes the largest factor: radius 0.5 at
        // scale (1, 3, 2) becomes 1.5.
        float r = std::fabs(d.radius) * std::max({s.x, s.y, s.z});
        p.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
        p.convex = true;
        return true;
      }
      case ShapeKind::Capsule: {
        int axis = std::clamp(d.direction, 0, 2);
        // The radius scales with the larger of the two axes across the capsule, the height with
        // the axis along it.
        float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
        float r = std::max(std::fabs(d.radius) * across, 1e-4f);
        // The given height includes both round ends, while Bullet wants the part between them.
        // Height 2, radius 0.5 and scale (1, 2, 1) along y give 4 - 1 = 3. A height below the
        // diameter gives 0, which leaves a sphere.
        float cylinder = std::max(0.0f, std::fabs(d.height) * s[axis] - 2.0f * r);
        if (axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1) p.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else p.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        p.convex = true;
        return true;
      }
      case ShapeKind::HeightField: {
        // The tests run from left to right, so the pointer is checked before its size is read, and
        // the loop below tests ok before it touches a sample.
        bool ok = d.heights && d.columns >= 2 && d.rows >= 2 && finite(d.spacing) &&
                  d.heights->size() == static_cast<std::size_t>(d.columns) * static_cast<std::size_t>(d.rows);
        for (std::size_t i = 0; ok && i < d.heights->size(); ++i) ok = std::isfinite((*d.heights)[i]);
        if (!ok) {
          Log::Warning("physics: terrain '" + c.gameObject().Path() + "' needs columns × rows finite heights (at least 2 × 2) and a positive spacing; it is left out");
          return false;
        }
        // Bullet keeps a pointer to these samples, so the proxy holds its own copy, made before
        // the shape and not resized afterwards. The check for at least 2 × 2 samples also means
        // that minmax_element has something to point at.
        p.heights = *d.heights;
        auto [lo, hi] = std::minmax_element(p.heights.begin(), p.heights.end());
        float minH = *lo, maxH = *hi;
        auto field = std::make_unique<btHeightfieldTerrainShape>(d.columns, d.rows, p.heights.data(), minH, maxH, 1, false);
        field->setLocalScaling(btVector3(d.spacing * s.x, s.y, d.spacing * s.z));
        field->buildAccelerator();
        // Bullet puts the origin in the middle of the grid and of the height range, whereas the
        // collider's pose marks the first sample at height zero. With 3 columns spaced 2 apart at
        // scale 1, x moves by 0.5 * 2 * 2 = 2; heights from 1 to 5 raise the origin by 3.
        p.shapeOffset.setOrigin(btVector3(0.5f * static_cast<float>(d.columns - 1) * d.spacing * s.x,
                                          0.5f * (minH + maxH) * s.y,
                                          0.5f * static_cast<float>(d.rows - 1) * d.spacing * s.z));
        p.shape = std::move(field);
        p.convex = false;
        return true;
      }
    }
    return false;
  }

  // --- placement -----------------------------------------------------------

  // Puts a collider where it belongs: into its body's compound, or into the
  // world as a static object or a trigger ghost. With `rebuild` false the
  // caller rebuilds the body itself.
  void Place(ColliderProxy& p, bool rebuild) {
    Collider& c = *p.collider;
    BodyProxy* owner = FindBody(c);
    c.attached_ = owner ? owner->rb : nullptr;
    // Only a solid height field stays behind. One that is a trigger is left attached and follows
    // the body as a ghost.
    if (!p.trigger && owner && !p.convex) {
      Log::Warning("physics: terrain '" + c.gameObject().Path() + "' cannot move with a Rigidbody; it stays static");
      c.attached_ = nullptr;
      owner = nullptr;
    }
    if (!p.trigger && owner) {
      p.body = owner;
      owner->parts.push_back(&p);
      if (rebuild) RebuildBody(*owner);
      return;
    }
    int group;
    if (p.trigger) {
      // This kind of ghost keeps its own list of overlapping pairs, which CollectTriggers reads
      // after the step. The flag below stops the solver from pushing against it.
      auto ghost = std::make_unique<btPairCachingGhostObject>();
      ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      if (owner) ghost->setIgnoreCollisionCheck(owner->body.get(), true);
      // Ghosts stay awake so that trigger pairs are always tested.
      ghost->forceActivationState(DISABLE_DEACTIVATION);
      p.object = std::move(ghost);
      group = owner ? kBodyTrigger : kStaticTrigger;
    } else {
      p.object = std::make_unique<btCollisionObject>();
      p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
      group = kStatic;
    }
    p.object->setCollisionShape(p.shape.get());
    // The version is recorded below along with this pose, so FollowTransforms leaves the object
    // alone until its transform changes again.
    p.object->setWorldTransform(ColliderPose(c) * p.shapeOffset);
    p.object->setUserPointer(&p);
    p.object->setUserIndex(kColliderOwner);
    world.addCollisionObject(p.object.get(), group, MaskOf(group));
    // Static ground never wakes: its bounds are refreshed only when it moves.
    if (!p.trigger) p.object->setActivationState(ISLAND_SLEEPING);
    p.version = c.transform().Version();
    placed.push_back(&p);
  }

  void Unplace(ColliderProxy& p, bool rebuild) {
    // Taking a part out shifts the places of those after it, while their child indices and the
    // compound stay as they were. With rebuild false, the caller must therefore run RebuildBody
    // before the body is used again.
    if (p.body) {
      BodyProxy* b = p.body;
      b->parts.erase(std::remove(b->parts.begin(), b->parts.end(), &p), b->parts.end());
      p.body = nullptr;
      p.child = -1;
      if (rebuild) RebuildBody(*b);
    }
    if (p.object) {
      // The world has to release the object before reset frees it.
      world.removeCollisionObject(p.object.get());
      placed.erase(std::remove(placed.begin(), placed.end(), &p), placed.end());
      p.object.reset();
    }
    p.collider->attached_ = nullptr;
  }

  void RebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    // Group and mask are fixed when a body is added, and the kinematic flag may have changed, so
    // the body is taken out and added again at the end.
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;

    const Transform& t = rb.transform();
    btTransform pose = PoseOf(t);
    b.centerOfMass = btTransform(btQuaternion::getIdentity(), ToBt(rb.centerOfMass()));
    // Bullet takes a body's origin as its centre of mass, so the parts are placed relative to that
    // point. With the centre of mass at (0, -1, 0), a collider at the object's origin becomes a
    // child at (0, 1, 0).
    btTransform toLocal = (pose * b.centerOfMass).inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
      ColliderProxy& part = *b.parts[i];
      compound->addChildShape(toLocal * ColliderPose(*part.collider), part.shape.get());
      // Children are added in the order of parts, so both share one index. Resolve relies on this
      // to turn Bullet's child index into a collider.
      part.child = static_cast<int>(i);
    }

    float mass = rb.mass();
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube, for a body without colliders
    if (!b.parts.empty()) compound->calculateLocalInertia(mass, inertia);
    rb.inertia_ = FromBt(inertia);
    b.kinematic = rb.isKinematic();
    // The Bullet body is made once and kept across rebuilds, because triggers hold its address in
    // their ignore lists.
    if (!b.body) {
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
      b.body = std::make_unique<btRigidBody>(info);
      b.body->setUserPointer(&b);
      b.body->setUserIndex(kBodyOwner);
    }
    btRigidBody& body = *b.body;
    // The body must point at the new compound before the assignment below destroys the old one.
    body.setCollisionShape(compound.get());
    b.compound = std::move(compound);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Without this flag, adding the body would overwrite its gravity with the world's, which is
    // zero.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Zero mass makes a body immovable for the solver; setting a mass again turns it back into one
    // that can be pushed.
    if (b.kinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
    } else {
      body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    // Push applies drag itself, so Bullet's damping would slow the body a second time.
    body.setDamping(0, 0);
    body.setSleepingThresholds(0.05f, 0.05f);
    body.setWorldTransform(pose * b.centerOfMass);
    // Bullet derives a kinematic body's velocity from the interpolation pose to the current one.
    // With both equal, a rebuild does not look like a motion.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setLinearVelocity(ToBt(rb.velocity()));
    body.setAngularVelocity(ToBt(rb.angularVelocity()));
    body.forceActivationState(b.kinematic || !rb.sleepingAllowed() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    // Continuous collision against solid ground for fast bodies: a sphere
    // inside the body's smallest extent is swept when a step moves it further.
    if (!b.parts.empty()) {
      btVector3 mn, mx;
      b.compound->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 half = (mx - mn) * 0.5f;
      // Half extents of (2, 0.5, 3) give r = 0.25: a step that moves the body further than 0.25 is
      // swept with a sphere of radius 0.2.
      float r = 0.5f * half[half.minAxis()];
      body.setCcdMotionThreshold(r);
      body.setCcdSweptSphereRadius(0.8f * r);
    }
    int group = b.kinematic ? kKinematic : kDynamic;
    world.addRigidBody(&body, group, MaskOf(group));
    b.inWorld = true;
    b.version = t.Version();
  }

  // Takes every collider under `rb`'s object that now belongs elsewhere and
  // places it again (used when a body joins or leaves).
  void Reassign(GameObject& root) {
    std::vector<Collider*> found;
    root.GetComponentsInChildren<Collider>(found, false);
    std::vector<BodyProxy*> touched;
    for (Collider* c : found) {
      ColliderProxy* p = c->proxy_;
      if (!p) continue;
      BodyProxy* want = FindBody(*c);
      // A solid part knows its body directly; a trigger has none set, so its carrier comes from
      // attached_.
      BodyProxy* have = p->trigger ? (c->attached_ ? c->attached_->proxy_ : nullptr) : p->body;
      bool wasStatic = !p->trigger && !p->body;
      if (want == have && !(wasStatic && want)) continue;
      // Both the body left and the body joined are noted and rebuilt once at the end, however many
      // colliders changed hands.
      if (p->body) touched.push_back(p->body);
      Unplace(*p, false);
      Place(*p, false);
      if (p->body) touched.push_back(p->body);
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (BodyProxy* b : touched)
      if (b->rb->proxy_ == b) RebuildBody(*b);
  }

  void RemoveCollider(ColliderProxy& p, bool rebuild) {
    // The proxy is freed by the erase at the end, so p must not be used after this call. With
    // rebuild false, the caller has to rebuild the body that held it.
    contacts.Forget(p.id);
    Unplace(p, rebuild);
    p.collider->proxy_ = nullptr;
    auto it = std::find_if(colliders.begin(), colliders.end(), [&](auto& x) { return x.get() == &p; });
    if (it != colliders.end()) colliders.erase(it);
  }

  void RemoveBody(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    // Cleared first so that FindBody no longer finds this body, and its parts go to a parent body
    // or become static.
    rb.proxy_ = nullptr;
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    // A copy, since the list is emptied before the parts are placed again.
    std::vector<ColliderProxy*> parts = b.parts;
    for (ColliderProxy* p : parts) {
      p->body = nullptr;
      p->child = -1;
    }
    b.parts.clear();
    for (ColliderProxy* p : parts) Place(*p, true);
    // Triggers that moved with this body become static (or follow a parent body).
    for (auto& p : colliders)
      if (p->trigger && p->collider->attached_ == &rb) {
        // Unplace and Place change the placed list but not colliders, so the loop over colliders
        // stays valid.
        Unplace(*p, false);
        Place(*p, true);
      }
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& x) { return x.get() == &b; });
    // Destroys the proxy, so b is gone from here on.
    if (it != bodies.end()) bodies.erase(it);
  }

  // --- stepping ------------------------------------------------------------

  // Static colliders and triggers moved by code (or, with `bodyTriggersOnly`,
  // triggers carried by bodies) take their transforms' poses.
  void FollowTransforms(bool bodyTriggersOnly) {
    for (ColliderProxy* p : placed) {
      if (bodyTriggersOnly && !p->collider->attached_) continue;
      const Transform& t = p->collider->transform();
      if (t.Version() == p->version) continue;
      p->object->setWorldTransform(ColliderPose(*p->collider) * p->shapeOffset);
      // Static objects sleep and the step skips their bounds, so without this call the broadphase
      // would look for them at the old place.
      world.updateSingleAabb(p->object.get());
      p->version = t.Version();
    }
  }

  // A dynamic body whose transform was moved by code jumps there, keeping
  // its velocities.
  void TeleportIfMoved(BodyProxy& b) {
    const Transform& t = b.rb->transform();
    // A kinematic body is left to Push, which treats the change as a motion over the step and not
    // as a jump.
    if (b.kinematic || t.Version() == b.version) return;
    btRigidBody& body = *b.body;
    body.setWorldTransform(PoseOf(t) * b.centerOfMass);
    // Keeps Bullet from reading the jump as motion between two poses.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.activate(true);
    if (b.inWorld) world.updateSingleAabb(&body);
    b.version = t.Version();
  }

  // Queries see bodies where code has just put them.
  void SyncMovedBodies() {
    for (auto& b : bodies) TeleportIfMoved(*b);
  }

  void Push(const Vector3& gravity, float dt) {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      Rigidbody& rb = *b.rb;
      btRigidBody& body = *b.body;
      const Transform& t = rb.transform();
      if (b.kinematic) {
        // A kinematic body's move is its motion over the step: swept from
        // where it was, and the solver derives its velocity from it.
        for (ColliderProxy* part : b.parts)
          part->sweepFrom = body.getWorldTransform() * b.compound->getChildTransform(part->child);
        // The start poses of the parts are taken just above, before this line, so the sweep for
        // triggers covers the whole move.
        if (t.Version() != b.version) body.setWorldTransform(PoseOf(t) * b.centerOfMass);
        b.version = t.Version();
        b.stepVelocity = rb.velocity_;
        // Forces do not act on a kinematic body; dropping them keeps them from piling up until it
        // turns dynamic.
        rb.force_ = rb.torque_ = Vector3{};
        continue;
      }
      // The jump is made before sweepFrom is taken below, so a teleported body does not report the
      // triggers between its old and new place.
      TeleportIfMoved(b);
      if (rb.wake_) body.activate(true);
      rb.wake_ = false;
      // Dividing keeps the direction however large the drag is, whereas multiplying by 1 - drag *
      // dt would reverse it once drag * dt passes 1. Speed 10 with drag 0.5 and a step of 0.02
      // becomes 10 / 1.01, about 9.9.
      rb.velocity_ = rb.velocity_ / (1.0f + rb.drag_ * dt);
      rb.angularVelocity_ = rb.angularVelocity_ / (1.0f + rb.angularDrag_ * dt);
      body.setLinearVelocity(ToBt(rb.velocity_));
      body.setAngularVelocity(ToBt(rb.angularVelocity_));
      body.setGravity(rb.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
      body.applyCentralForce(ToBt(rb.force_));
      body.applyTorque(ToBt(rb.torque_));
      // Forces gathered since the last step are spent in this one; without the reset they would
      // act again in the next.
      rb.force_ = rb.torque_ = Vector3{};
      b.stepVelocity = rb.velocity_;
      for (ColliderProxy* part : b.parts)
        part->sweepFrom = body.getWorldTransform() * b.compound->getChildTransform(part->child);
    }
  }

  void Pull() {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      Rigidbody& rb = *b.rb;
      btRigidBody& body = *b.body;
      rb.velocity_ = FromBt(body.getLinearVelocity());
      rb.angularVelocity_ = FromBt(body.getAngularVelocity());
      rb.sleeping_ = !body.isActive();
      // The transform of a kinematic body belongs to the code that moves it. Only the velocities
      // Bullet derived from its motion are taken back.
      if (b.kinematic) continue;
      // Undoes the centre of mass offset that was applied on the way in.
      btTransform pose = body.getWorldTransform() * b.centerOfMass.inverse();
      Transform& t = rb.transform();
      t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      // Writing the transform changes its version. Recording it here keeps the next
      // TeleportIfMoved from taking the step's own result for a move by code.
      b.version = t.Version();
    }
  }

  // Inside the simulation step: sums the impulses of every touching pair.
  void CollectContacts() {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* objA = m->getBody0();
      const btCollisionObject* objB = m->getBody1();
      // Manifolds with a trigger are left for ReadTriggerManifolds.
      if (!objA->hasContactResponse() || !objB->hasContactResponse()) continue;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        float impulse = pt.getAppliedImpulse();
        // Bullet keeps points for shapes that are merely near. One 0.02 apart without an impulse
        // is dropped; one at 0.004, or one that received an impulse, counts.
        if (!(impulse > 0.0f) && pt.getDistance() > kTouchDistance) continue;
        ColliderProxy* a = Resolve(objA, pt.m_index0);
        ColliderProxy* b = Resolve(objB, pt.m_index1);
        // A body without parts resolves to null and reports no contact.
        if (!a || !b || a == b) continue;
        bool flipped = false;
        ContactDispatch::Contact& c = contacts.CollisionPair(SideOf(*a), SideOf(*b), flipped);
        // The normal on B points from B towards A: the impulse on A.
        Vector3 normal = FromBt(pt.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
        // The impulse is summed for each accepted point, even once the point array is full. It is
        // the part along the normal; friction is not in it.
        c.impulse += normal * impulse;
        if (c.count < ContactDispatch::kMaxPoints)
          c.points[c.count++] = ContactPoint{FromBt(pt.getPositionWorldOnB()), normal, pt.getDistance()};
      }
    }
  }

  // Every collider overlapping a trigger now, among the trigger's broadphase
  // pairs of this step.
  void CollectTriggers() {
    for (ColliderProxy* g : placed) {
      if (!g->trigger) continue;
      auto* ghost = static_cast<btPairCachingGhostObject*>(g->object.get());
      // These pairs mean only that bounds overlap, so each branch below makes its own exact test.
      btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i) {
        btBroadphaseProxy* otherProxy =
            pairs[i].m_pProxy0->m_clientObject == ghost ? pairs[i].m_pProxy1 : pairs[i].m_pProxy0;
        auto* other = static_cast<const btCollisionObject*>(otherProxy->m_clientObject);
        if (ghost->getCollisionShape()->isConcave() || other->getCollisionShape()->isConcave()) {
          ReadTriggerManifolds(*g, pairs[i]);
        } else if (other->getUserIndex() == kBodyOwner) {
          auto* body = static_cast<BodyProxy*>(other->getUserPointer());
          // A compound is not convex, so its parts are tested one by one at their poses after the
          // step. This also tells which collider entered.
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
  void ReadTriggerManifolds(ColliderProxy& g, const btBroadphasePair& pair) {
    // The ghost's own list holds no collision algorithm. The one that produced the contact points
    // sits on the same pair in the world's cache.
    btBroadphasePair* wp = world.getPairCache()->findPair(pair.m_pProxy0, pair.m_pProxy1);
    if (!wp || !wp->m_algorithm) return;
    manifolds.resize(0);
    wp->m_algorithm->getAllContactManifolds(manifolds);
    for (int k = 0; k < manifolds.size(); ++k) {
      btPersistentManifold* m = manifolds[k];
      bool ghostFirst = m->getBody0() == g.object.get();
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        // A positive distance means the surfaces have not met yet.
        if (pt.getDistance() > 0.0f) continue;
        AddTrigger(g, ghostFirst ? Resolve(m->getBody1(), pt.m_index1) : Resolve(m->getBody0(), pt.m_index0));
      }
    }
  }

  void AddTrigger(ColliderProxy& trigger, ColliderProxy* other) {
    if (!other || other == &trigger) return;
    Rigidbody* rt = trigger.collider->attachedRigidbody();
    Rigidbody* ro = other->collider->attachedRigidbody();
    // Unmoving pairs report nothing; nor does a body overlapping its own trigger.
    if ((!rt && !ro) || (rt && rt == ro)) return;
    // The same pair can arrive more than once in a step: two triggers stand in each other's pair
    // lists, and the sweep may find an overlap again.
    contacts.TriggerPair(SideOf(trigger), SideOf(*other));
  }

  // Sweeps the colliders of moving bodies over the step's translation
  // against triggers, so a collider crossing a trigger between two steps
  // still reports it.
  void SweepTriggers() {
    struct Candidates : btBroadphaseAabbCallback {
      btAlignedObjectArray<const btCollisionObject*>* out = nullptr;
      bool process(const btBroadphaseProxy* proxy) override {
        // Everything in the broadphase is offered here, and only triggers are kept. Returning true
        // carries the search on.
        if (proxy->m_collisionFilterGroup & kTriggerGroups)
          out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
      }
    } candidates;
    candidates.out = &sweepHits;
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      // A sleeping body did not move in this step.
      if (!b.body->isActive()) continue;
      for (ColliderProxy* part : b.parts) {
        if (!part->convex) continue;
        btTransform to = b.body->getWorldTransform() * b.compound->getChildTransform(part->child);
        // Only the shift of the part's origin is swept. Its rotation during the step is ignored,
        // and the shape keeps its starting orientation.
        btVector3 motion = to.getOrigin() - part->sweepFrom.getOrigin();
        if (motion.length2() < kMinSweep * kMinSweep) continue;
        btVector3 mn0, mx0, mn1, mx1;
        part->shape->getAabb(part->sweepFrom, mn0, mx0);
        part->shape->getAabb(to, mn1, mx1);
        // Joining the bounds of both ends covers the straight path between them.
        mn0.setMin(mn1);
        mx0.setMax(mx1);
        sweepHits.resize(0);
        broadphase.aabbTest(mn0, mx0, candidates);
        if (sweepHits.size() == 0) continue;
        // The sweep works in the shape's own axes, so the world motion is turned back by the
        // transposed, that is inverse, rotation. If the part's z axis points along world x, a
        // motion of (5, 0, 0) becomes (0, 0, 5).
        SweptShape swept(*static_cast<const btConvexShape*>(part->shape.get()),
                         part->sweepFrom.getBasis().transpose() * motion);
        for (int i = 0; i < sweepHits.size(); ++i) {
          const btCollisionObject* ghost = sweepHits[i];
          // ConvexOverlap casts without checking, so triggers with a height field are left out
          // here. The others are tested at their pose after the step.
          if (ghost->getCollisionShape()->isConvex() &&
              ConvexOverlap(&swept, part->sweepFrom, ghost->getCollisionShape(), ghost->getWorldTransform()))
            if (ColliderProxy* trigger = Resolve(ghost, -1)) AddTrigger(*trigger, part);
        }
      }
    }
  }
};

// --- PhysicsWorld --------------------------------------------------------

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // The world is created on first use and handed to the engine, which returns the same one from
  // then on.
  if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
  return *engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive nothing here: the engine unloads every scene before
  // its systems go, and each collider and body leaves the world on the way.
  for (auto& p : impl_->colliders) p->collider->proxy_ = nullptr;
  for (auto& b : impl_->bodies) b->rb->proxy_ = nullptr;
}

// Counts Bullet objects, not colliders: a body with five solid parts counts once.
int PhysicsWorld::ObjectCount() const { return impl_->world.getNumCollisionObjects(); }

void PhysicsWorld::Attach(Collider& c) {
  if (c.proxy_) return;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = &c;
  // Read once here, so a change of isTrigger takes effect when the collider is attached again.
  p->trigger = c.isTrigger;
  // A collider whose shape cannot be built keeps a null proxy_, and Detach then does nothing.
  if (!Impl::BuildShape(*p)) return;
  p->id = impl_->nextId++;
  c.proxy_ = p.get();
  // The pointer is moved into the list below, but the proxy itself stays where it is.
  ColliderProxy& ref = *p;
  impl_->colliders.push_back(std::move(p));
  impl_->Place(ref, true);
}

void PhysicsWorld::Detach(Collider& c) {
  if (c.proxy_) impl_->RemoveCollider(*c.proxy_, true);
}

void PhysicsWorld::Attach(Rigidbody& rb) {
  if (rb.proxy_) return;
  auto b = std::make_unique<BodyProxy>();
  b->rb = &rb;
  rb.proxy_ = b.get();
  BodyProxy& ref = *b;
  impl_->bodies.push_back(std::move(b));
  // The Bullet body must exist before Reassign, since Place puts its address into the ignore lists
  // of triggers. At this point it has no parts; Reassign finds the colliders below the object and
  // rebuilds the body with them.
  impl_->RebuildBody(ref);
  impl_->Reassign(rb.gameObject());
}

void PhysicsWorld::Detach(Rigidbody& rb) {
  if (rb.proxy_) impl_->RemoveBody(*rb.proxy_);
}

void PhysicsWorld::Rebuild(Rigidbody& rb) {
  // Reads mass, centre of mass, kinematic flag, sleep setting and velocities from the component
  // afresh.
  if (rb.proxy_) impl_->RebuildBody(*rb.proxy_);
}

void PhysicsWorld::Attach(WheelCollider& w) {
  // A wheel listed twice would be counted twice and would shrink the share of mass for the others.
  if (std::find(impl_->wheels.begin(), impl_->wheels.end(), &w) == impl_->wheels.end()) impl_->wheels.push_back(&w);
}

void PhysicsWorld::Detach(WheelCollider& w) { std::erase(impl_->wheels, &w); }

void PhysicsWorld::SceneUnloading(Scene& scene) {
  Impl& m = *impl_;
  std::vector<BodyProxy*> touched;
  // Runs backwards because RemoveCollider erases the entry at i, which leaves the lower indices
  // valid.
  for (std::size_t i = m.colliders.size(); i-- > 0;) {
    ColliderProxy& p = *m.colliders[i];
    if (p.collider->gameObject().scene() != &scene) continue;
    // Noted before removal, which clears p.body. The rebuild is put off so that a body losing many
    // colliders is not rebuilt for each of them.
    if (p.body) touched.push_back(p.body);
    m.RemoveCollider(p, false);
  }
  for (std::size_t i = m.bodies.size(); i-- > 0;) {
    BodyProxy& b = *m.bodies[i];
    if (b.rb->gameObject().scene() != &scene) continue;
    // RemoveBody frees the proxy, so it must leave the list first. What remains are bodies outside
    // this scene that lost a collider.
    std::erase(touched, &b);
    m.RemoveBody(b);
  }
  for (BodyProxy* b : touched) m.RebuildBody(*b);
  std::erase_if(m.wheels, [&](WheelCollider* w) { return w->gameObject().scene() == &scene; });
}

void PhysicsWorld::PhysicsStep(float dt) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  Impl& m = *impl_;
  m.FollowTransforms(false);

  // Wheels share their body's mass between them for the stability caps.
  for (auto& b : m.bodies) b->wheels = 0;
  m.wheelBodies.clear();
  for (WheelCollider* w : m.wheels) {
    // A wheel that is disabled, has no body or sits on a kinematic one is lifted and takes no
    // share of the mass.
    BodyProxy* b = w->IsActiveAndEnabled() ? m.FindBody(w->transform()) : nullptr;
    if (!b || b->kinematic) {
      w->Lift();
      continue;
    }
    ++b->wheels;
    m.wheelBodies.emplace_back(w, b);
  }
  // A second pass, since the shares need the final count: 1200 on three wheels gives 400 each. It
  // comes before Push, which hands the gathered forces to Bullet; a force added later would wait
  // for the next step.
  for (auto& [w, b] : m.wheelBodies) w->Simulate(*this, *b->rb, b->rb->mass() / static_cast<float>(b->wheels), dt);

  m.Push(gravity_, dt);
  // With zero as the limit on substeps, Bullet takes one step of exactly dt and carries no time
  // over.
  m.world.stepSimulation(dt, 0, dt);
  m.Pull();
  // Pull has just moved the bodies, so the triggers they carry must follow before overlaps are
  // tested.
  m.FollowTransforms(true);
  m.CollectTriggers();
  m.SweepTriggers();
  // Last, when poses and velocities are up to date and no loop over the proxies is running.
  m.contacts.Deliver();
}

// --- queries -------------------------------------------------------------

namespace {

bool LayerAccepted(const ColliderProxy& p, std::uint32_t mask) { return InMask(mask, p.collider->gameObject().layer()); }

// Clips a ray to the bounds of everything in the world, so that an unlimited
// ray keeps full float precision over its useful length.
bool ClipRay(const btBroadphaseInterface& bp, const btVector3& o, const btVector3& d, float& length) {
  btVector3 mn, mx;
  bp.getBroadphaseAabb(mn, mx);
  // The extra unit keeps a perfectly flat world, or a hit right on the edge, from being cut off by
  // rounding.
  mn -= btVector3(1, 1, 1);
  mx += btVector3(1, 1, 1);
  float t0 = 0.0f, t1 = length;
  for (int i = 0; i < 3; ++i) {
    // The ray runs along this slab and cannot cross its planes: it is inside for its whole length
    // or misses. Dividing by such a small number would be useless.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    // Distances at which the ray enters and leaves the slab. From x = -10 towards +x with bounds 0
    // to 4, widened to -1 to 5, they are 9 and 15, so a ray of length 1e30 ends at 15.
    float a = (mn[i] - o[i]) / d[i], b = (mx[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  // Only the far end is cut. The origin stays, so hit distances still count from it.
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
  // Not normalised, so the solutions below are fractions of the segment, as Bullet's callbacks
  // expect.
  btVector3 d = inv.getBasis() * (to - from);
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
    // Solves a*t² + 2*b*t + c = 0 for the nearer root. With radius 1 and a segment from z = -3 to
    // z = 3, a = 36, b = -18 and c = 8 give t = (18 - 6) / 36 = 1/3, which is z = -1. When c is
    // not positive, the start lies inside or on the sphere.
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
    // Entry and exit for one pair of faces. With half extent 1 and a segment from y = 5 to y = -5,
    // a = 0.6 and b = 0.4; they swap, so the entry is 0.4 through the upper face and side becomes
    // 1.
    btScalar a = (-h[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
    btScalar s = -1;
    if (a > b) {
      std::swap(a, b);
      s = 1;
    }
    // The box is entered where the last of its slabs is entered, and that face gives the normal.
    if (a > t0) {
      t0 = a;
      axis = i;
      side = s;
    }
    t1 = std::min(t1, b);
  }
  // An entry at or before zero means the segment starts inside the box or has it behind.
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
  // An unlimited ray gets a huge finite length, which ClipRay then cuts to the extent of the
  // world.
  float length = std::isfinite(maxDistance) ? maxDistance : 1e30f;
  btVector3 from = ToBt(origin), d = ToBt(dir);
  if (!ClipRay(impl_->broadphase, from, d, length)) return false;

  // Gathers the nearest hit along two routes: boxes and spheres of their own are answered in
  // needsCollision, the rest in addSingleResult. Both lower the same closest fraction, so either
  // route discards hits behind the other's.
  struct Closest : btCollisionWorld::RayResultCallback {
    std::uint32_t mask = 0;
    const btCollisionObject* skip = nullptr;
    btVector3 from, to;
    mutable ColliderProxy* best = nullptr;
    mutable btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!RayResultCallback::needsCollision(proxy)) return false;
      auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (obj == skip) return false;
      // A body's parts may be on different layers, so the layer is checked later, when the part
      // that was hit is known.
      if (obj->getUserIndex() != kColliderOwner) return true;
      auto* p = static_cast<ColliderProxy*>(obj->getUserPointer());
      if (!LayerAccepted(*p, mask)) return false;
      int type = obj->getCollisionShape()->getShapeType();
      if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return true;
      // Boxes and spheres of their own are answered here, exactly.
      btScalar f;
      btVector3 n;
      // Bullet declares this method const, though a hit has to be recorded here.
      auto* self = const_cast<Closest*>(this);
      if (ExactRay(*obj->getCollisionShape(), obj->getWorldTransform(), from, to, f, n) && f < m_closestHitFraction) {
        self->m_closestHitFraction = f;
        self->m_collisionObject = obj;
        best = p;
        normal = n;
      }
      // False even after a hit, so that Bullet's general test does not run on this shape again.
      return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // For a compound, Bullet stores the child index in the triangle index. For a height field it
      // is a real triangle, which Resolve ignores because the object belongs to a collider.
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderProxy* p = Impl::Resolve(r.m_collisionObject, child);
      if (!p || !LayerAccepted(*p, mask) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = p;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
  } cb;
  cb.mask = layerMask;
  // Without a proxy there is nothing to skip, and null matches no object.
  cb.skip = ignore && ignore->proxy_ ? ignore->proxy_->body.get() : nullptr;
  cb.m_collisionFilterGroup = kQuery;
  cb.m_collisionFilterMask = kSolidGroups | (triggers == QueryTriggers::Collide ? kTriggerGroups : 0);
  btVector3 to = from + d * length;
  cb.from = from;
  cb.to = to;
  impl_->SyncMovedBodies();
  impl_->world.rayTest(from, to, cb);
  if (!cb.best) return false;
  // The fraction refers to the clipped length: 0.4 of 15 is a distance of 6 from the origin.
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal.normalized());
  hit.collider = cb.best->collider;
  hit.rigidbody = cb.best->collider->attachedRigidbody();
  return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                                QueryTriggers triggers) const {
  if (!(radius > 0.0f) || !IsFinite(center)) return 0;
  btSphereShape sphere(radius);
  // The probe is not added to the world; it lives for this one test.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

  struct All : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::uint32_t mask = 0;
    std::vector<Collider*>* out = nullptr;
    std::size_t first = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ContactResultCallback::needsCollision(proxy)) return false;
      auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // As with rays, a collider's own object is judged by layer here, and a body's parts are
      // judged once the part is known.
      if (obj->getUserIndex() == kColliderOwner)
        return LayerAccepted(*static_cast<const ColliderProxy*>(obj->getUserPointer()), mask);
      return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      // Points with a gap left between the surfaces are not overlaps.
      if (cp.getDistance() > 0.0f) return 0;
      bool probeFirst = w0->getCollisionObject() == probe;
      ColliderProxy* p = probeFirst ? Impl::Resolve(w1->getCollisionObject(), i1) : Impl::Resolve(w0->getCollisionObject(), i0);
      if (!p || !LayerAccepted(*p, mask)) return 0;
      // A collider can yield several contact points but is listed once. The search starts at the
      // entries of this call, so what the caller already had in the list neither counts nor
      // blocks.
      if (std::find(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(), p->collider) == out->end())
        out->push_back(p->collider);
      return 0;
    }
  } cb;
  cb.probe = &probe;
  cb.mask = layerMask;
  cb.out = &out;
  cb.first = out.size();
  cb.m_collisionFilterGroup = kQuery;
  cb.m_collisionFilterMask = kSolidGroups | (triggers == QueryTriggers::Collide ? kTriggerGroups : 0);
  impl_->SyncMovedBodies();
  // This test runs Bullet's collision algorithms directly and not through NearCallback, so convex
  // triggers yield contact points here too.
  impl_->world.contactTest(&probe, cb);
  // The list is appended to, not cleared, so the result is the number of colliders this call
  // added.
  return static_cast<int>(out.size() - cb.first);
}

}  // namespace engine
