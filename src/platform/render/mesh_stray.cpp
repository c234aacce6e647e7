/*
 * Measures how far two triangle meshes' surfaces lie apart, as the larger of two one-way
 * distances. For each direction, points are sampled on one mesh, the nearest triangle of the other
 * is searched for each point, and the worst of those nearest distances is kept. The search is
 * brute force, so cost grows with samples times triangles, and a deviation that falls between
 * samples goes unmeasured.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {
namespace {

// Distance from p to the triangle abc (closest point by regions).
float PointTriangleDistance(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return (p - a).Magnitude();
  Vector3 bp = p - b;
  float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return (p - b).Magnitude();
  float vc = d1 * d4 - d3 * d2;
  // vc has the sign of c's weight, so here p projects beyond edge ab. With a=(0,0,0), b=(4,0,0),
  // c=(0,4,0), p=(1,-1,0): d1=4, d3=-12, fraction 4/16=0.25, closest point (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return (p - (a + ab * (d1 / (d1 - d3)))).Magnitude();
  Vector3 cp = p - c;
  float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return (p - c).Magnitude();
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return (p - (a + ac * (d2 / (d2 - d6)))).Magnitude();
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return (p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))))).Magnitude();
  float denom = 1.0f / (va + vb + vc);
  return (p - (a + ab * (vb * denom) + ac * (vc * denom))).Magnitude();
}

std::vector<Vector3> Samples(const MeshData& m) {
  std::vector<Vector3> out;
  for (const MeshVertex& v : m.vertices) out.push_back(v.position);
  // Adding to i instead of subtracting from the unsigned size keeps an empty index list from
  // wrapping.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
            c = m.vertices[m.indices[i + 2]].position;
    out.push_back((a + b + c) * (1.0f / 3.0f));
    out.push_back((a + b) * 0.5f);
    out.push_back((b + c) * 0.5f);
    out.push_back((c + a) * 0.5f);
  }
  return out;
}

float OneSided(const MeshData& from, const MeshData& to) {
  float worst = 0;
  for (Vector3 p : Samples(from)) {
    float nearest = INFINITY;
    // Stops once nearest is no longer above worst, because this sample can then no longer raise
    // the maximum.
    for (std::size_t i = 0; i + 2 < to.indices.size() && nearest > worst; i += 3)
      nearest = std::min(nearest, PointTriangleDistance(p, to.vertices[to.indices[i]].position,
                                                        to.vertices[to.indices[i + 1]].position,
                                                        to.vertices[to.indices[i + 2]].position));
    // Without triangles in `to`, nearest stays infinite and is ignored, so this direction yields
    // 0.
    if (nearest != INFINITY) worst = std::max(worst, nearest);
  }
  return worst;
}

}  // namespace

float SurfaceStray(const MeshData& a, const MeshData& b) {
  // One direction is not enough: a small patch lying on a large plane is at distance 0 from it,
  // while the plane's far corners are not near the patch.
  return std::max(OneSided(a, b), OneSided(b, a));
}

}  // namespace engine
