#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_lod.h"

namespace engine {
namespace {

// Detail finer than the cells goes; what is coarser keeps its corners where
// they were, so the outline stays and neighbours still meet.
TEST(MeshLod, DetailFinerThanTheCellsGoesAndCoarserShapesStay) {
    const Mesh fine = meshes::plane(10, 10, 40, 40);  // 0.25 m cells
    const Mesh coarse = simplified(fine, 1.0f);
    EXPECT_LT(coarse.triangleCount(), fine.triangleCount() / 8);
    EXPECT_GT(coarse.triangleCount(), 0);
    EXPECT_NEAR(coarse.bounds().size().x, 10, 1.0f);
    EXPECT_NEAR(coarse.bounds().size().z, 10, 1.0f);
    EXPECT_EQ(coarse.normals.size(), coarse.positions.size());

    const Mesh box = meshes::box({4, 4, 4});
    const Mesh same = simplified(box, 1.0f);
    EXPECT_EQ(same.triangleCount(), box.triangleCount());
    EXPECT_EQ(same.bounds().min, box.bounds().min);
    EXPECT_EQ(same.bounds().max, box.bounds().max);
}

// Near, or small, a mesh is drawn whole; far, a coarser copy is kept and
// made again once the mesh changes.
TEST(MeshLod, FarMeshesAreDrawnCoarserUntilTheyChange) {
    MeshLods lods;
    Mesh ground = meshes::plane(100, 100, 100, 100);  // 1 m cells
    const Mesh small = meshes::box({1, 1, 1});
    constexpr float kPixel = 0.0015f;  // radians: 60 degrees over 800 pixels
    EXPECT_EQ(&lods.forDistance(ground, 100, 250, kPixel), &ground) << "near";
    EXPECT_EQ(&lods.forDistance(small, 2000, 250, kPixel), &small) << "small";
    EXPECT_EQ(&lods.forDistance(ground, 2000, 0, kPixel), &ground) << "off";

    const Mesh& far = lods.forDistance(ground, 2000, 250, kPixel);  // 1000 m on: 1.5 m cells
    ASSERT_NE(&far, &ground);
    EXPECT_LT(far.triangleCount(), ground.triangleCount());
    EXPECT_EQ(&lods.forDistance(ground, 2000, 250, kPixel), &far) << "kept";
    const int before = far.triangleCount();

    ground = meshes::plane(100, 100, 20, 20);  // assigning marks it changed
    const Mesh& again = lods.forDistance(ground, 2000, 250, kPixel);
    EXPECT_NE(again.triangleCount(), before);
}

}  // namespace
}  // namespace engine
