// Transform: a game object's place in the hierarchy and its pose.
//
// Local values are relative to the parent; world values are derived on read
// by walking up the parents. Children keep their order (the order in which
// they were attached, or the scene file's order). SetParent keeps the world
// pose by default. Every write bumps Version(), which lets systems such as
// physics tell that code moved an object.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  // Both at once, one change (the rotation is normalised).
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q);
  // The same with `normalized` already what q.Normalized() gives, stored as
  // given: for a caller that normalises many rotations at once.
  void SetLocalPositionAndNormalizedRotation(Vector3 p, Quaternion normalized);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Position() const;
  Quaternion Rotation() const;
  // Product of the local scales up the hierarchy (exact without rotated, non-uniform parents).
  Vector3 LossyScale() const;
  void SetPosition(Vector3 world);
  void SetRotation(Quaternion world);
  void SetPositionAndRotation(Vector3 world, Quaternion rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

  // Translates in world space (or in local axes when `local` is true).
  void Translate(Vector3 delta, bool local = false);
  // Rotates by Euler degrees about the local axes (or world axes when `local` is false).
  void Rotate(Vector3 eulerDegrees, bool local = true);
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

  Transform* Parent() const { return parent_; }
  Transform* Root();
  // Moves this transform under `parent` (nullptr: to the scene root), at the end
  // of its child list. With `keepWorldPose` the world pose is unchanged.
  // Refuses (returns false) to create a cycle or to cross scenes.
  bool SetParent(Transform* parent, bool keepWorldPose = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* Child(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  bool IsChildOf(const Transform* ancestor) const;
  // Direct or indirect child by name; "a/b" walks a path of names.
  Transform* Find(std::string_view pathOrName) const;

  std::uint32_t Version() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void DetachFromParent();
  void Touch();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::One();
  std::uint32_t version_ = 0;
};

}  // namespace engine
