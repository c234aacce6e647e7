// FlockSpace: the bird flocks' frame and their neighbour search, reached with
// FlockSpace::Of(engine).
//
// Every enabled BoidUnit is a member, with the volume of the collider on its
// own object (a sphere: the collider's bounding sphere at the scale the
// object had when the unit joined), or with no volume when it has none.
// Members are found by the overlap of their volume with a search sphere, on
// the layers of a mask.
//
// Poses are taken once per frame, at the first search or step of the frame
// (or the first after a member joined or left), into arrays of one value per
// member. Up to kBruteForceMembers members are searched block by block (the
// members of one master together, a block skipped when the search sphere
// misses its bounds), four at a time: in one pass when every block is small
// (a scene's flocks), a step's unit looking only at the blocks its flock's
// searches can reach; beyond that they are sorted into a grid of cells sized
// by the widest search, so a search walks a few contiguous runs of cells. Within a
// frame every search sees the members where they were when the frame began:
// a unit's neighbours do not depend on which unit was stepped first.
//
// StepUnits runs the frame step of every unit (see BoidUnit) at once, at the
// first unit's frame step: searches and steering first (shared out over
// worker threads for large flocks; each unit's result depends only on the
// poses taken and on its own random draw, drawn beforehand in member order,
// so the result is the same on any number of threads), then the transform
// writes, in member order.
//
// Units keep their colliders out of the physics world while they fly: birds
// are scenery that nothing collides with, and moving thousands of colliders
// through the physics broadphase every step would cost more than the flock
// itself. Colliders of anything else on a master's searched layers count as
// neighbours too: the step asks the physics world which layers hold any
// collider at all, then once per flock whose layers do whether any collider
// is within reach of the flock, and only then bird by bird.
//
// Nothing here allocates once the arrays have grown to the flock's size.
// Main thread only (the workers run inside StepUnits).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector.h"
#include "world/flock_workers.h"

namespace engine {
class Engine;
class Collider;
class Transform;
}  // namespace engine

namespace Volant {

class BoidMaster;
class BoidUnit;

class FlockSpace final : public engine::EngineSystem {
 public:
  static constexpr int kBruteForceMembers = 128;
  // Units stepped in one frame from which the workers share the work.
  static constexpr int kParallelUnits = 1024;

  // What a search around one unit found among the members.
  struct Neighbourhood {
    int count = 0;               // members found, the searching unit included
    engine::Vector3 separation;  // sum over the others of d·clamp(1 − |d|/r, 0, 1)/|d|, d = centre − their position
    engine::Vector3 forward;     // sum of the others' forward directions
    engine::Vector3 position;    // sum of the others' positions
  };

  static FlockSpace& Of(engine::Engine& engine);
  explicit FlockSpace(engine::Engine& engine);

  // A unit joins with the volume of its collider: `localCenter` in the
  // object's axes and `radius` in world units; `hasVolume` false: it is
  // stepped but never found. Joining twice is ignored.
  void Add(BoidUnit& unit, engine::Vector3 localCenter, float radius, bool hasVolume = true);
  void Remove(BoidUnit& unit);
  int MemberCount() const { return static_cast<int>(members_.size()); }

  // Worker threads besides the main thread for large flocks (0: none).
  void SetWorkerCount(int count) { workers_.SetCount(count); }
  int WorkerCount() const { return workers_.Count(); }

  // Appends every member on a layer of `layerMask` whose volume overlaps the
  // sphere, each once; returns how many it appended.
  int Overlap(engine::Vector3 center, float radius, std::uint32_t layerMask, std::vector<BoidUnit*>& out);
  // The same search, summed for the flock rules in one pass; `self` is
  // counted but adds nothing to the sums. A member at the very centre adds
  // no separation.
  void Gather(engine::Vector3 center, float radius, std::uint32_t layerMask, const BoidUnit* self, Neighbourhood& out);

  // The frame step of every started unit with a live master; once per
  // frame, later calls in the same frame do nothing.
  void StepUnits();

 private:
  struct Member {
    BoidUnit* unit;
    engine::Transform* transform;  // the unit's, for the life of the unit
    engine::Vector3 localCenter;
    float radius;
    bool hasVolume;
  };
  // A member's pose and volume as taken this frame, one array per value, in
  // search order (grid cell by cell, or member order); padded so four lanes
  // may be read past any index.
  struct Snapshot {
    std::vector<float> vx, vy, vz, radius;  // volume
    std::vector<std::uint32_t> layerBit;
    // Position and forward (not kept for the grid, which reads `pose`).
    std::vector<float> px, py, pz;
    std::vector<float> fx, fy, fz;
    std::vector<std::uint32_t> member;
    // Position and forward side by side, eight floats an entry (x, y, z, 0,
    // then the forward's): a search's hits read theirs in two loads.
    std::vector<float> pose;
    void Resize(std::size_t n);
  };
  // One unit's step under way.
  struct Step {
    std::uint32_t member;
    std::uint32_t flock;  // index in flocks_
    engine::Vector3 position;
    engine::Quaternion rotation;
    float random;
    // Other colliders found through the physics world.
    int otherCount;
    engine::Vector3 otherSeparation, otherForward, otherPosition;
    // Result.
    engine::Vector3 newPosition;
    engine::Quaternion newRotation, newRotationNormalized;
  };
  // What the units of one master read from it this frame.
  struct FlockFrame {
    const BoidMaster* master;
    engine::Vector3 position, forward;
    float radius, speed, speedVariation, turnKeep;
    std::uint32_t mask;
    engine::Vector3 reachMin, reachMax;
    bool physicsNear;
    // The blocks any of its units' searches may reach (in candidates_).
    std::uint32_t firstCandidate, candidateCount;
  };

  // Takes the poses if not yet done this frame; `cellHint` is the widest
  // search expected.
  void Prepare(float cellHint);
  void TakePoses(float cellHint);
  void BuildGrid(std::size_t n, float cell);
  void BuildBlocks(std::size_t n);
  // `columns`: px … fz too (the grid reads `pose` instead).
  void Scatter(std::size_t n, std::size_t cells, bool columns);
  // Calls run(begin, end) for each run of snapshot indices that may hold a
  // member overlapping the sphere.
  template <typename Run>
  void ForEachRun(engine::Vector3 center, float reach, Run&& run) const;
  void GatherSums(engine::Vector3 center, float radius, std::uint32_t layerMask, std::uint32_t selfIndex,
                  Neighbourhood& out) const;
  // GatherSums through the grid's cell runs.
  void GridSums(engine::Vector3 center, float radius, std::uint32_t layerMask, std::uint32_t selfIndex,
                Neighbourhood& out) const;
  // GatherSums over the listed blocks (those of blocks_ the sphere reaches).
  void BlockSums(engine::Vector3 center, float radius, std::uint32_t layerMask, std::uint32_t selfIndex,
                 const std::uint32_t* blocks, std::size_t blockCount, Neighbourhood& out) const;
  // BlockSums for the searches of four steps of one flock (FourAtOnce),
  // each exactly as BlockSums gives it.
  void BlockSumsFour(const Step* const* lane, Neighbourhood* out) const;
  bool FourAtOnce(const Step* const* lane) const;
  // The neighbour sums of one unit's search.
  void GatherFor(const Step& s, Neighbourhood& near) const;
  // Steers the steps steerOrder_[begin, end) lists: each step's new pose
  // from its search.
  void SteerRange(int begin, int end);
  void AddPhysicsNeighbours(Step& s, const FlockFrame& f);

  engine::Engine& engine_;
  std::vector<Member> members_;
  Snapshot snap_, sorted_;
  std::vector<std::uint32_t> indexOf_;         // member → snapshot index
  std::vector<engine::Quaternion> rotations_;  // member order
  // Blocks of a small flock: the members of each master together, with the
  // bounds of their volumes.
  struct Block {
    std::uint32_t begin, end;
    engine::Vector3 lo, hi;
  };
  std::vector<Block> blocks_;
  std::vector<const BoidMaster*> blockMasters_;
  std::vector<std::uint32_t> allBlocks_;  // 0, 1, … blocks_.size() − 1
  // The most blocks a four-search gather takes (it keeps a reach mask per
  // block on the stack); flocks with more blocks search one bird at a time.
  static constexpr std::size_t kMaxFourBlocks = 64;
  // Every block holds at most kDenseBlock members: searched in one pass per
  // block (BlockSums); a larger one mostly holds misses, which the two passes
  // of GridSums skip sooner.
  static constexpr std::uint32_t kDenseBlock = 32;
  bool denseBlocks_ = false;
  std::vector<std::uint32_t> candidates_;  // per flock, see FlockFrame
  // Grid (empty when brute force).
  bool useGrid_ = false;
  engine::Vector3 gridMin_;
  engine::Vector3 cell_{1, 1, 1}, inverseCell_{1, 1, 1};
  int nx_ = 0, ny_ = 0, nz_ = 0;
  std::vector<std::uint32_t> cellStart_;
  std::vector<std::uint32_t> cellOf_;  // member order, scratch of the sort
  float largestMember_ = 0.0f;
  // Every member's centre is its position (no collider offset), and every
  // member with a volume has the radius memberRadius_.
  bool centred_ = true, equalRadius_ = true;
  float memberRadius_ = 0.0f;
  // Every member has a volume, all of radius memberRadius_ on the one layer
  // uniformLayerBit_.
  bool uniform_ = false;
  std::uint32_t uniformLayerBit_ = 0;
  float cellHint_ = 1.0f;
  std::int64_t builtFrame_ = -1;
  std::int64_t steppedFrame_ = -1;
  bool dirty_ = true;

  std::vector<Step> steps_;
  // Indices in steps_ in the order they are steered, and scratch of its
  // sort (snapshot index → step, ~0u: none).
  std::vector<std::uint32_t> steerOrder_, bySnapshot_;
  std::vector<FlockFrame> flocks_;
  std::vector<engine::Collider*> others_;
  FlockWorkers workers_;
  float time_ = 0.0f, dt_ = 0.0f;
};

}  // namespace Volant
