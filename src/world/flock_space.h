// FlockSpace: the neighbour search of the bird flocks, reached with
// FlockSpace::Of(engine).
//
// Every flying BoidUnit is a member, with the volume of the collider on its
// own object (a sphere: the collider's bounding sphere at the scale the
// object had when the unit joined). Members are found by the overlap of
// their volume with a search sphere, on the layers of a mask.
//
// Poses are taken once per frame, at the first search of the frame (or the
// first after a member joined or left), and hashed into a grid of cells as
// wide as the largest search of the previous frame, so a search looks at a
// few cells around its centre and a whole flock costs time linear in its
// size. Within a frame every search sees the members where they were when the
// frame's first search began: a unit's neighbours do not depend on which of
// them happened to be stepped first.
//
// Units keep their colliders out of the physics world while they fly: birds
// are scenery that nothing collides with, and moving thousands of colliders
// through the physics broadphase every step would cost more than the flock
// itself. Colliders of anything else on the searched layers are found through
// the physics world's own sphere query (see BoidUnit).
//
// Nothing here allocates once the arrays have grown to the flock's size.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/vector.h"

namespace engine {
class Engine;
}

namespace Volant {

class BoidUnit;

class FlockSpace : public engine::EngineSystem {
 public:
  // What a search around one unit found among the members.
  struct Neighbourhood {
    int count = 0;               // members found, the searching unit included
    engine::Vector3 separation;  // sum over the others of d·clamp(1 − |d|/r, 0, 1)/|d|, d = centre − their position
    engine::Vector3 forward;     // sum of the others' forward directions
    engine::Vector3 position;    // sum of the others' positions
  };

  static FlockSpace& Of(engine::Engine& engine);
  explicit FlockSpace(engine::Engine& engine) : engine_(engine) {}

  // A unit joins with the volume of its collider: `localCenter` in the
  // object's axes and `radius` in world units. Joining twice is ignored.
  void Add(BoidUnit& unit, engine::Vector3 localCenter, float radius);
  void Remove(BoidUnit& unit);
  int MemberCount() const { return static_cast<int>(members_.size()); }

  // Appends every member on a layer of `layerMask` whose volume overlaps the
  // sphere, each once; returns how many it appended.
  int Overlap(engine::Vector3 center, float radius, std::uint32_t layerMask, std::vector<BoidUnit*>& out);
  // The same search, summed for the flock rules in one pass; `self` is
  // counted but adds nothing to the sums. A member at the very centre adds
  // no separation.
  void Gather(engine::Vector3 center, float radius, std::uint32_t layerMask, const BoidUnit* self, Neighbourhood& out);

 private:
  struct Member {
    BoidUnit* unit;
    engine::Vector3 localCenter;
    float radius;
  };
  // A member in the current frame: where its volume is, packed into 32
  // bytes for the distance tests, which read many entries; the pose that its
  // neighbours read lies apart, in `poses_` at the same index, read for hits
  // only.
  struct Entry {
    float x, y, z, radius;
    std::uint32_t layerBit;
    std::uint32_t member;
    std::uint64_t cell;
  };
  struct Pose {
    engine::Vector3 position;
    engine::Vector3 forward;
  };

  // Brings the grid up to date for a search of `radius`.
  void Prepare(float radius);
  void Rebuild(float queryRadius);
  int CellOf(float v) const;
  static std::uint64_t CellKey(int cx, int cy, int cz);
  std::uint32_t Bucket(std::uint64_t key) const;
  // Calls hits(entryIndex) for every entry whose volume overlaps the sphere
  // on the mask's layers.
  template <typename Hits>
  void Search(engine::Vector3 center, float radius, std::uint32_t layerMask, Hits&& hits) const;

  engine::Engine& engine_;
  std::vector<Member> members_;
  std::vector<Entry> unsorted_;  // in member order
  std::vector<Pose> unsortedPoses_;
  std::vector<Entry> entries_;  // grouped by bucket
  std::vector<Pose> poses_;     // as `entries_`
  std::vector<std::uint32_t> bucketStart_;
  int bucketShift_ = 58;
  float cell_ = 1.0f;
  float largestMember_ = 0.0f;
  float largestQueryThisFrame_ = 0.0f;
  float largestQueryLastFrame_ = 0.0f;
  std::int64_t builtFrame_ = -1;
  bool dirty_ = true;
};

}  // namespace Volant
