// Inside the physics world: the Bullet objects behind colliders and bodies,
// shared by the files that build shapes (physics_shapes.cpp), place
// colliders and bodies (physics_placement.cpp), step the simulation
// (physics_step.cpp), track triggers (physics_triggers.cpp), gather contacts
// (physics_contacts.cpp) and answer queries (physics_queries.cpp).
// Private to platform/physics: nothing outside it includes Bullet.
//
// Ownership: Impl owns every proxy; a Collider or Rigidbody points at its
// proxy through its state struct while it is in the world, and the proxy
// points back. Bullet objects carry a user pointer to their proxy, tagged by
// OwnerKind in the user index.
#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "platform/core/vector.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_dispatch.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

class GameObject;
class WheelCollider;

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

// Broadphase groups: which kinds of object ever meet. Static ground never
// meets static ground or static triggers, so a level's hundreds of fixed
// colliders cost nothing while nothing moves near them.
enum PhysicsGroup : int {
  kDynamic = 1 << 0,
  kKinematic = 1 << 1,
  kStatic = 1 << 2,
  kStaticTrigger = 1 << 3,
  kBodyTrigger = 1 << 4,
  kQuery = 1 << 5,
};
inline constexpr int kSolidGroups = kDynamic | kKinematic | kStatic;
inline constexpr int kTriggerGroups = kStaticTrigger | kBodyTrigger;

// The groups a member of `group` meets.
int MaskOf(int group);

// What a Bullet object's user pointer refers to.
enum OwnerKind : int { kColliderOwner = 1, kBodyOwner = 2 };

inline bool InMask(std::uint32_t mask, int layer) {
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

struct BodyProxy;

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
  int child = -1;
  bool trigger = false;
  bool convex = false;
  std::uint32_t version = 0;
  btTransform sweepFrom = btTransform::getIdentity();
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> parts;
  btTransform centerOfMass = btTransform::getIdentity();  // body origin → centre of mass
  std::uint32_t version = 0;                              // the transform version the simulation last took
  Vector3 stepVelocity;
  bool inWorld = false;
  bool kinematic = false;
  int wheels = 0;

  // A dynamic body whose transform code moved since the simulation last
  // took it: the next step teleports it, and queries test it where it is now.
  bool MovedByCode() const { return !kinematic && rb->transform().Version() != version; }
  // The simulation pose the body's transform asks for now.
  btTransform PoseNow() const { return PoseOf(rb->transform()) * centerOfMass; }
};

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
  std::uint64_t nextId = 1;
  ContactDispatch contacts;
  btManifoldArray manifolds;
  btAlignedObjectArray<const btCollisionObject*> sweepHits;

  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // --- identification (physics_world.cpp) ---
  // The collider behind a Bullet object (for a body: its compound child
  // `index`, the first one when out of range); nullptr for anything else.
  static ColliderProxy* Resolve(const btCollisionObject* obj, int index);
  static ContactDispatch::Side SideOf(const ColliderProxy& p);
  // The nearest body in the world on `from`'s object or a parent.
  BodyProxy* FindBody(const Collider& c) const { return FindBody(c.transform()); }
  BodyProxy* FindBody(const Transform& from) const;
  static btTransform ColliderPose(const Collider& c);

  // --- shapes (physics_shapes.cpp) ---
  // Builds the Bullet shape of `p`'s collider with the object's scale baked
  // in; false (with a warning) when the description cannot make one.
  static bool BuildShape(ColliderProxy& p);

  // --- placement (physics_placement.cpp) ---
  // Puts a collider where it belongs: into its body's compound, or into the
  // world as a static object or a trigger ghost. With `rebuild` false the
  // caller rebuilds the body itself.
  void Place(ColliderProxy& p, bool rebuild);
  void Unplace(ColliderProxy& p, bool rebuild);
  void RebuildBody(BodyProxy& b);
  // Takes every collider under `root` that now belongs elsewhere and places
  // it again (used when a body joins or leaves).
  void Reassign(GameObject& root);
  void RemoveCollider(ColliderProxy& p, bool rebuild);
  void RemoveBody(BodyProxy& b);

  // --- stepping (physics_step.cpp) ---
  void FollowTransforms(bool bodyTriggersOnly);
  void TeleportIfMoved(BodyProxy& b);
  void SimulateWheels(PhysicsWorld& owner, float dt);
  void Push(const Vector3& gravity, float dt);
  void Pull();

  // --- contacts (physics_contacts.cpp) ---
  static void AfterTick(btDynamicsWorld* w, btScalar);
  void CollectContacts();

  // --- triggers (physics_triggers.cpp) ---
  void CollectTriggers();
  void ReadTriggerManifolds(ColliderProxy& g, const btBroadphasePair& pair);
  void AddTrigger(ColliderProxy& trigger, ColliderProxy* other);
  void SweepTriggers();
};

// Pair filter for the dispatcher: sensor pairs of convex shapes skip Bullet's
// contact generation (physics_triggers.cpp answers them).
void TriggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

}  // namespace engine
