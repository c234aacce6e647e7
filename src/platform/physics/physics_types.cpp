/*
 * Makes the physics components known to the type registry and carries out the "move" script
 * action. Move reads its vectors through ReadVector, and both report problems as text, with an
 * empty string meaning success. The whole step is checked before the object is changed, so a bad
 * one leaves the scene as it was.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/engine.h"
#include "platform/core/number_text.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene_io/script_actions.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

// A missing key is no error: present becomes false and out keeps its value, so callers must test
// present before using out. On an error, present is already true and out is still unchanged.
std::string ReadVector(const Value& step, const char* key, bool& present, Vector3& out) {
  const Value* v = step.Find(key);
  present = v != nullptr;
  if (!v) return {};
  if (!v->IsArray() || v->Size() != 3) return std::string("'") + key + "' must be [x, y, z]";
  float f[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (!v->Items()[i].IsNumber()) return std::string("'") + key + "' must be [x, y, z] of numbers";
    // Checked on the parsed number, before the cast below narrows it to float.
    if (std::string err = numbers::FloatProblem(v->Items()[i].AsNumber()); !err.empty())
      return std::string("'") + key + "': " + err;
    f[i] = static_cast<float>(v->Items()[i].AsNumber());
  }
  out = {f[0], f[1], f[2]};
  if (!IsFinite(out)) return std::string("'") + key + "' must be finite";
  return {};
}

std::string Move(Engine& engine, const Value& step) {
  const Value* name = step.Find("move");
  if (!name || !name->IsString() || name->AsString().empty()) return "'move' must name an object";
  bool hasPosition = false, hasRotation = false;
  Vector3 position, euler;
  if (std::string err = ReadVector(step, "position", hasPosition, position); !err.empty()) return err;
  if (std::string err = ReadVector(step, "rotation", hasRotation, euler); !err.empty()) return err;
  GameObject* go = engine.FindObject(name->AsString(), true);
  if (!go) return "no object named '" + name->AsString() + "'";
  Transform& t = go->transform();
  // A key left out keeps the object's current value, so a step with only a position doesn't turn
  // the object.
  t.SetPositionAndRotation(hasPosition ? position : t.Position(),
                           hasRotation ? Quaternion::Euler(euler) : t.Rotation());
  // TeleportIfMoved keeps a body's velocities, so without this the body would carry its old motion
  // on from the new pose.
  if (Rigidbody* rb = go->GetComponent<Rigidbody>()) {
    rb->SetVelocity(Vector3::Zero());
    rb->SetAngularVelocity(Vector3::Zero());
  }
  return {};
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& r) {
  r.Add<Rigidbody>();
  r.AddAbstract<Collider>();
  r.Add<BoxCollider>();
  r.Add<SphereCollider>();
  r.Add<CapsuleCollider>();
  r.Add<TerrainCollider>();
  r.Add<WheelCollider>();
  // The listed keys are the ones Move reads besides "move" itself.
  ScriptActions::Add("move", Move, {"position", "rotation"});
}

}  // namespace engine
