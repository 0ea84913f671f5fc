/*
 * Checks that the cache hands out one shared layout per exact size, that a cached layout equals a
 * fresh one, and that the least recently used goes first.
 */
#include "tube/Tube_Geometry_Cache.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"

namespace neon {
namespace {

TEST(Tube_Geometry_Cache, SharesLayoutsBySizeAndKeepsTheRecentFew) {
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    auto& cache = engine.Extension<Tube_Geometry_Cache>();
    const Tube_Geometry_Key key{8, 30, 10, 0.2f, 3.0f, 0.3f};
    auto a = cache.Get(key);
    EXPECT_EQ(cache.Get(key), a);
    Tube_Geometry_Key thinner = key;
    thinner.Radius = 0.05f;
    EXPECT_NE(cache.Get(thinner), a);
    EXPECT_EQ(cache.Size(), 2u);

    // A cached layout is the same as a fresh one, normals included.
    auto fresh = Tube_Geometry_Cache::Generate(key);
    EXPECT_EQ(a->Positions, fresh->Positions);
    EXPECT_EQ(a->Normals, fresh->Normals);
    EXPECT_EQ(a->Weights, fresh->Weights);
    EXPECT_EQ(a->Bone_Vertices, fresh->Bone_Vertices);
    EXPECT_EQ(a->Normals.size(), a->Positions.size());

    // Two layouts are held already, so fourteen of these fill the cache, the fifteenth drops `key`
    // and the sixteenth the thinner one.
    for (int i = 0; i < static_cast<int>(Tube_Geometry_Cache::kCapacity); ++i) {
        Tube_Geometry_Key other = key;
        other.Bone_Count = 11 + i;
        cache.Get(other);
    }
    EXPECT_EQ(cache.Size(), Tube_Geometry_Cache::kCapacity);
    // `a` still owns the dropped layout, so the regenerated one cannot share its address by
    // chance.
    EXPECT_NE(cache.Get(key), a);  // the oldest went first
}

}  // namespace
}  // namespace neon
