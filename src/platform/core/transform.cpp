/*
 * Stores poses relative to the parent and derives world values by recursing up the parent chain on
 * every read, so no cached world pose can go stale. World setters convert their input into the
 * parent's space and store the local result. Each pose write ends in Touch, which raises the
 * version of the whole subtree. SetParent also keeps the parent's child list and the scene's root
 * list in step.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine {

void Transform::Touch() {
  ++version_;
  // Descendants are included because their world pose changes with this one even though their
  // local values do not.
  for (Transform* c : children_) c->Touch();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  Touch();
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q.Normalized();
  Touch();
}
void Transform::SetLocalPositionAndNormalizedRotation(Vector3 p, Quaternion normalized) {
  localPosition_ = p;
  localRotation_ = normalized;
  Touch();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
  // The parent's rotation goes on the left, so the local rotation is applied first and the root's
  // last.
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then translate. With position (1,0,0), scale 2 and no rotation, the point
  // (1,0,0) becomes (3,0,0).
  Vector3 p = localPosition_ + localRotation_ * Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order, starting with the outermost parent: (3,0,0) less
  // (1,0,0), divided by 2, gives (1,0,0) again.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 d = localRotation_.Inverse() * (p - localPosition_);
  // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity or NaN.
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return Scale(d, {inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)});
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
  // Solves parent * local = world for the local rotation.
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotation) {
  // Writes the fields directly so that the change counts as one version step, not two.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  localRotation_ = (parent_ ? parent_->Rotation().Inverse() * rotation : rotation).Normalized();
  Touch();
}

void Transform::Translate(Vector3 delta, bool local) {
  SetPosition(Position() + (local ? Rotation() * delta : delta));
}

void Transform::Rotate(Vector3 euler, bool local) {
  Quaternion r = Quaternion::Euler(euler);
  if (local) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - Position();
  // A target at the object's own position gives no direction, so the rotation is left as it is.
  if (d.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  // A root has no parent list to search, so the scene supplies its index.
  if (!parent_) return owner_.scene() ? owner_.scene()->RootIndex(&owner_) : 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
  // to refuse self-parenting. A null ancestor gives false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    Transform* next = nullptr;
    // Each path part is matched against direct children only, and the first match wins without
    // backtracking: if two children are named "a" and only the second has a "b", "a/b" finds
    // nothing. An empty path returns this transform.
    for (Transform* c : cur->children_) {
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

// Unlinks from the parent only. The root list, the version and the pose are left to the caller.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

bool Transform::SetParent(Transform* parent, bool keepWorldPose) {
  // Nothing happens in this case: the transform keeps its place among its siblings and its
  // version.
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(this)) return false;
  if (parent && parent->owner_.scene() != owner_.scene()) return false;
  // World values must be read before the parent changes, since they are derived through it.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  Scene* scene = owner_.scene();
  // Has to be noted before DetachFromParent, after which every transform looks like a root.
  bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  if (wasRoot && scene) scene->RemoveRoot(&owner_);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else if (scene) {
    scene->AddRoot(&owner_);
  }
  // Otherwise the local values stay, and the object moves in the world with its new parent.
  if (keepWorldPose) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = (parent ? parent->Rotation().Inverse() * worldRot : worldRot).Normalized();
    Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. A zero parent scale gives 0,
    // as no local value could restore the old size.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  Touch();
  // Called last, when the links, pose and version are all up to date.
  owner_.OnParentChanged();
  return true;
}

}  // namespace engine
