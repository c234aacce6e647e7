#include "world/flock_space.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_presence.h"
#include "platform/physics/physics_world.h"
#include "world/boid_master.h"
#include "world/boid_unit.h"
#include "world/flock_lanes.h"
#include "world/flock_turn.h"

#if defined(__GNUC__)
#define VOLANT_INLINE __attribute__((always_inline))
#else
#define VOLANT_INLINE
#endif

namespace Volant {

namespace {

// Four lanes of the search. Each lane's arithmetic is plain IEEE single
// precision, with or without vector instructions, and the lanes are summed
// in one fixed order, so a search gives the same sums on every thread.
using flock::F4;
using flock::I4;
using flock::Keep;
using flock::Load;
using flock::MoveMask;
using flock::Splat;
using flock::Sqrt;
using flock::Sum;
constexpr std::size_t kPad = 4;

constexpr std::uint32_t kBitCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
// For each 4-bit mask, the lanes whose bit is set, first to last.
constexpr I4 kCompact[16] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0},
                             {1, 2, 0, 0}, {0, 1, 2, 0}, {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0},
                             {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};

// d · clamp(1 - L/r, 0, 1) / L with d = own - other and L = |d|; a
// neighbour at the same point has no direction and adds nothing.
engine::Vector3 Separation(engine::Vector3 own, engine::Vector3 other, float searchRadius) {
  const engine::Vector3 d = own - other;
  const float length = d.Magnitude();
  if (!(length > 0.0f) || !(searchRadius > 0.0f)) return {};
  return d * (engine::math::Clamp01(1.0f - length / searchRadius) / length);
}

// World poses of units read and written through their parent's world pose,
// taken once for the run of units that share the parent (the units of a
// flock are siblings). Where a parent's scale is not one throughout, the
// transform's own walk up the parents is used.
class ParentFrames {
 public:
  void WorldPose(const engine::Transform& t, engine::Vector3& position, engine::Quaternion& rotation) {
    if (!Use(t.Parent())) {
      position = t.Position();
      rotation = t.Rotation();
      return;
    }
    // A parent at the origin, unturned (the usual holder of the flocks):
    // local is world.
    if (identity_) {
      position = t.LocalPosition();
      rotation = t.LocalRotation();
      return;
    }
    position = position_ + rotation_ * t.LocalPosition();
    rotation = rotation_ * t.LocalRotation();
  }
  // `normalized`: rotation.Normalized().
  void SetWorldPose(engine::Transform& t, engine::Vector3 position, engine::Quaternion rotation,
                    engine::Quaternion normalized) {
    if (!Use(t.Parent())) {
      t.SetPositionAndRotation(position, rotation);
      return;
    }
    if (identity_) {
      t.SetLocalPositionAndNormalizedRotation(position, normalized);
      return;
    }
    const engine::Quaternion inverse = rotation_.Inverse();
    t.SetLocalPositionAndRotation(inverse * (position - position_), inverse * rotation);
  }

 private:
  // Whether `parent` (nullptr: none) gives a plain rotation and translation.
  bool Use(const engine::Transform* parent) {
    // A parent that moved since (a unit under another unit) is read again.
    if (parent != parent_ || !known_ || (parent && parent->Version() != version_)) {
      parent_ = parent;
      known_ = true;
      version_ = parent ? parent->Version() : 0;
      plain_ = true;
      if (parent) {
        plain_ = parent->LossyScale() == engine::Vector3::One();
        position_ = parent->Position();
        rotation_ = parent->Rotation();
      } else {
        position_ = {};
        rotation_ = {};
      }
      identity_ = plain_ && position_ == engine::Vector3{} && rotation_ == engine::Quaternion{};
    }
    return plain_;
  }
  const engine::Transform* parent_ = nullptr;
  bool known_ = false, plain_ = true, identity_ = true;
  std::uint32_t version_ = 0;
  engine::Vector3 position_;
  engine::Quaternion rotation_;
};

// As engine::IsFinite, inline (asked once or twice per unit per frame).
inline bool Finite(engine::Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The members' units and transforms lie apart in memory and, in a game
// frame, mostly out of cache: the walks over them ask for the next ones a
// few members ahead.
constexpr std::size_t kAhead = 6;
inline void Prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
  __builtin_prefetch(static_cast<const char*>(p) + 64);
#else
  (void)p;
#endif
}

// Margin for rounding when deciding which cells a search reaches.
float Padded(float reach) {
  return reach * 1.0001f + 1e-3f;
}

}  // namespace

void FlockSpace::Snapshot::Resize(std::size_t n) {
  const std::size_t size = n + kPad;
  // Every entry below n is written after each resize; the padding stays 0.
  if (member.size() == size) return;
  for (auto* v : {&vx, &vy, &vz, &radius, &px, &py, &pz, &fx, &fy, &fz}) v->assign(size, 0.0f);
  layerBit.assign(size, 0u);
  member.assign(size, 0u);
  pose.assign(size * 8, 0.0f);
}

FlockSpace& FlockSpace::Of(engine::Engine& engine) {
  if (auto* s = engine.GetSystem<FlockSpace>()) return *s;
  return *engine.AddSystem(std::make_unique<FlockSpace>(engine));
}

FlockSpace::FlockSpace(engine::Engine& engine) : engine_(engine) {
  const unsigned hardware = std::thread::hardware_concurrency();
  // A few threads help a large flock; more mostly wait on each other.
  workers_.SetCount(hardware > 1 ? static_cast<int>(std::min(3u, hardware - 1)) : 0);
}

void FlockSpace::Add(BoidUnit& unit, engine::Vector3 localCenter, float radius, bool hasVolume) {
  if (unit._flockSlot >= 0) return;
  unit._flockSlot = static_cast<int>(members_.size());
  members_.push_back({&unit, &unit.transform(), localCenter, radius, hasVolume});
  dirty_ = true;
}

void FlockSpace::Remove(BoidUnit& unit) {
  int slot = unit._flockSlot;
  if (slot < 0 || slot >= MemberCount() || members_[static_cast<std::size_t>(slot)].unit != &unit) return;
  members_[static_cast<std::size_t>(slot)] = members_.back();
  members_[static_cast<std::size_t>(slot)].unit->_flockSlot = slot;
  members_.pop_back();
  unit._flockSlot = -1;
  dirty_ = true;
}

void FlockSpace::Prepare(float cellHint) {
  const std::int64_t frame = engine_.time().FrameCount();
  if (dirty_ || frame != builtFrame_) TakePoses(std::max(cellHint, cellHint_));
}

void FlockSpace::TakePoses(float cellHint) {
  builtFrame_ = engine_.time().FrameCount();
  dirty_ = false;
  const std::size_t n = members_.size();
  snap_.Resize(n);
  indexOf_.resize(n);
  rotations_.resize(n);
  cellOf_.resize(n);
  largestMember_ = 0.0f;
  centred_ = true;
  equalRadius_ = true;
  uniformLayerBit_ = 0;
  bool anyFound = false, allFound = true, oneLayer = true;

  // Member order first; the grid then moves the entries into cell order.
  // The grid's searches read the poses from `pose` only.
  const bool grid = n > static_cast<std::size_t>(kBruteForceMembers);
  ParentFrames frames;
  for (std::size_t i = 0; i < n; ++i) {
    const Member& m = members_[i];
    if (i + kAhead < n) {
      Prefetch(members_[i + kAhead].transform);
      Prefetch(&members_[i + kAhead].unit->gameObject());
    }
    const engine::Transform& t = *m.transform;
    engine::Vector3 p;
    engine::Quaternion q;
    frames.WorldPose(t, p, q);
    const engine::Vector3 f = flock::ForwardOf(q);
    const engine::Vector3 c = m.localCenter == engine::Vector3{} ? p : t.TransformPoint(m.localCenter);
    const int layer = m.unit->gameObject().layer();
    const bool found = m.hasVolume && layer >= 0 && layer < 32 && Finite(c);
    rotations_[i] = q;
    snap_.vx[i] = c.x;
    snap_.vy[i] = c.y;
    snap_.vz[i] = c.z;
    snap_.radius[i] = found ? m.radius : 0.0f;
    snap_.layerBit[i] = found ? 1u << layer : 0u;
    if (!grid) {
      snap_.px[i] = p.x;
      snap_.py[i] = p.y;
      snap_.pz[i] = p.z;
      snap_.fx[i] = f.x;
      snap_.fy[i] = f.y;
      snap_.fz[i] = f.z;
    }
    float* pose = &snap_.pose[i * 8];
    pose[0] = p.x;
    pose[1] = p.y;
    pose[2] = p.z;
    pose[4] = f.x;
    pose[5] = f.y;
    pose[6] = f.z;
    snap_.member[i] = static_cast<std::uint32_t>(i);
    if (!found) allFound = false;
    if (found) {
      if (anyFound && snap_.layerBit[i] != uniformLayerBit_) oneLayer = false;
      uniformLayerBit_ = snap_.layerBit[i];
      largestMember_ = std::max(largestMember_, m.radius);
      if (anyFound && m.radius != memberRadius_) equalRadius_ = false;
      memberRadius_ = m.radius;
      anyFound = true;
    }
    if (!(m.localCenter == engine::Vector3{})) centred_ = false;
  }
  uniform_ = n > 0 && allFound && oneLayer && equalRadius_;
  useGrid_ = grid;
  if (useGrid_) {
    BuildGrid(n, std::max(1.0f, cellHint));
  } else {
    BuildBlocks(n);
  }
  for (std::size_t s = 0; s < n; ++s) indexOf_[snap_.member[s]] = static_cast<std::uint32_t>(s);
}

// Moves the entries into the order of `cellOf_` (counts already in
// `cellStart_[c + 1]`), keeping member order within a cell.
void FlockSpace::Scatter(std::size_t n, std::size_t cells, bool columns) {
  for (std::size_t k = 0; k < cells; ++k) cellStart_[k + 1] += cellStart_[k];
  // Into the spare arrays, then swap. Each cell's start serves as its
  // write cursor and so ends at the next cell's start; shifting the array by
  // one slot restores the starts.
  Snapshot& s = snap_;
  Snapshot& sorted = sorted_;
  sorted.Resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t to = cellStart_[cellOf_[i]]++;
    sorted.vx[to] = s.vx[i];
    sorted.vy[to] = s.vy[i];
    sorted.vz[to] = s.vz[i];
    sorted.radius[to] = s.radius[i];
    sorted.layerBit[to] = s.layerBit[i];
    if (columns) {
      sorted.px[to] = s.px[i];
      sorted.py[to] = s.py[i];
      sorted.pz[to] = s.pz[i];
      sorted.fx[to] = s.fx[i];
      sorted.fy[to] = s.fy[i];
      sorted.fz[to] = s.fz[i];
    }
    sorted.member[to] = s.member[i];
    std::memcpy(&sorted.pose[to * 8], &s.pose[i * 8], 8 * sizeof(float));
  }
  for (std::size_t k = cells; k > 0; --k) cellStart_[k] = cellStart_[k - 1];
  cellStart_[0] = 0;
  std::swap(snap_, sorted_);
}

void FlockSpace::BuildBlocks(std::size_t n) {
  // One block per master, in the order the masters first appear.
  blockMasters_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const BoidMaster* m = members_[i].unit->master.Get();
    std::size_t k = 0;
    while (k < blockMasters_.size() && blockMasters_[k] != m) ++k;
    if (k == blockMasters_.size()) blockMasters_.push_back(m);
    cellOf_[i] = static_cast<std::uint32_t>(k);
  }
  const std::size_t count = blockMasters_.size();
  cellStart_.assign(count + 1, 0u);
  bool ordered = true;
  for (std::size_t i = 0; i < n; ++i) {
    ++cellStart_[cellOf_[i] + 1];
    if (i > 0 && cellOf_[i] < cellOf_[i - 1]) ordered = false;
  }
  if (ordered) {
    // Already block by block (each master's units joined one after another).
    for (std::size_t k = 0; k < count; ++k) cellStart_[k + 1] += cellStart_[k];
  } else {
    Scatter(n, count, true);
  }
  blocks_.resize(count);
  allBlocks_.resize(count);
  denseBlocks_ = true;
  for (std::size_t k = 0; k < count; ++k) allBlocks_[k] = static_cast<std::uint32_t>(k);
  for (std::size_t k = 0; k < count; ++k) {
    Block& b = blocks_[k];
    b.begin = cellStart_[k];
    b.end = cellStart_[k + 1];
    if (b.end - b.begin > kDenseBlock) denseBlocks_ = false;
    b.lo = {1e30f, 1e30f, 1e30f};
    b.hi = {-1e30f, -1e30f, -1e30f};
    for (std::uint32_t i = b.begin; i < b.end; ++i) {
      if (!snap_.layerBit[i]) continue;
      b.lo = {std::min(b.lo.x, snap_.vx[i]), std::min(b.lo.y, snap_.vy[i]), std::min(b.lo.z, snap_.vz[i])};
      b.hi = {std::max(b.hi.x, snap_.vx[i]), std::max(b.hi.y, snap_.vy[i]), std::max(b.hi.z, snap_.vz[i])};
    }
  }
}

void FlockSpace::BuildGrid(std::size_t n, float cell) {
  engine::Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (std::size_t i = 0; i < n; ++i) {
    if (!snap_.layerBit[i]) continue;
    lo = {std::min(lo.x, snap_.vx[i]), std::min(lo.y, snap_.vy[i]), std::min(lo.z, snap_.vz[i])};
    hi = {std::max(hi.x, snap_.vx[i]), std::max(hi.y, snap_.vy[i]), std::max(hi.z, snap_.vz[i])};
  }
  if (lo.x > hi.x) lo = hi = {};
  // Cells a quarter of the widest search long along x and half of it across:
  // a search walks a few rows of cells, each one contiguous run, and the
  // rows hug its sphere. No more cells than a few per member: a spread-out
  // flock gets wider cells.
  const double budget = 16.0 * static_cast<double>(n) + 1024.0;
  auto count = [&](double c, int& x, int& y, int& z) {
    x = static_cast<int>(std::min(1e6, static_cast<double>(hi.x - lo.x) / (c * 0.25))) + 1;
    y = static_cast<int>(std::min(1e6, static_cast<double>(hi.y - lo.y) / (c * 0.5))) + 1;
    z = static_cast<int>(std::min(1e6, static_cast<double>(hi.z - lo.z) / (c * 0.5))) + 1;
    return static_cast<double>(x) * y * z;
  };
  double c = cell;
  for (double cells = count(c, nx_, ny_, nz_); cells > budget; cells = count(c, nx_, ny_, nz_))
    c *= std::max(1.05, std::cbrt(cells / budget));
  gridMin_ = lo;
  cell_ = {static_cast<float>(c * 0.25), static_cast<float>(c * 0.5), static_cast<float>(c * 0.5)};
  inverseCell_ = {1.0f / cell_.x, 1.0f / cell_.y, 1.0f / cell_.z};
  const std::size_t cells =
      static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_) * static_cast<std::size_t>(nz_);

  auto bin = [&](float v, float origin, float inverse, int size) {
    const float f = (v - origin) * inverse;
    return f <= 0.0f ? 0 : std::min(size - 1, static_cast<int>(f));
  };
  cellStart_.assign(cells + 1, 0u);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t at = 0;
    if (snap_.layerBit[i]) {
      at = static_cast<std::uint32_t>(
          bin(snap_.vx[i], lo.x, inverseCell_.x, nx_) +
          nx_ * (bin(snap_.vy[i], lo.y, inverseCell_.y, ny_) + ny_ * bin(snap_.vz[i], lo.z, inverseCell_.z, nz_)));
    }
    cellOf_[i] = at;
    ++cellStart_[at + 1];
  }
  Scatter(n, cells, false);
}

template <typename Run>
void FlockSpace::ForEachRun(engine::Vector3 center, float reach, Run&& run) const {
  const auto n = static_cast<std::uint32_t>(members_.size());
  reach = Padded(reach);
  if (!useGrid_) {
    // Each flock's block, where the sphere reaches its bounds.
    const float reach2 = reach * reach;
    for (const Block& b : blocks_) {
      const float gx = std::max({0.0f, b.lo.x - center.x, center.x - b.hi.x});
      const float gy = std::max({0.0f, b.lo.y - center.y, center.y - b.hi.y});
      const float gz = std::max({0.0f, b.lo.z - center.z, center.z - b.hi.z});
      if (gx * gx + gy * gy + gz * gz <= reach2) run(b.begin, b.end);
    }
    return;
  }
  auto range = [&](float c, float origin, float inverse, int size, int& first, int& last) {
    const float a = (c - reach - origin) * inverse, b = (c + reach - origin) * inverse;
    if (!(b >= 0.0f) || !(a < static_cast<float>(size))) return false;
    first = a <= 0.0f ? 0 : static_cast<int>(a);
    last = std::min(size - 1, static_cast<int>(b));
    return first <= last;
  };
  int x0, x1, y0, y1, z0, z1;
  if (!range(center.x, gridMin_.x, inverseCell_.x, nx_, x0, x1) ||
      !range(center.y, gridMin_.y, inverseCell_.y, ny_, y0, y1) ||
      !range(center.z, gridMin_.z, inverseCell_.z, nz_, z0, z1))
    return;
  // A search far wider than the cells: one pass over everything is cheaper.
  if ((y1 - y0 + 1) * (z1 - z0 + 1) > 144) {
    run(0u, n);
    return;
  }
  // A row of cells is searched only when the sphere reaches into it.
  auto gap = [&](int k, float c, float origin, float size) {
    const float lo = origin + static_cast<float>(k) * size, hi = lo + size;
    const float g = c < lo ? lo - c : (c > hi ? c - hi : 0.0f);
    return std::max(0.0f, g - size * 1e-3f);
  };
  const float reach2 = reach * reach;
  // The rows' squared gaps along y, worked out once for every z.
  float gy2[144];
  for (int y = y0; y <= y1; ++y) {
    const float gy = gap(y, center.y, gridMin_.y, cell_.y);
    gy2[y - y0] = gy * gy;
  }
  for (int z = z0; z <= z1; ++z) {
    const float gz = gap(z, center.z, gridMin_.z, cell_.z);
    const float gz2 = gz * gz;
    for (int y = y0; y <= y1; ++y) {
      if (gy2[y - y0] + gz2 > reach2) continue;
      const int row = nx_ * (y + ny_ * z);
      const std::uint32_t begin = cellStart_[static_cast<std::size_t>(row + x0)];
      const std::uint32_t end = cellStart_[static_cast<std::size_t>(row + x1 + 1)];
      if (begin != end) run(begin, end);
    }
  }
}

int FlockSpace::Overlap(engine::Vector3 center, float radius, std::uint32_t layerMask, std::vector<BoidUnit*>& out) {
  if (!(radius > 0.0f) || !engine::IsFinite(center)) return 0;
  Prepare(radius);
  const std::size_t first = out.size();
  ForEachRun(center, radius + largestMember_, [&](std::uint32_t begin, std::uint32_t end) {
    for (std::uint32_t i = begin; i < end; ++i) {
      if (!(snap_.layerBit[i] & layerMask)) continue;
      const float dx = snap_.vx[i] - center.x, dy = snap_.vy[i] - center.y, dz = snap_.vz[i] - center.z;
      const float r = radius + snap_.radius[i];
      if (dx * dx + dy * dy + dz * dz <= r * r) out.push_back(members_[snap_.member[i]].unit);
    }
  });
  return static_cast<int>(out.size() - first);
}

void FlockSpace::Gather(engine::Vector3 center, float radius, std::uint32_t layerMask, const BoidUnit* self,
                        Neighbourhood& out) {
  out = {};
  if (!(radius > 0.0f) || !engine::IsFinite(center)) return;
  Prepare(radius);
  const std::uint32_t selfIndex =
      self && self->_flockSlot >= 0 ? indexOf_[static_cast<std::size_t>(self->_flockSlot)] : ~0u;
  GatherSums(center, radius, layerMask, selfIndex, out);
}

void FlockSpace::GatherSums(engine::Vector3 center, float radius, std::uint32_t layerMask, std::uint32_t selfIndex,
                            Neighbourhood& out) const {
  out = {};
  if (!(radius > 0.0f) || !engine::IsFinite(center)) return;
  if (useGrid_ || !denseBlocks_) {
    GridSums(center, radius, layerMask, selfIndex, out);
    return;
  }
  BlockSums(center, radius, layerMask, selfIndex, allBlocks_.data(), allBlocks_.size(), out);
}

void FlockSpace::BlockSums(engine::Vector3 center, float radius, std::uint32_t layerMask, std::uint32_t selfIndex,
                           const std::uint32_t* blocks, std::size_t blockCount, Neighbourhood& out) const {
  // One pass: the entries of a flock's block lie close together and most of
  // them are hits, so each lane tests its own entry and adds it under the
  // test's mask (contiguous loads, no list of hits).
  const float reach = Padded(radius + largestMember_), reach2 = reach * reach;
  const F4 cx = Splat(center.x), cy = Splat(center.y), cz = Splat(center.z);
  const F4 r4 = Splat(radius), inverseRadius = Splat(1.0f / radius);
  const I4 mask = Splat(static_cast<std::int32_t>(layerMask));
  const I4 self = Splat(static_cast<std::int32_t>(selfIndex));
  F4 sx{}, sy{}, sz{}, fx{}, fy{}, fz{}, px{}, py{}, pz{};
  I4 count{};
  const Snapshot& s = snap_;
  for (std::size_t k = 0; k < blockCount; ++k) {
    const Block& b = blocks_[blocks[k]];
    const float gx = std::max({0.0f, b.lo.x - center.x, center.x - b.hi.x});
    const float gy = std::max({0.0f, b.lo.y - center.y, center.y - b.hi.y});
    const float gz = std::max({0.0f, b.lo.z - center.z, center.z - b.hi.z});
    if (gx * gx + gy * gy + gz * gz > reach2) continue;
    const auto end = static_cast<std::int32_t>(b.end);
    for (std::uint32_t i = b.begin; i < b.end; i += 4) {
      const I4 index = I4{0, 1, 2, 3} + static_cast<std::int32_t>(i);
      const F4 dx = Load(&s.vx[i]) - cx, dy = Load(&s.vy[i]) - cy, dz = Load(&s.vz[i]) - cz;
      const F4 r = r4 + Load(&s.radius[i]);
      // Lanes past the block's end belong to the next block.
      const I4 hit = (index < end) & ((Load(&s.layerBit[i]) & mask) != 0) & (dx * dx + dy * dy + dz * dz <= r * r);
      const I4 valid = hit & (index != self);
      const F4 x = Load(&s.px[i]), y = Load(&s.py[i]), z = Load(&s.pz[i]);
      const F4 ex = cx - x, ey = cy - y, ez = cz - z;
      const F4 length2 = ex * ex + ey * ey + ez * ez;
      // clamp(1 - L/r, 0, 1) / L is 1/L - 1/r up to the radius and 0 beyond it.
      const F4 w = Splat(1.0f) / Sqrt(length2) - inverseRadius;
      const I4 pushes = valid & (length2 > 0.0f) & (w > 0.0f);
      sx += Keep(pushes, ex * w);
      sy += Keep(pushes, ey * w);
      sz += Keep(pushes, ez * w);
      fx += Keep(valid, Load(&s.fx[i]));
      fy += Keep(valid, Load(&s.fy[i]));
      fz += Keep(valid, Load(&s.fz[i]));
      px += Keep(valid, x);
      py += Keep(valid, y);
      pz += Keep(valid, z);
      count -= hit;  // a set lane is -1
    }
  }
  out.count = (count[0] + count[1]) + (count[2] + count[3]);
  out.separation = {Sum(sx), Sum(sy), Sum(sz)};
  out.forward = {Sum(fx), Sum(fy), Sum(fz)};
  out.position = {Sum(px), Sum(py), Sum(pz)};
}

void FlockSpace::BlockSumsFour(const Step* const* lane, Neighbourhood* out) const {
  // BlockSums for four searches of one flock at once, one search per lane:
  // each lane keeps the four partial sums BlockSums keeps (one per position
  // in a group of four entries) and adds to each the same terms in the same
  // order, so every search's sums come out bit for bit as BlockSums gives
  // them. The entries are walked one at a time, each tested against all
  // four centres, position by position in the group.
  const FlockFrame& f = flocks_[lane[0]->flock];
  const float radius = f.radius;
  const float reach = Padded(radius + largestMember_), reach2 = reach * reach;
  const F4 cx{lane[0]->position.x, lane[1]->position.x, lane[2]->position.x, lane[3]->position.x};
  const F4 cy{lane[0]->position.y, lane[1]->position.y, lane[2]->position.y, lane[3]->position.y};
  const F4 cz{lane[0]->position.z, lane[1]->position.z, lane[2]->position.z, lane[3]->position.z};
  I4 self;
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t at = indexOf_[lane[k]->member];
    self[k] = static_cast<std::int32_t>(snap_.layerBit[at] != 0 ? at : ~0u);
  }
  const F4 r4 = Splat(radius), inverseRadius = Splat(1.0f / radius);
  const std::uint32_t* blocks = candidates_.data() + f.firstCandidate;
  const std::size_t blockCount = f.candidateCount;
  // Which searches reach each block's bounds (at most a few blocks).
  I4 reaches[kMaxFourBlocks];
  for (std::size_t k = 0; k < blockCount; ++k) {
    const Block& b = blocks_[blocks[k]];
    for (int l = 0; l < 4; ++l) {
      const engine::Vector3 c = lane[l]->position;
      const float gx = std::max({0.0f, b.lo.x - c.x, c.x - b.hi.x});
      const float gy = std::max({0.0f, b.lo.y - c.y, c.y - b.hi.y});
      const float gz = std::max({0.0f, b.lo.z - c.z, c.z - b.hi.z});
      reaches[k][l] = gx * gx + gy * gy + gz * gz > reach2 ? 0 : -1;
    }
  }
  const Snapshot& s = snap_;
  const float *const spx = s.px.data(), *const spy = s.py.data(), *const spz = s.pz.data();
  const float *const sfx = s.fx.data(), *const sfy = s.fy.data(), *const sfz = s.fz.data();
  const float *const svx = s.vx.data(), *const svy = s.vy.data(), *const svz = s.vz.data();
  const float* const sradius = s.radius.data();
  const std::uint32_t* const slayer = s.layerBit.data();
  const std::uint32_t mask = f.mask;
  const F4 equalReachLanes = r4 + Splat(memberRadius_);
  const F4 equalReach2 = equalReachLanes * equalReachLanes;
  // sums[q][p]: quantity q of the partial sum at position p, lane by lane.
  F4 sums[9][4];
  I4 count{};
  // One position's pass; `centred`: every centre is its position and every
  // volume one radius, so the distance test's d is -e, its square the same
  // bits and its reach the same for all.
  auto pass = [&](auto centred, std::uint32_t p) VOLANT_INLINE {
    F4 sx{}, sy{}, sz{}, fx{}, fy{}, fz{}, px{}, py{}, pz{};
    for (std::size_t k = 0; k < blockCount; ++k) {
      const I4 reached = reaches[k];
      if (!MoveMask(reached)) continue;
      const Block& b = blocks_[blocks[k]];
      for (std::uint32_t i = b.begin + p; i < b.end; i += 4) {
        if (!(slayer[i] & mask)) continue;
        const F4 x = Splat(spx[i]), y = Splat(spy[i]), z = Splat(spz[i]);
        const F4 ex = cx - x, ey = cy - y, ez = cz - z;
        const F4 length2 = ex * ex + ey * ey + ez * ez;
        I4 hit;
        if constexpr (decltype(centred)::value) {
          hit = reached & (length2 <= equalReach2);
        } else {
          const F4 dx = Splat(svx[i]) - cx, dy = Splat(svy[i]) - cy, dz = Splat(svz[i]) - cz;
          const F4 r = r4 + Splat(sradius[i]);
          hit = reached & (dx * dx + dy * dy + dz * dz <= r * r);
        }
        if (!MoveMask(hit)) continue;
        const I4 valid = hit & (self != static_cast<std::int32_t>(i));
        const F4 w = Splat(1.0f) / Sqrt(length2) - inverseRadius;
        const I4 pushes = valid & (length2 > 0.0f) & (w > 0.0f);
        sx += Keep(pushes, ex * w);
        sy += Keep(pushes, ey * w);
        sz += Keep(pushes, ez * w);
        fx += Keep(valid, Splat(sfx[i]));
        fy += Keep(valid, Splat(sfy[i]));
        fz += Keep(valid, Splat(sfz[i]));
        px += Keep(valid, x);
        py += Keep(valid, y);
        pz += Keep(valid, z);
        count -= hit;
      }
    }
    const F4 q[9] = {sx, sy, sz, fx, fy, fz, px, py, pz};
    for (int k = 0; k < 9; ++k) sums[k][p] = q[k];
  };
  for (std::uint32_t p = 0; p < 4; ++p) {
    if (centred_ && equalRadius_) {
      pass(std::true_type{}, p);
    } else {
      pass(std::false_type{}, p);
    }
  }
  // As Sum: (p0 + p1) + (p2 + p3).
  F4 total[9];
  for (int k = 0; k < 9; ++k) total[k] = (sums[k][0] + sums[k][1]) + (sums[k][2] + sums[k][3]);
  for (int l = 0; l < 4; ++l) {
    out[l].count = count[l];
    out[l].separation = {total[0][l], total[1][l], total[2][l]};
    out[l].forward = {total[3][l], total[4][l], total[5][l]};
    out[l].position = {total[6][l], total[7][l], total[8][l]};
  }
}

void FlockSpace::GridSums(engine::Vector3 center, float radius, std::uint32_t layerMask, std::uint32_t selfIndex,
                          Neighbourhood& out) const {
  // Two passes: distance tests over the runs, four entries at a time, write
  // the indices of the hits without branching; the sums then read the hits
  // only, four at a time (most entries of a run are misses, and the square
  // root and division of the separation are the costly part).
  constexpr std::uint32_t kHits = 256;
  std::uint32_t hits[kHits + 4];
  std::uint32_t kept = 0;
  int count = 0;
  const F4 cx = Splat(center.x), cy = Splat(center.y), cz = Splat(center.z);
  const F4 r4 = Splat(radius), inverseRadius = Splat(1.0f / radius);
  const I4 mask = Splat(static_cast<std::int32_t>(layerMask));
  F4 sx{}, sy{}, sz{}, fx{}, fy{}, fz{}, px{}, py{}, pz{};
  const Snapshot& s = snap_;

  auto sum = [&] {
    for (std::uint32_t k = 0; k < kept; k += 4) {
      const std::uint32_t a = hits[k], b = hits[k + 1], c = hits[k + 2], d = hits[k + 3];
      // Lanes past the last hit, and the searching unit itself, add nothing.
      const I4 valid = (I4{0, 1, 2, 3} + static_cast<std::int32_t>(k) < static_cast<std::int32_t>(kept)) &
                       (I4{static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), static_cast<std::int32_t>(c),
                           static_cast<std::int32_t>(d)} != static_cast<std::int32_t>(selfIndex));
      const float* pose = s.pose.data();
      F4 x, y, z, ffx, ffy, ffz;
      flock::Columns(Load(pose + 8 * a), Load(pose + 8 * b), Load(pose + 8 * c), Load(pose + 8 * d), x, y, z);
      flock::Columns(Load(pose + 8 * a + 4), Load(pose + 8 * b + 4), Load(pose + 8 * c + 4), Load(pose + 8 * d + 4),
                     ffx, ffy, ffz);
      const F4 ex = cx - x, ey = cy - y, ez = cz - z;
      const F4 length2 = ex * ex + ey * ey + ez * ez;
      // clamp(1 - L/r, 0, 1) / L is 1/L - 1/r up to the radius and 0 beyond it.
      const F4 w = Splat(1.0f) / Sqrt(length2) - inverseRadius;
      const I4 pushes = valid & (length2 > 0.0f) & (w > 0.0f);
      sx += Keep(pushes, ex * w);
      sy += Keep(pushes, ey * w);
      sz += Keep(pushes, ez * w);
      fx += Keep(valid, ffx);
      fy += Keep(valid, ffy);
      fz += Keep(valid, ffz);
      px += Keep(valid, x);
      py += Keep(valid, y);
      pz += Keep(valid, z);
    }
    count += static_cast<int>(kept);
    kept = 0;
  };

  // Every member found, all on one layer with one radius (a single flock):
  // the test needs neither the layer nor the radius of each entry, and its
  // reach is the very sum each entry would give. Entries not found (layer
  // bit 0) would fail the layer test, so `uniform_` holds only without any.
  if (uniform_) {
    if (!(uniformLayerBit_ & layerMask)) {
      out.count = 0;
      return;
    }
    const F4 reach = r4 + Splat(memberRadius_);
    const F4 reach2 = reach * reach;
    const float *const vx = s.vx.data(), *const vy = s.vy.data(), *const vz = s.vz.data();
    ForEachRun(center, radius + largestMember_, [&](std::uint32_t begin, std::uint32_t end) VOLANT_INLINE {
      for (std::uint32_t i = begin; i < end; i += 4) {
        const F4 dx = Load(vx + i) - cx, dy = Load(vy + i) - cy, dz = Load(vz + i) - cz;
        const I4 hit = dx * dx + dy * dy + dz * dz <= reach2;
        const unsigned bits = MoveMask(hit) & (end - i >= 4 ? 15u : (1u << (end - i)) - 1u);
        const I4 at = kCompact[bits] + static_cast<std::int32_t>(i);
        std::memcpy(&hits[kept], &at, sizeof at);
        kept += kBitCount[bits];
        if (kept >= kHits) sum();
      }
    });
  } else {
    ForEachRun(center, radius + largestMember_, [&](std::uint32_t begin, std::uint32_t end) VOLANT_INLINE {
      for (std::uint32_t i = begin; i < end; i += 4) {
        const F4 dx = Load(&s.vx[i]) - cx, dy = Load(&s.vy[i]) - cy, dz = Load(&s.vz[i]) - cz;
        const F4 reach = r4 + Load(&s.radius[i]);
        const I4 hit = ((Load(&s.layerBit[i]) & mask) != 0) & (dx * dx + dy * dy + dz * dz <= reach * reach);
        // Lanes past the run's end belong to other cells.
        const unsigned bits = MoveMask(hit) & (end - i >= 4 ? 15u : (1u << (end - i)) - 1u);
        const I4 at = kCompact[bits] + static_cast<std::int32_t>(i);
        std::memcpy(&hits[kept], &at, sizeof at);
        kept += kBitCount[bits];
        if (kept >= kHits) sum();
      }
    });
  }
  // Pad the last group with a valid index; its lanes are masked out.
  for (std::uint32_t k = kept; k < kept + 4; ++k) hits[k] = 0;
  sum();
  out.count = count;
  out.separation = {Sum(sx), Sum(sy), Sum(sz)};
  out.forward = {Sum(fx), Sum(fy), Sum(fz)};
  out.position = {Sum(px), Sum(py), Sum(pz)};
}

void FlockSpace::AddPhysicsNeighbours(Step& s, const FlockFrame& f) {
  others_.clear();
  engine::PhysicsWorld::Of(engine_).OverlapSphere(s.position, f.radius, others_, f.mask);
  const engine::GameObject* own = &members_[s.member].unit->gameObject();
  for (const engine::Collider* c : others_) {
    if (&c->gameObject() == own) continue;
    const engine::Transform& t = c->transform();
    const engine::Vector3 at = t.Position();
    s.otherSeparation += Separation(s.position, at, f.radius);
    s.otherForward += t.Forward();
    s.otherPosition += at;
  }
  s.otherCount = static_cast<int>(others_.size());
}

void FlockSpace::GatherFor(const Step& s, Neighbourhood& near) const {
  const FlockFrame& f = flocks_[s.flock];
  const bool found = snap_.layerBit[indexOf_[s.member]] != 0;
  const std::uint32_t self = found ? indexOf_[s.member] : ~0u;
  if (useGrid_ || !denseBlocks_) {
    GatherSums(s.position, f.radius, f.mask, self, near);
  } else if (f.radius > 0.0f && Finite(s.position)) {
    BlockSums(s.position, f.radius, f.mask, self, candidates_.data() + f.firstCandidate, f.candidateCount, near);
  }
}

bool FlockSpace::FourAtOnce(const Step* const* lane) const {
  if (useGrid_ || !denseBlocks_) return false;
  const FlockFrame& f = flocks_[lane[0]->flock];
  if (!(f.radius > 0.0f) || f.candidateCount > kMaxFourBlocks) return false;
  for (int k = 0; k < 4; ++k)
    if (lane[k]->flock != lane[0]->flock || !Finite(lane[k]->position)) return false;
  return true;
}

void FlockSpace::SteerRange(int begin, int end) {
  // Four units of one flock at a time, one per lane: their searches (all
  // four at once where BlockSumsFour can), then the rule's arithmetic for
  // all four at once. A group short of four repeats its last unit in the
  // spare lanes and keeps only its own.
  using flock::Quaternion4s;
  using flock::Vector4s;
  for (int first = begin, taken = 0; first < end; first += taken) {
    // Up to four steps of one flock (searched together); the spare lanes
    // repeat the last one.
    Step* lane[4];
    auto step = [&](int at) -> Step& { return steps_[steerOrder_[static_cast<std::size_t>(at)]]; };
    lane[0] = &step(first);
    taken = 1;
    // (On the grid each lane is searched alone, and any flocks may share
    // the arithmetic: each lane reads its own flock's frame.)
    while (taken < 4 && first + taken < end && (useGrid_ || step(first + taken).flock == lane[0]->flock)) ++taken;
    for (int k = 1; k < 4; ++k) lane[k] = &step(first + std::min(k, taken - 1));
    Neighbourhood near[4];
    if (FourAtOnce(lane)) {
      BlockSumsFour(lane, near);
    } else {
      for (int k = 0; k < 4; ++k) {
        if (k == 0 || lane[k] != lane[k - 1]) {
          GatherFor(*lane[k], near[k]);
        } else {
          near[k] = near[k - 1];
        }
      }
    }
    auto vec = [&](auto get) {
      return Vector4s{F4{get(0).x, get(1).x, get(2).x, get(3).x}, F4{get(0).y, get(1).y, get(2).y, get(3).y},
                      F4{get(0).z, get(1).z, get(2).z, get(3).z}};
    };
    auto each = [&](auto get) { return F4{get(0), get(1), get(2), get(3)}; };
    auto frame = [&](int k) -> const FlockFrame& { return flocks_[lane[k]->flock]; };
    const Vector4s position = vec([&](int k) { return lane[k]->position; });
    const Quaternion4s rotation{
        each([&](int k) { return lane[k]->rotation.x; }), each([&](int k) { return lane[k]->rotation.y; }),
        each([&](int k) { return lane[k]->rotation.z; }), each([&](int k) { return lane[k]->rotation.w; })};
    const Vector4s separation =
        vec([&](int k) { return near[k].separation; }) + vec([&](int k) { return lane[k]->otherSeparation; });
    Vector4s alignment = vec([&](int k) { return frame(k).forward; }) + vec([&](int k) { return near[k].forward; }) +
                         vec([&](int k) { return lane[k]->otherForward; });
    Vector4s cohesion = vec([&](int k) { return frame(k).position; }) + vec([&](int k) { return near[k].position; }) +
                        vec([&](int k) { return lane[k]->otherPosition; });
    const F4 k = Splat(1.0f) / each([&](int l) {
                   const int n = near[l].count + lane[l]->otherCount;
                   return static_cast<float>(n > 0 ? n : 1);
                 });
    alignment = alignment * k;
    cohesion = flock::Normalized(cohesion * k - position);
    // A unit ahead of its master, on the master's forward axis, has
    // alignment and cohesion pointing opposite ways; their sum vanishes and
    // the unit would fly on away from the flock for good. There it heads
    // for the centre instead.
    Vector4s steer = alignment + cohesion;
    steer = flock::Select(flock::SqrMagnitude(steer) < 0.0625f, cohesion, steer);
    const Vector4s desired = separation + steer;

    const I4 turns = flock::SqrMagnitude(desired) > 1e-12f;
    const Vector4s heading = flock::Normalized(desired);
    Quaternion4s target = flock::FromForwardNear(heading);
    const unsigned far = MoveMask(turns & flock::FromForwardIsBack(heading));
    if (far) {
      // Straight back: the one-unit form's own choice of arc.
      for (int l = 0; l < 4; ++l) {
        if (!(far & (1u << l))) continue;
        const engine::Quaternion q = flock::FromForward({heading.x[l], heading.y[l], heading.z[l]});
        target.x[l] = q.x;
        target.y[l] = q.y;
        target.z[l] = q.z;
        target.w[l] = q.w;
      }
    }
    const F4 keep = each([&](int l) { return frame(l).turnKeep; });
    const Quaternion4s turned =
        flock::Select(turns & ~flock::Equal(target, rotation), flock::Slerp(target, rotation, keep), rotation);
    const F4 along = each([&](int l) { return lane[l]->random * 10.0f; });
    F4 noise;
    engine::math::PerlinNoise4(time_, reinterpret_cast<const float*>(&along), reinterpret_cast<float*>(&noise));
    const F4 v =
        each([&](int l) { return frame(l).speed; }) *
        (Splat(1.0f) + (Splat(2.0f) * noise - Splat(1.0f)) * each([&](int l) { return frame(l).speedVariation; }));
    const Vector4s moved = position + flock::ForwardOf(turned) * (v * Splat(dt_));
    const Quaternion4s normalized = flock::DividedByLength(turned);
    for (int l = 0; l < taken; ++l) {
      lane[l]->newPosition = {moved.x[l], moved.y[l], moved.z[l]};
      lane[l]->newRotation = {turned.x[l], turned.y[l], turned.z[l], turned.w[l]};
      lane[l]->newRotationNormalized = {normalized.x[l], normalized.y[l], normalized.z[l], normalized.w[l]};
    }
  }
}

void FlockSpace::StepUnits() {
  engine::Time& time = engine_.time();
  const std::int64_t frame = time.FrameCount();
  if (steppedFrame_ == frame) return;
  steppedFrame_ = frame;
  const float dt = time.DeltaTime();
  // Paused: the turn and the step would both be nil.
  if (!(dt > 0.0f)) return;
  dt_ = dt;
  time_ = time.TimeF();

  steps_.clear();
  flocks_.clear();
  float widest = 0.0f;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (i + kAhead < members_.size()) Prefetch(members_[i + kAhead].unit);
    BoidUnit* unit = members_[i].unit;
    const BoidMaster* m = unit->master.Get();
    if (!m || !unit->HasStarted()) continue;
    std::size_t fi = flocks_.size();
    if (!flocks_.empty() && flocks_.back().master == m) {
      fi = flocks_.size() - 1;
    } else {
      for (std::size_t k = 0; k < flocks_.size(); ++k)
        if (flocks_[k].master == m) fi = k;
    }
    if (fi == flocks_.size()) {
      const engine::Transform& mt = m->transform();
      const float keep = std::exp(-m->rotationCoefficient * dt);
      flocks_.push_back({m,
                         mt.Position(),
                         mt.Forward(),
                         m->neighborDistance,
                         m->speed,
                         m->speedVariation,
                         engine::math::Clamp01(keep),
                         m->searchLayer,
                         {1e30f, 1e30f, 1e30f},
                         {-1e30f, -1e30f, -1e30f},
                         false,
                         0,
                         0});
      widest = std::max(widest, m->neighborDistance);
    }
    // Built in place: a whole Step copied in from the stack stalls on its
    // partly written parts.
    Step& step = steps_.emplace_back();
    step.member = static_cast<std::uint32_t>(i);
    step.flock = static_cast<std::uint32_t>(fi);
  }
  if (steps_.empty()) return;
  cellHint_ = std::max(1.0f, widest);
  Prepare(widest);

  engine::Random& random = engine_.random();
  for (Step& s : steps_) {
    const std::uint32_t at = indexOf_[s.member];
    const float* pose = &snap_.pose[static_cast<std::size_t>(at) * 8];
    s.position = {pose[0], pose[1], pose[2]};
    s.rotation = rotations_[s.member];
    s.random = random.Value();
    FlockFrame& f = flocks_[s.flock];
    f.reachMin = {std::min(f.reachMin.x, s.position.x), std::min(f.reachMin.y, s.position.y),
                  std::min(f.reachMin.z, s.position.z)};
    f.reachMax = {std::max(f.reachMax.x, s.position.x), std::max(f.reachMax.y, s.position.y),
                  std::max(f.reachMax.z, s.position.z)};
  }
  // Anything else on the searched layers: one question per flock about the
  // sphere around all of its searches, then per unit only where it says yes.
  // Colliders on none of the searched layers (as for birds, which keep
  // theirs out of the world): nothing to ask.
  std::uint32_t masks = 0;
  for (const FlockFrame& f : flocks_) masks |= f.mask;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine_);
  const std::uint32_t present = masks ? physics.ColliderLayers() : 0u;
  for (FlockFrame& f : flocks_) {
    if (!(f.mask & present) || !(f.radius > 0.0f) || !engine::IsFinite(f.reachMin) || !engine::IsFinite(f.reachMax))
      continue;
    const engine::Vector3 mid = (f.reachMin + f.reachMax) * 0.5f;
    const float around = Padded(engine::Distance(f.reachMin, f.reachMax) * 0.5f + f.radius);
    f.physicsNear = engine::AnyColliderOverlaps(physics, mid, around, f.mask);
  }
  for (Step& s : steps_)
    if (flocks_[s.flock].physicsNear) AddPhysicsNeighbours(s, flocks_[s.flock]);
  // Small flocks: the blocks each flock's searches may reach, found once for
  // the box around its units (the flocks of a scene are mostly far apart).
  if (!useGrid_ && denseBlocks_) {
    candidates_.clear();
    for (FlockFrame& f : flocks_) {
      f.firstCandidate = static_cast<std::uint32_t>(candidates_.size());
      const float reach = Padded(f.radius + largestMember_);
      for (std::size_t k = 0; k < blocks_.size(); ++k) {
        const Block& b = blocks_[k];
        const float gx = std::max({0.0f, b.lo.x - f.reachMax.x, f.reachMin.x - b.hi.x});
        const float gy = std::max({0.0f, b.lo.y - f.reachMax.y, f.reachMin.y - b.hi.y});
        const float gz = std::max({0.0f, b.lo.z - f.reachMax.z, f.reachMin.z - b.hi.z});
        // Not finite (a unit lost in NaN): every block, the search decides.
        if (!(gx * gx + gy * gy + gz * gz > reach * reach)) candidates_.push_back(static_cast<std::uint32_t>(k));
      }
      f.candidateCount = static_cast<std::uint32_t>(candidates_.size()) - f.firstCandidate;
    }
  }

  // The order of steering: on the grid, the units cell by cell, so that
  // one search after another walks the same runs (held in cache); each
  // step's result depends only on the poses taken and its own draw, so the
  // order changes no result. Otherwise member order, which keeps each
  // flock's units together for the four-at-once search; with the workers
  // too, so that each writes its own stretch of steps_ (steps steered
  // cell by cell from several threads would share cache lines).
  const int count = static_cast<int>(steps_.size());
  const bool parallel = count >= kParallelUnits && workers_.Count() > 0;
  steerOrder_.resize(steps_.size());
  if (useGrid_ && !parallel) {
    bySnapshot_.assign(members_.size(), ~0u);
    for (std::size_t k = 0; k < steps_.size(); ++k)
      bySnapshot_[indexOf_[steps_[k].member]] = static_cast<std::uint32_t>(k);
    std::size_t at = 0;
    for (const std::uint32_t k : bySnapshot_)
      if (k != ~0u) steerOrder_[at++] = k;
  } else {
    for (std::size_t k = 0; k < steps_.size(); ++k) steerOrder_[k] = static_cast<std::uint32_t>(k);
  }
  auto steer = [this](int begin, int end) { SteerRange(begin, end); };
  if (parallel) {
    workers_.Run(count, 128, steer);
  } else {
    steer(0, count);
  }
  ParentFrames frames;
  for (std::size_t k = 0; k < steps_.size(); ++k) {
    if (k + kAhead < steps_.size()) Prefetch(members_[steps_[k + kAhead].member].transform);
    const Step& s = steps_[k];
    frames.SetWorldPose(*members_[s.member].transform, s.newPosition, s.newRotation, s.newRotationNormalized);
  }
}

}  // namespace Volant
