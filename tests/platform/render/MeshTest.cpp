/*
 * Checks the built-in meshes and the rules Mesh keeps when it is edited. Shapes are tested for
 * size, one normal per vertex and outward winding; edits are tested for refusal of bad triangle
 * lists and for a changing version number.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

using namespace stin;

TEST(Mesh, built_in_shapes_face_outward_and_have_their_documented_size) {
    struct Case {
        const char* name;
        Vector3 size;
    };
    const Case cases[] = {{"Box", {1, 1, 1}},      {"Sphere", {1, 1, 1}}, {"Capsule", {1, 2, 1}},
                          {"Cylinder", {1, 2, 1}}, {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}}};
    for (const Case& c : cases) {
        auto m = Mesh::builtin(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_TRUE(m->bounds().size() == c.size) << c.name;
        ASSERT_EQ(m->normals().size(), m->vertices().size()) << c.name;
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        ASSERT_FALSE(t.empty()) << c.name;
        // Three indices make one triangle. Its winding must agree with the sum of its corner
        // normals, or the face would look inward.
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // Clockwise front faces: cross(b - a, c - a) points the way the face looks.
            Vector3 face = Vector3::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle with practically no area has no direction to compare.
            if (face.sqrMagnitude() < 1e-12f) continue;
            Vector3 normal = m->normals()[t[i]] + m->normals()[t[i + 1]] + m->normals()[t[i + 2]];
            ASSERT_GT(Vector3::dot(face, normal), 0.0f) << c.name << " triangle " << i / 3;
        }
    }
    EXPECT_EQ(Mesh::builtin("Teapot"), nullptr);
}

// Three vertices allow indices 0 to 2, so 3 is refused, and so is a list whose length is not a
// multiple of three. Both refusals log an error.
TEST(Mesh, triangles_past_the_vertices_are_refused) {
    Log::Capture log;
    Mesh m("ribbon");
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(m.setTriangles({0, 1, 2}));
    EXPECT_FALSE(m.setTriangles({0, 1, 3}));
    EXPECT_FALSE(m.setTriangles({0, 1}));
    EXPECT_EQ(m.triangles().size(), 3u) << "a refused list leaves the last good one";
    EXPECT_EQ(log.count(Log::Level::Error), 2);
    const auto before = m.version();
    m.setColors({Color::red(), Color::red(), Color::red()});
    EXPECT_NE(m.version(), before) << "edits are seen by the GPU copy";
    m.recalculateNormals();
    // The winding rule gives cross((1, 0, 0), (0, 1, 0)) = (0, 0, 1).
    EXPECT_TRUE(m.normals()[0] == Vector3(0, 0, 1));
}
