/*
 * Builds the vertex and index lists of the primitive shapes in code, with BuildMesh as the entry
 * that picks the builder. The builders append to a MeshData through shared helpers: AddVertex
 * returns the new index, while AddTriangle, AddQuad and AddGridIndices write the triangles.
 * Triangles wind counter-clockwise seen from outside, which the renderer's back-face culling
 * relies on. Corners are duplicated where two surfaces need different normals, so those edges
 * shade hard.
 */
#include "platform/gl/Meshes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Velmora::Platform {
namespace {

constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 16;
constexpr float kRoundedBoxRadius = 0.1f;
constexpr int kRoundedBoxEdgeSteps = 3;

struct Face {
    glm::vec3 normal;
    glm::vec3 u;
};

// The six faces of a cube; v = cross(normal, u) makes (u, v) counter-clockwise seen from outside.
constexpr std::array<Face, 6> kCubeFaces{{
    {{1, 0, 0}, {0, 0, -1}},
    {{-1, 0, 0}, {0, 0, 1}},
    {{0, 1, 0}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}},
    {{0, 0, 1}, {1, 0, 0}},
    {{0, 0, -1}, {-1, 0, 0}},
}};

// Indices are 16-bit, so a mesh can address at most 65536 vertices. The largest built here is the
// sphere, with 17 * 25 = 425.
std::uint16_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.vertices.push_back({position, normal});
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

void AddTriangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners must run counter-clockwise seen from the side the normal points to; the quad is split
// along the diagonal from corner 0 to corner 2. It adds four vertices of its own, so the normal
// stays flat.
void AddQuad(MeshData& mesh, const std::array<glm::vec3, 4>& corners, glm::vec3 normal) {
    const auto first = AddVertex(mesh, corners[0], normal);
    for (size_t i = 1; i < corners.size(); ++i) {
        AddVertex(mesh, corners[i], normal);
    }
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
}

// Indices of a (columns x rows) grid of vertices starting at `first`, two triangles per cell.
void AddGridIndices(MeshData& mesh, std::uint16_t first, int columns, int rows) {
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            // With 8 columns, the first cell gives a = 0, b = 1, c = 9, d = 8 and the triangles
            // (0, 1, 9) and (0, 9, 8). They face outward when the cross product of the column and
            // row directions does, so swapping the two axes turns the surface inside out.
            const auto a = static_cast<std::uint16_t>(first + row * columns + column);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + columns + 1);
            const auto d = static_cast<std::uint16_t>(a + columns);
            AddTriangle(mesh, a, b, c);
            AddTriangle(mesh, a, c, d);
        }
    }
}

MeshData BuildBox() {
    MeshData mesh;
    for (const Face& face : kCubeFaces) {
        // For normal (1, 0, 0) and u (0, 0, -1) this gives v = (0, 1, 0).
        const glm::vec3 v = glm::cross(face.normal, face.u);
        const glm::vec3 centre = 0.5f * face.normal;
        AddQuad(mesh,
                {centre - 0.5f * face.u - 0.5f * v, centre + 0.5f * face.u - 0.5f * v,
                 centre + 0.5f * face.u + 0.5f * v, centre - 0.5f * face.u + 0.5f * v},
                face.normal);
    }
    return mesh;
}

// Grid coordinates across a rounded-box face: the rounded band at each end in steps, the flat
// middle as one span.
std::vector<float> RoundedBoxCoordinates() {
    std::vector<float> coordinates;
    for (int i = 0; i <= kRoundedBoxEdgeSteps; ++i) {
        // With radius 0.1 and 3 steps the list runs -0.5, -0.467, -0.433, -0.4, then 0.4, 0.433,
        // 0.467, 0.5. Every face uses these same eight values, so the points along a shared cube
        // edge line up.
        coordinates.push_back(-0.5f + kRoundedBoxRadius * static_cast<float>(i) / kRoundedBoxEdgeSteps);
    }
    for (int i = 0; i <= kRoundedBoxEdgeSteps; ++i) {
        coordinates.push_back(0.5f - kRoundedBoxRadius +
                              kRoundedBoxRadius * static_cast<float>(i) / kRoundedBoxEdgeSteps);
    }
    return coordinates;
}

// Each point of a cube face is pulled onto a sphere of the corner radius around the nearest
// point of the inner box, which rounds edges and corners and leaves the faces flat.
MeshData BuildRoundedBox() {
    MeshData mesh;
    const std::vector<float> coordinates = RoundedBoxCoordinates();
    const float inner = 0.5f - kRoundedBoxRadius;
    const int count = static_cast<int>(coordinates.size());
    for (const Face& face : kCubeFaces) {
        const glm::vec3 v = glm::cross(face.normal, face.u);
        const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (float t : coordinates) {
            for (float s : coordinates) {
                const glm::vec3 onCube = 0.5f * face.normal + s * face.u + t * v;
                // The cube point (0.5, 0.5, 0) has core (0.4, 0.4, 0) and normal (0.707, 0.707,
                // 0), and so lands at about (0.471, 0.471, 0). Along the face normal the point is
                // at 0.5 and the core at 0.4, so the difference is never zero and can be
                // normalized.
                const glm::vec3 core = glm::clamp(onCube, glm::vec3(-inner), glm::vec3(inner));
                const glm::vec3 normal = glm::normalize(onCube - core);
                AddVertex(mesh, core + kRoundedBoxRadius * normal, normal);
            }
        }
        AddGridIndices(mesh, first, count, count);
    }
    return mesh;
}

// A unit vector whose second component is used as z. Segment 0 is (1, 0) and segment 6 of 24 is
// (0, 1); segment 24 comes back to the start.
glm::vec2 RingPoint(int segment) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kRoundSegments;
    return {std::cos(angle), std::sin(angle)};
}

// A flat disc of radius 0.5 at height y facing up or down.
void AddDisc(MeshData& mesh, float y, float facing) {
    const glm::vec3 normal{0.0f, facing, 0.0f};
    const auto centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal);
    // The first ring point is repeated at the end, so the last triangle can use a + 1 without
    // wrapping.
    for (int i = 0; i <= kRoundSegments; ++i) {
        const glm::vec2 p = 0.5f * RingPoint(i);
        AddVertex(mesh, {p.x, y, p.y}, normal);
    }
    for (int i = 0; i < kRoundSegments; ++i) {
        const auto a = static_cast<std::uint16_t>(centre + 1 + i);
        // Ring points run from +x towards +z, which is clockwise seen from above, so the upward
        // disc swaps the two ring corners.
        if (facing > 0.0f) {
            AddTriangle(mesh, centre, static_cast<std::uint16_t>(a + 1), a);
        } else {
            AddTriangle(mesh, centre, a, static_cast<std::uint16_t>(a + 1));
        }
    }
}

MeshData BuildCylinder() {
    MeshData mesh;
    const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (int i = 0; i <= kRoundSegments; ++i) {
        const glm::vec2 p = RingPoint(i);
        const glm::vec3 normal{p.x, 0.0f, p.y};
        // Bottom and top alternate, which makes a grid of 2 columns and 25 rows: columns go up,
        // rows go round. The discs below add their own rim vertices, because the caps need
        // vertical normals where the side needs horizontal ones.
        AddVertex(mesh, {0.5f * p.x, -0.5f, 0.5f * p.y}, normal);
        AddVertex(mesh, {0.5f * p.x, 0.5f, 0.5f * p.y}, normal);
    }
    AddGridIndices(mesh, first, 2, kRoundSegments + 1);
    AddDisc(mesh, 0.5f, 1.0f);
    AddDisc(mesh, -0.5f, -1.0f);
    return mesh;
}

MeshData BuildCone() {
    MeshData mesh;
    for (int i = 0; i < kRoundSegments; ++i) {
        const glm::vec2 p0 = RingPoint(i);
        const glm::vec2 p1 = RingPoint(i + 1);
        const glm::vec2 mid = glm::normalize(p0 + p1);
        // Slope normal of a cone of height 1 and radius 0.5: (cos, radius / height, sin).
        const auto a =
            AddVertex(mesh, {0.5f * p0.x, -0.5f, 0.5f * p0.y}, glm::normalize(glm::vec3(p0.x, 0.5f, p0.y)));
        const auto b =
            AddVertex(mesh, {0.5f * p1.x, -0.5f, 0.5f * p1.y}, glm::normalize(glm::vec3(p1.x, 0.5f, p1.y)));
        // The tip has no single normal, so each segment gets its own apex vertex with the normal
        // of its middle direction.
        const auto apex = AddVertex(mesh, {0.0f, 0.5f, 0.0f}, glm::normalize(glm::vec3(mid.x, 0.5f, mid.y)));
        AddTriangle(mesh, a, apex, b);
    }
    AddDisc(mesh, -0.5f, -1.0f);
    return mesh;
}

MeshData BuildSphere() {
    MeshData mesh;
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        // Ring 0 is the top pole (y = 0.5) and ring 16 the bottom one. Each pole is stored 25
        // times, once per column, which keeps the index arithmetic regular.
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kSphereRings;
        for (int i = 0; i <= kRoundSegments; ++i) {
            const glm::vec2 p = RingPoint(i);
            const glm::vec3 normal{std::sin(polar) * p.x, std::cos(polar), std::sin(polar) * p.y};
            AddVertex(mesh, 0.5f * normal, normal);
        }
    }
    // The grid's cells at the poles have two corners in one point; only their real triangle is kept.
    const int columns = kRoundSegments + 1;
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int i = 0; i < kRoundSegments; ++i) {
            const auto a = static_cast<std::uint16_t>(ring * columns + i);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + columns + 1);
            const auto d = static_cast<std::uint16_t>(a + columns);
            // In the first ring a and b are both the top pole, so this triangle would have no
            // area.
            if (ring > 0) {
                AddTriangle(mesh, a, b, c);
            }
            // In the last ring c and d are both the bottom pole. Together the rings give 24 + 14 *
            // 48 + 24 = 720 triangles.
            if (ring + 1 < kSphereRings) {
                AddTriangle(mesh, a, c, d);
            }
        }
    }
    return mesh;
}

// A single quad at y = 0 facing up, so with back-face culling it does not show from below.
MeshData BuildPlane() {
    MeshData mesh;
    AddQuad(mesh,
            {glm::vec3{-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, -0.5f}},
            {0.0f, 1.0f, 0.0f});
    return mesh;
}

MeshData BuildWedge() {
    MeshData mesh;
    const glm::vec3 left{-0.5f, -0.5f, 0.0f};
    const glm::vec3 right{0.5f, -0.5f, 0.0f};
    const glm::vec3 ridge{0.0f, 0.5f, 0.0f};
    const glm::vec3 front{0.0f, 0.0f, 0.5f};
    // The two triangular ends share one loop; the back one faces the other way, so its winding is
    // reversed.
    for (float side : {1.0f, -1.0f}) {
        const auto a = AddVertex(mesh, left + side * front, {0, 0, side});
        const auto b = AddVertex(mesh, right + side * front, {0, 0, side});
        const auto c = AddVertex(mesh, ridge + side * front, {0, 0, side});
        if (side > 0.0f) {
            AddTriangle(mesh, a, b, c);
        } else {
            AddTriangle(mesh, a, c, b);
        }
    }
    AddQuad(mesh, {left - front, right - front, right + front, left + front}, {0.0f, -1.0f, 0.0f});
    // The slope runs from (0.5, -0.5) to (0, 0.5), a direction of (-0.5, 1), and (1, 0.5) is
    // perpendicular to it.
    AddQuad(mesh, {right + front, right - front, ridge - front, ridge + front},
            glm::normalize(glm::vec3(1.0f, 0.5f, 0.0f)));
    AddQuad(mesh, {left - front, left + front, ridge + front, ridge - front},
            glm::normalize(glm::vec3(-1.0f, 0.5f, 0.0f)));
    return mesh;
}

}  // namespace

MeshData BuildMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return BuildBox();
        case MeshKind::RoundedBox:
            return BuildRoundedBox();
        case MeshKind::Cylinder:
            return BuildCylinder();
        case MeshKind::Cone:
            return BuildCone();
        case MeshKind::Sphere:
            return BuildSphere();
        case MeshKind::Plane:
            return BuildPlane();
        case MeshKind::Wedge:
            return BuildWedge();
        case MeshKind::Count:
            break;
    }
    // Reached for Count and for values outside the enum. A new kind needs a case above, since the
    // renderer builds every kind below Count at start-up.
    throw std::invalid_argument("BuildMesh: not a mesh kind");
}

}  // namespace Velmora::Platform
