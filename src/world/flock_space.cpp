#include "world/flock_space.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "world/boid_unit.h"

namespace Volant {

FlockSpace& FlockSpace::Of(engine::Engine& engine) {
  if (auto* s = engine.GetSystem<FlockSpace>()) return *s;
  return *engine.AddSystem(std::make_unique<FlockSpace>(engine));
}

void FlockSpace::Add(BoidUnit& unit, engine::Vector3 localCenter, float radius) {
  if (unit._flockSlot >= 0) return;
  unit._flockSlot = static_cast<int>(members_.size());
  members_.push_back({&unit, localCenter, radius});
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

int FlockSpace::CellOf(float v) const {
  return static_cast<int>(std::floor(v / cell_));
}

// 21 bits per axis: cells within about a million cells of the origin stay distinct.
std::uint64_t FlockSpace::CellKey(int cx, int cy, int cz) {
  constexpr std::uint64_t kMask = (1u << 21) - 1;
  return (static_cast<std::uint64_t>(cx) & kMask) | (static_cast<std::uint64_t>(cy) & kMask) << 21 |
         (static_cast<std::uint64_t>(cz) & kMask) << 42;
}

// Fibonacci hashing: the top bits of the product depend on every bit of the key.
std::uint32_t FlockSpace::Bucket(std::uint64_t key) const {
  return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> bucketShift_);
}

void FlockSpace::Prepare(float radius) {
  const std::int64_t frame = engine_.time().FrameCount();
  if (frame != builtFrame_) {
    largestQueryLastFrame_ = largestQueryThisFrame_;
    largestQueryThisFrame_ = 0.0f;
  }
  largestQueryThisFrame_ = std::max(largestQueryThisFrame_, radius);
  if (dirty_ || frame != builtFrame_) Rebuild(radius);
}

void FlockSpace::Rebuild(float queryRadius) {
  builtFrame_ = engine_.time().FrameCount();
  dirty_ = false;
  // Cells as wide as the searches: a search then spans two or three cells a side.
  cell_ = std::max({1.0f, largestQueryLastFrame_, queryRadius});

  const std::size_t n = members_.size();
  std::uint32_t buckets = 64;
  int bits = 6;
  for (; buckets < 2 * n; buckets <<= 1) ++bits;
  bucketShift_ = 64 - bits;
  bucketStart_.assign(buckets + 1, 0);
  unsorted_.resize(n);
  unsortedPoses_.resize(n);
  entries_.resize(n);
  poses_.resize(n);

  largestMember_ = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Member& m = members_[i];
    const engine::Transform& t = m.unit->transform();
    const engine::Vector3 c = t.TransformPoint(m.localCenter);
    const int layer = m.unit->gameObject().layer();
    Entry& e = unsorted_[i];
    e.x = c.x;
    e.y = c.y;
    e.z = c.z;
    e.radius = m.radius;
    unsortedPoses_[i] = {t.Position(), t.Forward()};
    e.layerBit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    e.member = static_cast<std::uint32_t>(i);
    e.cell = CellKey(CellOf(c.x), CellOf(c.y), CellOf(c.z));
    ++bucketStart_[Bucket(e.cell) + 1];
    largestMember_ = std::max(largestMember_, m.radius);
  }
  for (std::uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  // Each bucket's start serves as its write cursor and so ends at the next
  // bucket's start; shifting the array by one slot restores the starts.
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t at = bucketStart_[Bucket(unsorted_[i].cell)]++;
    entries_[at] = unsorted_[i];
    poses_[at] = unsortedPoses_[i];
  }
  for (std::uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

template <typename Hits>
void FlockSpace::Search(engine::Vector3 center, float radius, std::uint32_t layerMask, Hits&& hits) const {
  // Hits of a run are first gathered without branching on the entries (in a
  // crowded flock such branches mispredict half the time), then handed on.
  constexpr std::uint32_t kChunk = 64;
  std::uint32_t found[kChunk];
  auto scan = [&](std::uint32_t begin, std::uint32_t end, bool anyCell, std::uint64_t key) {
    for (std::uint32_t chunk = begin; chunk < end; chunk += kChunk) {
      const std::uint32_t stop = std::min(end, chunk + kChunk);
      std::uint32_t kept = 0;
      for (std::uint32_t i = chunk; i < stop; ++i) {
        const Entry& e = entries_[i];
        const float dx = e.x - center.x, dy = e.y - center.y, dz = e.z - center.z;
        const float r = radius + e.radius;
        // Other cells may share the bucket; each member counts from its own cell only.
        const bool hit =
            (anyCell | (e.cell == key)) & ((e.layerBit & layerMask) != 0) & (dx * dx + dy * dy + dz * dz <= r * r);
        found[kept] = i;
        kept += hit;
      }
      for (std::uint32_t k = 0; k < kept; ++k) hits(found[k]);
    }
  };

  const float reach = radius + largestMember_;
  const int x0 = CellOf(center.x - reach), x1 = CellOf(center.x + reach);
  const int y0 = CellOf(center.y - reach), y1 = CellOf(center.y + reach);
  const int z0 = CellOf(center.z - reach), z1 = CellOf(center.z + reach);
  // Squared distances from the centre to each row, column and layer of cells;
  // a cell is searched only when the search sphere reaches into it.
  const float reach2 = reach * reach;
  auto gaps = [&](int c0, int c1, float v, float* out) {
    for (int c = c0; c <= c1; ++c) {
      const float lo = static_cast<float>(c) * cell_, hi = lo + cell_;
      const float g = v < lo ? lo - v : (v > hi ? v - hi : 0.0f);
      out[c - c0] = g * g;
    }
  };
  // A search far wider than the cells (its radius grew within the frame):
  // looking at every member is cheaper than walking the cells.
  constexpr int kSpan = 8;
  float gx[kSpan], gy[kSpan], gz[kSpan];
  if (x1 - x0 >= kSpan || y1 - y0 >= kSpan || z1 - z0 >= kSpan) {
    scan(0, static_cast<std::uint32_t>(entries_.size()), true, 0);
    return;
  }
  gaps(x0, x1, center.x, gx);
  gaps(y0, y1, center.y, gy);
  gaps(z0, z1, center.z, gz);
  constexpr std::uint64_t kMask = (1u << 21) - 1;
  for (int x = x0; x <= x1; ++x) {
    const float dx2 = gx[x - x0];
    const std::uint64_t kx = static_cast<std::uint64_t>(x) & kMask;
    for (int y = y0; y <= y1; ++y) {
      const float dxy2 = dx2 + gy[y - y0];
      if (dxy2 > reach2) continue;
      const std::uint64_t kxy = kx | (static_cast<std::uint64_t>(y) & kMask) << 21;
      for (int z = z0; z <= z1; ++z) {
        if (dxy2 + gz[z - z0] > reach2) continue;
        const std::uint64_t key = kxy | (static_cast<std::uint64_t>(z) & kMask) << 42;
        const std::uint32_t b = Bucket(key);
        const std::uint32_t begin = bucketStart_[b], end = bucketStart_[b + 1];
        if (begin != end) scan(begin, end, false, key);
      }
    }
  }
}

int FlockSpace::Overlap(engine::Vector3 center, float radius, std::uint32_t layerMask, std::vector<BoidUnit*>& out) {
  if (!(radius > 0.0f) || !engine::IsFinite(center)) return 0;
  Prepare(radius);
  const std::size_t first = out.size();
  Search(center, radius, layerMask, [&](std::uint32_t i) { out.push_back(members_[entries_[i].member].unit); });
  return static_cast<int>(out.size() - first);
}

void FlockSpace::Gather(engine::Vector3 center, float radius, std::uint32_t layerMask, const BoidUnit* self,
                        Neighbourhood& out) {
  out = {};
  if (!(radius > 0.0f) || !engine::IsFinite(center)) return;
  Prepare(radius);
  const std::uint32_t selfSlot = self && self->_flockSlot >= 0 ? static_cast<std::uint32_t>(self->_flockSlot) : ~0u;
  const float inverseRadius = 1.0f / radius;
  engine::Vector3 separation, forward, position;
  int count = 0;
  Search(center, radius, layerMask, [&](std::uint32_t i) {
    const std::uint32_t member = entries_[i].member;
    ++count;
    if (member == selfSlot) return;
    const Pose& p = poses_[i];
    const engine::Vector3 d = center - p.position;
    const float length2 = d.SqrMagnitude();
    // clamp(1 - L/r, 0, 1) / L is 1/L - 1/r up to the radius and 0 beyond it.
    if (length2 > 0.0f) separation += d * std::max(0.0f, 1.0f / std::sqrt(length2) - inverseRadius);
    forward += p.forward;
    position += p.position;
  });
  out.count = count;
  out.separation = separation;
  out.forward = forward;
  out.position = position;
}

}  // namespace Volant
