// Body placement: where each collider lives in the Bullet world (a child of
// its body's compound, a static object or a trigger ghost), and how bodies
// are (re)built when they join, leave or change.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace engine {

// Gives the collider its place, either as a part of its body's compound or as an object of its own
// in p.object. It must not be placed already. Pass rebuild as false only when the caller rebuilds
// the body afterwards.
void PhysicsWorld::Impl::Place(ColliderProxy& p, bool rebuild) {
  Collider& c = *p.collider;
  BodyProxy* owner = FindBody(c);
  c.state_.attached = owner ? owner->rb : nullptr;
  if (!p.trigger && owner && !p.convex) {
    Log::Warning("physics: terrain '" + c.gameObject().Path() + "' cannot move with a Rigidbody; it stays static");
    c.state_.attached = nullptr;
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
  p.object->setWorldTransform(ColliderPose(c) * p.shapeOffset);
  p.object->setUserPointer(&p);
  // The index tells which proxy type the user pointer holds; the queries check it before they
  // cast.
  p.object->setUserIndex(kColliderOwner);
  world.addCollisionObject(p.object.get(), group, MaskOf(group));
  // Static ground never wakes: its bounds are refreshed only when it moves.
  if (!p.trigger) p.object->setActivationState(ISLAND_SLEEPING);
  p.version = c.transform().Version();
  placed.push_back(&p);
}

// Undoes Place in either form. With rebuild false the body's compound still refers to this
// collider's shape, so the body has to be rebuilt or removed before it is used again.
void PhysicsWorld::Impl::Unplace(ColliderProxy& p, bool rebuild) {
  if (p.body) {
    BodyProxy* b = p.body;
    b->parts.erase(std::remove(b->parts.begin(), b->parts.end(), &p), b->parts.end());
    p.body = nullptr;
    p.child = -1;
    if (rebuild) RebuildBody(*b);
  }
  if (p.object) {
    world.removeCollisionObject(p.object.get());
    placed.erase(std::remove(placed.begin(), placed.end(), &p), placed.end());
    p.object.reset();
  }
  p.collider->state_.attached = nullptr;
}

// Takes the body out of the world and adds it back at the end, because Bullet settles the
// collision group and mask when a body is added.
void PhysicsWorld::Impl::RebuildBody(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  if (b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;

  const Transform& t = rb.transform();
  btTransform pose = PoseOf(t);
  // Bullet's body origin is the centre of mass. With no rotation, a pose at (10,0,0) and a centre
  // of mass of (0,1,0), the origin is (10,1,0) and a collider at (10,3,0) becomes a child at
  // (0,2,0).
  b.centerOfMass = btTransform(btQuaternion::getIdentity(), ToBt(rb.centerOfMass()));
  btTransform toLocal = (pose * b.centerOfMass).inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
  for (std::size_t i = 0; i < b.parts.size(); ++i) {
    ColliderProxy& part = *b.parts[i];
    compound->addChildShape(toLocal * ColliderPose(*part.collider), part.shape.get());
    part.child = static_cast<int>(i);
  }

  float mass = rb.mass();
  btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube, for a body without colliders
  if (!b.parts.empty()) compound->calculateLocalInertia(mass, inertia);
  rb.state_.inertia = FromBt(inertia);
  b.kinematic = rb.isKinematic();
  // The btRigidBody is created once and kept across rebuilds, so pointers held to it, such as a
  // trigger's ignore entry, stay valid.
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyOwner);
  }
  btRigidBody& body = *b.body;
  // The body switches to the new shape first, because the move on the next line frees the old
  // compound.
  body.setCollisionShape(compound.get());
  b.compound = std::move(compound);
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Without this flag addRigidBody would give the body the world's gravity.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
  body.setDamping(0, 0);
  body.setSleepingThresholds(0.05f, 0.05f);
  body.setWorldTransform(pose * b.centerOfMass);
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.setLinearVelocity(ToBt(rb.velocity()));
  body.setAngularVelocity(ToBt(rb.angularVelocity()));
  // The forced variant is needed because setActivationState cannot leave DISABLE_DEACTIVATION. A
  // sleeping body wakes here, as its shape or pose may have changed.
  body.forceActivationState(b.kinematic || !rb.sleepingAllowed() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);
  // Continuous collision against solid ground for fast bodies: a sphere
  // inside the body's smallest extent is swept when a step moves it further.
  if (!b.parts.empty()) {
    btVector3 mn, mx;
    b.compound->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    // A body measuring 4 x 1 x 2 has a smallest half extent of 0.5, so r is 0.25: a step longer
    // than that sweeps a sphere of radius 0.2.
    float r = 0.5f * half[half.minAxis()];
    body.setCcdMotionThreshold(r);
    body.setCcdSweptSphereRadius(0.8f * r);
  }
  int group = b.kinematic ? kKinematic : kDynamic;
  world.addRigidBody(&body, group, MaskOf(group));
  b.inWorld = true;
  b.version = t.Version();
}

// Moves the colliders under root whose owning body has changed. Rebuilds wait until the end, so
// five colliders going from one body to another cost two rebuilds instead of ten.
void PhysicsWorld::Impl::Reassign(GameObject& root) {
  std::vector<Collider*> found;
  root.GetComponentsInChildren<Collider>(found, false);
  std::vector<BodyProxy*> touched;
  for (Collider* c : found) {
    ColliderProxy* p = c->state_.proxy;
    if (!p) continue;
    BodyProxy* want = FindBody(*c);
    // A trigger is never in a body's parts, so its current body is read from attached.
    BodyProxy* have = p->trigger ? (c->state_.attached ? c->state_.attached->state_.proxy : nullptr) : p->body;
    bool wasStatic = !p->trigger && !p->body;
    if (want == have && !(wasStatic && want)) continue;
    if (p->body) touched.push_back(p->body);
    Unplace(*p, false);
    Place(*p, false);
    if (p->body) touched.push_back(p->body);
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (BodyProxy* b : touched)
    if (b->rb->state_.proxy == b) RebuildBody(*b);
}

// The erase at the end destroys p, so its contacts, its place in the world and the collider's back
// pointer are dealt with before it.
void PhysicsWorld::Impl::RemoveCollider(ColliderProxy& p, bool rebuild) {
  contacts.Forget(p.id);
  Unplace(p, rebuild);
  p.collider->state_.proxy = nullptr;
  auto it = std::find_if(colliders.begin(), colliders.end(), [&](auto& x) { return x.get() == &p; });
  if (it != colliders.end()) colliders.erase(it);
}

void PhysicsWorld::Impl::RemoveBody(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  rb.state_.proxy = nullptr;
  if (b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
  // Copied because b.parts is emptied before its colliders are placed again.
  std::vector<ColliderProxy*> parts = b.parts;
  for (ColliderProxy* p : parts) {
    p->body = nullptr;
    p->child = -1;
  }
  b.parts.clear();
  for (ColliderProxy* p : parts) Place(*p, true);
  // Triggers that moved with this body become static (or follow a parent body).
  for (auto& p : colliders)
    if (p->trigger && p->collider->state_.attached == &rb) {
      // Placing the trigger anew also drops the old ghost with its ignore entry for this body,
      // which is destroyed below.
      Unplace(*p, false);
      Place(*p, true);
    }
  auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& x) { return x.get() == &b; });
  if (it != bodies.end()) bodies.erase(it);
}

}  // namespace engine
