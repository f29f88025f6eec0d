#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

// Every triangle is wound clockwise seen from the side its normals face, and
// the normals are unit length.
void expectWellFormed(const Mesh& m, const std::string& name) {
    ASSERT_EQ(m.normals.size(), m.positions.size()) << name;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << name;
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 0.0f) << name << ": degenerate triangle " << t / 3;
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_GT(glm::dot(face, m.normals[m.indices[t + k]]), 0.0f) << name << ": triangle " << t / 3;
        }
    }
}

TEST(MeshBuilderTest, PrimitivesAreClosedOutwardFacingAndSized) {
    struct Case {
        const char* name;
        Mesh mesh;
        size_t vertices;
        size_t indices;
        Vec3 size;
    };
    const Case cases[] = {
        {"box", meshes::box({2, 3, 4}), 24, 36, {2, 3, 4}},
        // Two caps of 12 fan triangles and a ring of 12 quads, each face with its own vertices.
        {"cylinder", meshes::cylinder(0.5f, 2, 12), 12 * 3 * 2 + 12 * 4, 12 * 3 * 2 + 12 * 6, {1, 2, 1}},
        // A base fan and a ring of side triangles meeting at the point.
        {"cone", meshes::cone(0.5f, 2, 12), 12 * 3 * 2, 12 * 3 * 2, {1, 2, 1}},
        {"sphere", meshes::sphere(1, 12, 8), 2 * 12 * 3 + 6 * 12 * 4, 2 * 12 * 3 + 6 * 12 * 6, {2, 2, 2}},
        {"capsule", meshes::capsule(0.5f, 3, 8, 3), 2 * 8 * 3 + 5 * 8 * 4, 2 * 8 * 3 + 5 * 8 * 6, {1, 3, 1}},
    };
    for (const Case& c : cases) {
        expectWellFormed(c.mesh, c.name);
        EXPECT_EQ(c.mesh.positions.size(), c.vertices) << c.name;
        EXPECT_EQ(c.mesh.indices.size(), c.indices) << c.name;
        const Bounds b = c.mesh.bounds();
        EXPECT_NEAR(glm::distance(b.size(), c.size), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(b.center()), 0.0f, 1e-4f) << c.name;
        // Convex and centred: each face's normal points away from the middle.
        for (size_t i = 0; i < c.mesh.indices.size(); i += 3) {
            const Vec3 centroid = (c.mesh.positions[c.mesh.indices[i]] + c.mesh.positions[c.mesh.indices[i + 1]] +
                                   c.mesh.positions[c.mesh.indices[i + 2]]) / 3.0f;
            EXPECT_GT(glm::dot(c.mesh.normals[c.mesh.indices[i]], centroid), 0.0f) << c.name << " face " << i / 3;
        }
    }
}

TEST(MeshBuilderTest, PlaneFacesUpWithSharedGridVertices) {
    const Mesh m = meshes::plane(10, 20, 4, 2);
    expectWellFormed(m, "plane");
    EXPECT_EQ(m.positions.size(), 5u * 3u);
    EXPECT_EQ(m.triangleCount(), 4 * 2 * 2);
    for (const Vec3& n : m.normals) EXPECT_EQ(n, math::kUp);
    EXPECT_NEAR(glm::distance(m.bounds().size(), Vec3(10, 0, 20)), 0.0f, 1e-5f);
}

// A quarter circle of radius 20 about the origin, from +X towards +Z.
std::vector<meshes::PathPoint> arc(int steps) {
    std::vector<meshes::PathPoint> path;
    for (int i = 0; i <= steps; ++i) {
        const float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
        path.push_back({{20 * std::cos(a), 0, 20 * std::sin(a)}, math::kUp, {-std::sin(a), 0, std::cos(a)}});
    }
    return path;
}

TEST(MeshBuilderTest, OpenProfileAlongAnArcMakesAnUpwardFacingStrip) {
    const Mesh road = meshes::extrude({{-2, 0}, {2, 0}}, arc(16));
    expectWellFormed(road, "road");
    EXPECT_EQ(road.triangleCount(), 16 * 2);
    for (size_t i = 0; i < road.positions.size(); ++i) {
        EXPECT_GT(road.normals[i].y, 0.9999f);
        const Vec3 p = road.positions[i];
        const float radius = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_TRUE(std::abs(radius - 18) < 1e-3f || std::abs(radius - 22) < 1e-3f) << radius;
    }
    // uv v runs in metres along the path: the chords of a quarter circle of radius 20.
    float longest = 0;
    for (const Vec2& uv : road.uvs) longest = std::max(longest, uv.y);
    EXPECT_NEAR(longest, 16 * 2 * 20 * std::sin(std::numbers::pi_v<float> / 64), 1e-3f);
}

TEST(MeshBuilderTest, ClosedClockwiseProfileAlongAnArcFacesOutwards) {
    // A rail head 0.1 wide, 0.15 tall, clockwise seen along the path.
    const std::vector<Vec2> profile{{-0.05f, 0}, {-0.05f, 0.15f}, {0.05f, 0.15f}, {0.05f, 0}};
    const Mesh rail = meshes::extrude(profile, arc(12), {.closedProfile = true, .capEnds = true});
    expectWellFormed(rail, "rail");
    EXPECT_EQ(rail.triangleCount(), 4 * 12 * 2 + 2 * 4);
    for (size_t i = 0; i < rail.positions.size(); ++i) {
        const Vec3 p = rail.positions[i];
        // The nearest point of the rail's centre line, halfway up the head.
        const Vec3 across = glm::normalize(Vec3{p.x, 0, p.z});
        const Vec3 centre = across * 20.0f + Vec3{0, 0.075f, 0};
        const Vec3 n = rail.normals[i];
        const bool cap = std::abs(glm::dot(n, across)) < 1e-3f && std::abs(n.y) < 1e-3f;
        if (!cap) {
            EXPECT_GT(glm::dot(n, p - centre), 0.0f) << i;
        }
    }
}

TEST(MeshBuilderTest, AppendMovesTheOtherMeshAndKeepsMirroredFacesOutward) {
    Mesh m = meshes::box({1, 1, 1});
    const Mesh other = meshes::box({1, 1, 1});
    m.append(other, glm::scale(glm::translate(Mat4(1.0f), Vec3(5, 0, 0)), Vec3(-1, 1, 1)));
    expectWellFormed(m, "appended");
    EXPECT_EQ(m.positions.size(), 48u);
    EXPECT_NEAR(m.bounds().max.x, 5.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
