// The aircraft models: a lofted fuselage, tapered wings and tail, canopy,
// cowling and spinner on the nose, wheels on struts. Every plane faces +Z;
// the nose (where the propeller's hub sits) is at kPropellerHub.
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/mesh_data.h"

namespace engine::models {
namespace {

PartPose At(Vector3 position, Vector3 scale, Vector3 eulerDegrees = {}) {
  return {position, Quaternion::Euler(eulerDegrees), scale};
}

constexpr Vector3 kAlongZ{90, 0, 0};
constexpr Vector3 kAlongX{0, 0, 90};
const Color kGlass{0.32f, 0.55f, 0.78f};
const Color kTyre{0.16f, 0.16f, 0.18f};
const Color kMetal{0.72f, 0.74f, 0.78f};

struct Station {
  float z, halfWidth, halfHeight, lift;  // lift raises the section's centre
};

// A body of revolution (elliptic sections) through the stations, closed at both ends.
void Loft(MeshBuilder& b, const Station* stations, int count, int sides, Color color) {
  std::vector<std::uint32_t> rings;
  for (int s = 0; s < count; ++s) {
    const Station& st = stations[s];
    for (int i = 0; i < sides; ++i) {
      float a = (2.0f * math::kPi) * static_cast<float>(i) / static_cast<float>(sides);
      float cx = std::cos(a), cy = std::sin(a);
      Vector3 p{cx * st.halfWidth, st.lift + cy * st.halfHeight, st.z};
      Vector3 n{cx / std::max(st.halfWidth, 1e-3f), cy / std::max(st.halfHeight, 1e-3f), 0};
      rings.push_back(b.Vertex(p, n, {}, color));
    }
  }
  for (int s = 0; s + 1 < count; ++s)
    for (int i = 0; i < sides; ++i) {
      int j = (i + 1) % sides;
      auto at = [&](int st, int k) { return rings[static_cast<std::size_t>(st * sides + k)]; };
      b.Quad(at(s, i), at(s, j), at(s + 1, j), at(s + 1, i));
    }
  for (int end = 0; end < 2; ++end) {
    const Station& st = stations[end == 0 ? 0 : count - 1];
    Vector3 n{0, 0, end == 0 ? -1.0f : 1.0f};
    std::uint32_t centre = b.Vertex({0, st.lift, st.z}, n, {}, color);
    std::vector<std::uint32_t> cap;
    for (int i = 0; i < sides; ++i) {
      float a = (2.0f * math::kPi) * static_cast<float>(i) / static_cast<float>(sides);
      cap.push_back(b.Vertex({std::cos(a) * st.halfWidth, st.lift + std::sin(a) * st.halfHeight, st.z}, n, {}, color));
    }
    for (int i = 0; i < sides; ++i) b.Triangle(centre, cap[i], cap[(i + 1) % sides]);
  }
}

// A flat, tapered slab: root chord at x = 0, tip chord at x = span (sweep
// moves the tip back), thickness `t` at the root, thinner at the tip.
void Slab(MeshBuilder& b, const PartPose& pose, float span, float rootChord, float tipChord, float sweep, float t,
          Color color) {
  MeshData part;
  MeshBuilder pb(part);
  Vector3 c[8];
  float rt = t * 0.5f, tt = t * 0.3f;
  c[0] = {0, -rt, -rootChord * 0.5f};
  c[1] = {0, -rt, rootChord * 0.5f};
  c[2] = {span, -tt, tipChord * 0.5f - sweep};
  c[3] = {span, -tt, -tipChord * 0.5f - sweep};
  for (int i = 0; i < 4; ++i) c[i + 4] = {c[i].x, -c[i].y, c[i].z};
  auto face = [&](int a, int bb, int cc, int d) {
    Vector3 n = Cross(c[bb] - c[a], c[d] - c[a]).Normalized();
    Vector3 centre = (c[0] + c[1] + c[2] + c[3] + c[4] + c[5] + c[6] + c[7]) * 0.125f;
    Vector3 mid = (c[a] + c[bb] + c[cc] + c[d]) * 0.25f;
    if (Dot(n, mid - centre) < 0) n = n * -1.0f;
    pb.Quad(pb.Vertex(c[a], n, {}, color), pb.Vertex(c[bb], n, {}, color), pb.Vertex(c[cc], n, {}, color),
            pb.Vertex(c[d], n, {}, color));
  };
  face(0, 1, 2, 3);  // bottom
  face(4, 5, 6, 7);  // top
  face(1, 2, 6, 5);  // leading edge
  face(0, 3, 7, 4);  // trailing edge
  face(2, 3, 7, 6);  // tip
  face(0, 1, 5, 4);  // root
  b.Append(part, pose);
}

// One main wheel at `hub`, its strut rising to `mount`.
void Wheel(MeshBuilder& b, Vector3 hub, Vector3 mount, float radius, Color strut, bool withWheel) {
  if (withWheel) {
    b.Append(shapes::Cylinder(14), At(hub, {radius * 2, radius * 0.7f, radius * 2}, kAlongX), kTyre);
    b.Append(shapes::Cylinder(10), At(hub, {radius * 0.9f, radius * 0.78f, radius * 0.9f}, kAlongX), kMetal);
  }
  Vector3 d = mount - hub;
  float len = d.Magnitude();
  Quaternion turn = Quaternion::FromToRotation(Vector3::Up(), d / len);
  b.Append(shapes::Cylinder(8), {hub + d * 0.5f, turn, {0.035f, len, 0.035f}}, strut);
}

}  // namespace

const Vector3 kPropellerHub{0, 0, 0.74f};
const Vector3 kMainWheels{0.34f, -0.4f, 0.26f};
const float kWheelRadius = 0.085f;

MeshData PlaneModel(const PlaneStyle& style) {
  MeshData m;
  MeshBuilder b(m);
  const Color body = style.body, trim = style.trim;
  const float w = style.stocky ? 1.15f : 1.0f;
  const Station fuselage[] = {
      {-0.78f, 0.025f * w, 0.04f, 0.1f}, {-0.5f, 0.08f * w, 0.11f, 0.05f}, {-0.1f, 0.17f * w, 0.19f, 0.01f},
      {0.2f, 0.2f * w, 0.2f, 0.0f},      {0.5f, 0.19f * w, 0.18f, 0.0f},   {0.62f, 0.17f * w, 0.16f, 0.0f},
  };
  Loft(b, fuselage, 6, 14, body);
  // Cowling ring in the trim colour, spinner (the propeller's hub) ahead of it.
  const Station cowl[] = {{0.6f, 0.18f * w, 0.17f, 0}, {0.7f, 0.175f * w, 0.165f, 0}, {0.72f, 0.12f, 0.12f, 0}};
  Loft(b, cowl, 3, 14, trim);
  b.Append(shapes::Cone(12), At({0, 0, 0.73f}, {0.14f, 0.16f, 0.14f}, kAlongZ), style.spinner);
  // A belly stripe in the trim colour along the fuselage.
  const Station stripe[] = {{-0.5f, 0.082f * w, 0.112f, 0.05f},
                            {-0.1f, 0.172f * w, 0.192f, 0.01f},
                            {0.2f, 0.202f * w, 0.202f, 0.0f},
                            {0.5f, 0.192f * w, 0.182f, 0.0f}};
  MeshData band;
  MeshBuilder bb(band);
  Loft(bb, stripe, 4, 14, trim);
  // Keep only the lower third of the band: its triangles whose vertices sit low.
  MeshData low;
  MeshBuilder lb(low);
  for (std::size_t i = 0; i + 2 < band.indices.size(); i += 3) {
    const MeshVertex& a = band.vertices[band.indices[i]];
    const MeshVertex& c2 = band.vertices[band.indices[i + 1]];
    const MeshVertex& d = band.vertices[band.indices[i + 2]];
    if (a.position.y > -0.06f || c2.position.y > -0.06f || d.position.y > -0.06f) continue;
    if (std::fabs(a.normal.z) > 0.5f) continue;  // not the end caps
    std::uint32_t ia = lb.Vertex(a.position, a.normal, {}, a.color),
                  ib = lb.Vertex(c2.position, c2.normal, {}, c2.color),
                  ic = lb.Vertex(d.position, d.normal, {}, d.color);
    lb.Triangle(ia, ib, ic);
  }
  b.Append(low, {});

  // Wings, low on the body, with trim tips.
  float span = style.span;
  for (float side : {1.0f, -1.0f}) {
    Quaternion mirror = Quaternion::Euler(0, 0, side > 0 ? 3.0f : 177.0f);  // a little dihedral
    PartPose wing{{side * 0.1f, -0.08f, 0.16f}, mirror, {1, side > 0 ? 1.0f : -1.0f, 1}};
    Slab(b, wing, span * 0.82f, style.rootChord, style.tipChord * 1.15f, style.sweep * 0.8f, 0.06f, body);
    Vector3 tipAt = wing.position + mirror * Vector3{span * 0.82f, 0, 0};
    PartPose tip{tipAt, mirror, {1, side > 0 ? 1.0f : -1.0f, 1}};
    Slab(b, tip, span * 0.18f, style.tipChord * 1.15f, style.tipChord * 0.8f, style.sweep * 0.2f + 0.01f, 0.04f, trim);
    // Tailplane.
    PartPose tail{{side * 0.03f, 0.07f, -0.66f},
                  Quaternion::Euler(0, 0, side > 0 ? 0.0f : 180.0f),
                  {1, side > 0 ? 1.0f : -1.0f, 1}};
    Slab(b, tail, 0.36f, 0.22f, 0.12f, 0.05f, 0.03f, body);
  }
  // Fin, in the trim colour.
  Slab(b, {{0, 0.1f, -0.66f}, Quaternion::Euler(0, 0, 90), {1, 1, 1}}, 0.34f, 0.3f, 0.14f, 0.1f, 0.03f, trim);
  // Canopy: a glass bubble with a frame behind it.
  b.Append(shapes::Sphere(14, 10), At({0, 0.15f, 0.02f}, {0.22f, 0.2f, 0.42f}), kGlass);
  b.Append(shapes::Capsule(10, 6), At({0, 0.16f, -0.18f}, {0.1f, 0.13f, 0.12f}, kAlongZ), body);
  // Main gear on struts from under the wings; a tail wheel.
  for (float side : {1.0f, -1.0f})
    Wheel(b, {side * kMainWheels.x, kMainWheels.y, kMainWheels.z}, {side * 0.3f, -0.1f, 0.2f}, kWheelRadius,
          style.strut, style.wheels);
  b.Append(shapes::Sphere(8, 6), At({0, -0.04f, -0.74f}, {0.05f, 0.05f, 0.05f}), kTyre);
  return m;
}

MeshData PlaneModel() {
  return PlaneModel(PlaneStyle{});
}

MeshData WheelModel() {
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Cylinder(16), At({}, {1, 0.35f, 1}, kAlongX), kTyre);
  b.Append(shapes::Cylinder(10), At({}, {0.45f, 0.4f, 0.45f}, kAlongX), kMetal);
  return m;
}

MeshData Propeller() {
  MeshData m;
  MeshBuilder b(m);
  const Color blade{0.2f, 0.2f, 0.22f}, tipColor{1.0f, 0.85f, 0.25f};
  for (int i = 0; i < 2; ++i) {
    float angle = 180.0f * static_cast<float>(i);
    Quaternion turn = Quaternion::Euler(0, angle, 0) * Quaternion::Euler(12, 0, 0);
    Slab(b, {{0, 0, 0}, turn, {1, 1, 1}}, 0.36f, 0.1f, 0.07f, 0.0f, 0.025f, blade);
    Slab(b, {turn * Vector3{0.36f, 0, 0}, turn, {1, 1, 1}}, 0.09f, 0.07f, 0.05f, 0.0f, 0.02f, tipColor);
  }
  b.Append(shapes::Cylinder(10), At({}, {0.1f, 0.05f, 0.1f}), Color{0.75f, 0.76f, 0.8f});
  return m;
}

}  // namespace engine::models
