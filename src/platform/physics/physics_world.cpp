/*
 * Keeps track of which colliders, bodies and wheels take part in the simulation, and runs the
 * fixed step over them. Attaching a collider or body creates a proxy owned by Impl, and a non-null
 * state_.proxy marks the component as present, which makes repeated calls harmless. PhysicsStep
 * then takes the proxies through stages whose order matters, since each one reads what earlier
 * ones wrote. Resolve and SideOf lead back from Bullet objects to colliders when contacts are
 * gathered.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/wheel_collider.h"

namespace engine {

// Bullet pairs two objects only if each one's mask holds the other's group, so a change here has
// to be made on both sides. Kinematic and static, for example, leave each other out and never
// meet.
int MaskOf(int group) {
  switch (group) {
    case kDynamic:
      return kSolidGroups | kTriggerGroups | kQuery;
    case kKinematic:
      return kDynamic | kTriggerGroups | kQuery;
    case kStatic:
      return kDynamic | kBodyTrigger | kQuery;
    case kStaticTrigger:
      return kDynamic | kKinematic | kBodyTrigger | kQuery;
    default:
      return kSolidGroups | kTriggerGroups | kQuery;  // kBodyTrigger
  }
}

PhysicsWorld::Impl::Impl() {
  // Fills the ghosts' own pair caches, which CollectTriggers reads; without it they would stay
  // empty.
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  world.setGravity(btVector3(0, 0, 0));  // every body gets its own, see Push
  // Bullet now refreshes the bounds of active objects only, so code that moves a static object
  // must call updateSingleAabb, as FollowTransforms does.
  world.setForceUpdateAllAabbs(false);
  world.setInternalTickCallback(&Impl::AfterTick, this, false);
  dispatcher.setNearCallback(&TriggerAwareNearCallback);
}

// The proxies are declared after the world and so are destroyed before it. Their objects are taken
// out first, or the world would be left with dangling pointers.
PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->body.get());
  for (ColliderProxy* p : placed) world.removeCollisionObject(p->object.get());
  // ghostPairs is also destroyed before the broadphase that points to it.
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
}

ColliderProxy* PhysicsWorld::Impl::Resolve(const btCollisionObject* obj, int index) {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kColliderOwner) return static_cast<ColliderProxy*>(obj->getUserPointer());
  if (obj->getUserIndex() != kBodyOwner) return nullptr;
  auto* b = static_cast<BodyProxy*>(obj->getUserPointer());
  if (b->parts.empty()) return nullptr;
  // Trigger code passes -1 when it has no child index. A valid index is used directly on parts, so
  // parts must keep the order of the compound's children.
  if (index < 0 || index >= static_cast<int>(b->parts.size())) index = 0;
  return b->parts[static_cast<std::size_t>(index)];
}

ContactDispatch::Side PhysicsWorld::Impl::SideOf(const ColliderProxy& p) {
  ContactDispatch::Side s;
  s.id = p.id;
  s.collider = p.collider;
  if (p.body) {
    // The velocity Push stored before the solver ran, so a contact reports the speed of approach
    // and not what the collision left of it.
    s.velocity = p.body->stepVelocity;
  } else if (Rigidbody* rb = p.collider->attachedRigidbody()) {
    s.velocity = rb->velocity();
  }
  return s;
}

BodyProxy* PhysicsWorld::Impl::FindBody(const Transform& from) const {
  // A Rigidbody without a proxy is passed over, and the search goes on to the parents.
  for (const Transform* t = &from; t; t = t->Parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->state_.proxy) return rb->state_.proxy;
  return nullptr;
}

btTransform PhysicsWorld::Impl::ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(c.center)));
}

// --- PhysicsWorld --------------------------------------------------------

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
  return *engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive nothing here: the engine unloads every scene before
  // its systems go, and each collider and body leaves the world on the way.
  for (auto& p : impl_->colliders) p->collider->state_.proxy = nullptr;
  // Impl is still alive here; once it goes, these pointers would dangle.
  for (auto& b : impl_->bodies) b->rb->state_.proxy = nullptr;
}

int PhysicsWorld::ObjectCount() const {
  return impl_->world.getNumCollisionObjects();
}

void PhysicsWorld::Attach(Collider& c) {
  if (c.state_.proxy) return;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = &c;
  p->trigger = c.isTrigger;
  // On failure state_.proxy stays null, so the collider is simply absent and a later Detach does
  // nothing.
  if (!Impl::BuildShape(*p)) return;
  p->id = impl_->nextId++;
  c.state_.proxy = p.get();
  ColliderProxy& ref = *p;
  impl_->colliders.push_back(std::move(p));
  impl_->Place(ref, true);
}

void PhysicsWorld::Detach(Collider& c) {
  if (c.state_.proxy) impl_->RemoveCollider(*c.state_.proxy, true);
}

void PhysicsWorld::Attach(Rigidbody& rb) {
  if (rb.state_.proxy) return;
  auto b = std::make_unique<BodyProxy>();
  b->rb = &rb;
  // Set before Reassign, because FindBody accepts only bodies with a proxy and the colliders below
  // could not find this one otherwise.
  rb.state_.proxy = b.get();
  BodyProxy& ref = *b;
  impl_->bodies.push_back(std::move(b));
  impl_->RebuildBody(ref);
  impl_->Reassign(rb.gameObject());
}

void PhysicsWorld::Detach(Rigidbody& rb) {
  if (rb.state_.proxy) impl_->RemoveBody(*rb.state_.proxy);
}

void PhysicsWorld::Rebuild(Rigidbody& rb) {
  if (rb.state_.proxy) impl_->RebuildBody(*rb.state_.proxy);
}

void PhysicsWorld::Attach(WheelCollider& w) {
  // A wheel listed twice would be simulated twice and counted twice in its body's mass share.
  if (std::find(impl_->wheels.begin(), impl_->wheels.end(), &w) == impl_->wheels.end()) impl_->wheels.push_back(&w);
}

void PhysicsWorld::Detach(WheelCollider& w) {
  std::erase(impl_->wheels, &w);
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
  Impl& m = *impl_;
  std::vector<BodyProxy*> touched;
  // Walked backwards so that removing an entry doesn't disturb the indices still to come. Bodies
  // that lose a collider are noted and rebuilt once at the end of the unload, not after each
  // removal.
  for (std::size_t i = m.colliders.size(); i-- > 0;) {
    ColliderProxy& p = *m.colliders[i];
    if (p.collider->gameObject().scene() != &scene) continue;
    if (p.body) touched.push_back(p.body);
    m.RemoveCollider(p, false);
  }
  for (std::size_t i = m.bodies.size(); i-- > 0;) {
    BodyProxy& b = *m.bodies[i];
    if (b.rb->gameObject().scene() != &scene) continue;
    // RemoveBody ends this proxy, so each copy of its pointer must leave the list before the
    // rebuild loop uses it.
    std::erase(touched, &b);
    m.RemoveBody(b);
  }
  for (BodyProxy* b : touched) m.RebuildBody(*b);
  std::erase_if(m.wheels, [&](WheelCollider* w) { return w->gameObject().scene() == &scene; });
}

void PhysicsWorld::PhysicsStep(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  Impl& m = *impl_;
  m.FollowTransforms(false);
  m.SimulateWheels(*this, dt);
  m.Push(gravity_, dt);
  // With zero substeps Bullet advances by exactly dt in a single tick, with no time carried over
  // to the next call.
  m.world.stepSimulation(dt, 0, dt);
  m.Pull();
  // Triggers carried by bodies can follow only after Pull has written the new transforms, and must
  // do so before the overlap tests below.
  m.FollowTransforms(true);
  m.CollectTriggers();
  m.SweepTriggers();
  // Last, so that callbacks run when the solver and the trigger passes are done with their lists.
  m.contacts.Deliver();
}

}  // namespace engine
