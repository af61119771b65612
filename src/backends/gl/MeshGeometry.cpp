#include "backends/gl/MeshGeometry.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace backends {

namespace {

using Vertex = MeshGeometry::Vertex;
using engine::render::MeshShape;

constexpr int kSlices = 32;  // around y
// Has to be even: Rounded looks for the equator at ring kStacks / 2 and splits the capsule there.
constexpr int kStacks = 16;  // pole to pole of a sphere

// The -1..1 corner signs also give the uv, so (-1, -1) becomes (0, 0). The normal is stored as
// passed, not derived from u and v.
void Quad(MeshGeometry& g, glm::vec3 normal, glm::vec3 u, glm::vec3 v, float halfU, float halfV, glm::vec3 centre) {
  auto base = static_cast<std::uint32_t>(g.vertices.size());
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (glm::vec2 c : corners)
    g.vertices.push_back({centre + u * (c.x * halfU) + v * (c.y * halfV), normal, (c + 1.0f) * 0.5f});
  g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Side faces show their texture upright and unmirrored from outside: u runs to the viewer's right,
// v up (a facade or a sign reads as drawn); the top and bottom run along x and z.
void Box(MeshGeometry& g) {
  const glm::vec3 up(0, 1, 0);
  for (glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
    Quad(g, n, -glm::cross(up, n), up, 0.5f, 0.5f, n * 0.5f);
  Quad(g, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 0.5f, 0.5f, {0, 0.5f, 0});
  Quad(g, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}, 0.5f, 0.5f, {0, -0.5f, 0});
}

// Rows of rings joined into a strip: ring r has kSlices + 1 vertices (the seam repeats for uv).
void JoinRings(MeshGeometry& g, std::uint32_t first, int rings) {
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < kSlices; ++s) {
      // a and b are neighbours in adjacent rings, 33 vertices apart: r = 1, s = 0 gives first + 33
      // and first + 66. The extra seam vertex means that s + 1 needs no wrap-around.
      std::uint32_t a = first + static_cast<std::uint32_t>(r * (kSlices + 1) + s);
      std::uint32_t b = a + kSlices + 1;
      g.indices.insert(g.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

// A ring of radius `radius` at height `y`; normals from `normalAt(angle)`.
template <class NormalAt>
void Ring(MeshGeometry& g, float y, float radius, float v, NormalAt normalAt) {
  for (int s = 0; s <= kSlices; ++s) {
    float angle = glm::two_pi<float>() * static_cast<float>(s) / kSlices;
    glm::vec3 around(std::cos(angle), 0.0f, std::sin(angle));
    g.vertices.push_back(
        {glm::vec3(around.x * radius, y, around.z * radius), normalAt(around), {static_cast<float>(s) / kSlices, v}});
  }
}

// Hemisphere-and-band shape: a sphere of radius 0.5 split at its equator and the halves moved
// `halfBand` up and down (0 for a sphere, 0.5 for a 2 m capsule).
void Rounded(MeshGeometry& g, float halfBand) {
  auto first = static_cast<std::uint32_t>(g.vertices.size());
  int rings = 0;
  float height = 1.0f + 2.0f * halfBand;
  for (int k = 0; k <= kStacks; ++k) {
    float polar = glm::pi<float>() * static_cast<float>(k) / kStacks;  // 0 at the top
    float y = 0.5f * std::cos(polar), radius = 0.5f * std::sin(polar);
    float shift = (k <= kStacks / 2) ? halfBand : -halfBand;
    if (k == kStacks / 2 && halfBand > 0) {  // the band: the equator twice, once per half
      for (float s : {halfBand, -halfBand}) {
        // Both rings take the horizontal normal, so the band is shaded as a straight wall; for the
        // capsule they lie at y = 0.5 and -0.5.
        Ring(g, y + s, radius, 0.5f - (y + s) / height, [](glm::vec3 a) { return a; });
        ++rings;
      }
      continue;
    }
    // The normal uses y before the shift, since each half keeps the curve of a sphere around its
    // own centre.
    Ring(g, y + shift, radius, 0.5f - (y + shift) / height,
         [&](glm::vec3 a) { return glm::normalize(glm::vec3(a.x * radius, y, a.z * radius)); });
    ++rings;
  }
  JoinRings(g, first, rings);
}

void Cylinder(MeshGeometry& g) {
  auto first = static_cast<std::uint32_t>(g.vertices.size());
  Ring(g, 1.0f, 0.5f, 0.0f, [](glm::vec3 a) { return a; });
  Ring(g, -1.0f, 0.5f, 1.0f, [](glm::vec3 a) { return a; });
  JoinRings(g, first, 2);
  // Caps repeat the rim instead of sharing the side's vertices, because their normal points along
  // y. n doubles as the cap's centre, the height being 1.
  for (float y : {1.0f, -1.0f}) {
    auto centre = static_cast<std::uint32_t>(g.vertices.size());
    glm::vec3 n(0.0f, y, 0.0f);
    g.vertices.push_back({n, n, {0.5f, 0.5f}});
    for (int s = 0; s <= kSlices; ++s) {
      float angle = glm::two_pi<float>() * static_cast<float>(s) / kSlices;
      glm::vec2 c(std::cos(angle), std::sin(angle));
      g.vertices.push_back({glm::vec3(c.x * 0.5f, y, c.y * 0.5f), n, c * 0.5f + 0.5f});
    }
    for (int s = 0; s < kSlices; ++s) {
      std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
      g.indices.insert(g.indices.end(), {centre, a, a + 1});
    }
  }
}

}  // namespace

MeshGeometry MeshGeometry::Build(MeshShape shape) {
  MeshGeometry g;
  switch (shape) {
    case MeshShape::Box: Box(g); break;
    case MeshShape::Sphere: Rounded(g, 0.0f); break;
    case MeshShape::Capsule: Rounded(g, 0.5f); break;
    case MeshShape::Cylinder: Cylinder(g); break;
    case MeshShape::Plane: Quad(g, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 5.0f, 5.0f, glm::vec3(0.0f)); break;
  }
  return g;
}

}  // namespace backends
