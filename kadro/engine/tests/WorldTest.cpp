// The empty world: its lifetime, bitmaps, dynamic-light slots and render module state.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"
#include "World/kyLight.h"
#include "World/kySurface.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"
#include "World/kyWorldRender.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Starts each test from a clean error log and clean render counters, which belong to no single
// world and would carry over, and checks after each test that no bitmap is left alive.
class WorldTest : public ::testing::Test
{
protected:
    WorldTest()
    {
        kyErrorLog_Reset();
        kyWorld_ResetRenderCounters();
    }
    ~WorldTest() override
    {
        // Turns simulated memory failure off, so that a test that stops early cannot pass it on to
        // the next.
        kyRam_FailAfter(-1);
        EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
    }
};

// Even without a file the world has a tree of one leaf and one model, while its lists of bitmaps,
// lights, surfaces and actors are empty.
TEST_F(WorldTest, AWorldWithoutAFileIsEmpty)
{
    kyWorld* world = kyWorld_Create(nullptr);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->RefCount, 1);
    EXPECT_EQ(world->CurrentLeaf, -1);
    EXPECT_EQ(world->RenderFrame, 0);
    EXPECT_TRUE(kyWorld_GetBitmapsChanged(world));
    EXPECT_EQ(kyBitmapList_GetCount(kyWorld_GetBitmapList(world)), 0);
    EXPECT_EQ(kyWorld_GetNumLights(world), 0);
    // Starts at -1 so that the 0 below proves the call wrote the count, although it returned null.
    int surfaces = -1;
    EXPECT_EQ(kyWorld_GetSurfaces(world, &surfaces), nullptr);
    EXPECT_EQ(surfaces, 0);
    ASSERT_NE(world->BSP, nullptr);
    EXPECT_EQ(world->BSP->NumLeaves, 1);
    EXPECT_EQ(world->BSP->NumModels, 1);
    EXPECT_EQ(kyWorld_GetEntitySet(world, nullptr), nullptr) << "no entities";
    const kyWorld_Model* model = kyWorld_GetModel(world, 0);
    EXPECT_EQ(model->FileModel, nullptr) << "the model's root is a leaf: it keeps its reset state";
    EXPECT_EQ(model->VisFrame, -1);
    EXPECT_EQ(world->NumActors, 0);
    kyWorld_Free(world);
}

// Allows one more allocation on each pass until creation succeeds, so every allocation in it fails
// once. If it needed two, passes 0 and 1 would fail, pass 2 would succeed, and the counter would
// end at 3.
TEST_F(WorldTest, CreationWithoutMemoryAtAnyStepLeavesNothingBehind)
{
    kyWorld* world = nullptr;
    int successes = 0;
    for (; !world; ++successes)
    {
        // Stops the loop if creation fails for another reason and would never succeed.
        ASSERT_LT(successes, 50);
        kyRam_FailAfter(successes);
        world = kyWorld_Create(nullptr);
        kyRam_FailAfter(-1);
    }
    EXPECT_GT(successes, 2);
    kyWorld_Free(world);
}

TEST_F(WorldTest, AnExtraReferenceSurvivesOneFree)
{
    kyWorld* world = kyWorld_Create(nullptr);
    EXPECT_TRUE(kyWorld_CreateRef(world));
    kyWorld_Free(world);
    // Reading the world after a free is valid only because the extra reference still holds it.
    EXPECT_EQ(world->RefCount, 1);
    kyWorld_Free(world); // the last reference: the sanitizer sees any leak
    kyWorld_Free(nullptr);
}

// The mark follows membership, not use counts: it is set when uses go from 0 to 1 and from 1 to 0,
// but not between 1 and 2. Removing a bitmap that is not in the list succeeds and changes nothing.
TEST_F(WorldTest, BitmapsEnteringOrLeavingTheListMarkTheWorldChanged)
{
    kyWorld* world = kyWorld_Create(nullptr);
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(16, 16, 1, KY_PIXELFORMAT_16BIT_565_RGB);
    struct Step
    {
        bool (*Change)(kyWorld*, kyBitmap*);
        bool Marked;
        int Uses;
    };
    for (const Step& step : {Step{kyWorld_AddBitmap, true, 1}, Step{kyWorld_AddBitmap, false, 2},
                             Step{kyWorld_RemoveBitmap, false, 1}, Step{kyWorld_RemoveBitmap, true, 0},
                             Step{kyWorld_RemoveBitmap, false, 0}})
    {
        // Cleared before each step, because a new world starts out marked and an earlier step's
        // mark would hide a missing one.
        kyWorld_SetBitmapsChanged(world, false);
        EXPECT_TRUE(step.Change(world, bitmap));
        EXPECT_EQ(kyWorld_GetBitmapsChanged(world), step.Marked);
        EXPECT_EQ(kyBitmapList_GetUses(kyWorld_GetBitmapList(world), bitmap), step.Uses);
    }
    kyBitmap_Destroy(&bitmap);
    kyWorld_Free(world);
}

TEST_F(WorldTest, ThirtyTwoDynamicLightsAndFreedSlotsAreReused)
{
    kyWorld* world = kyWorld_Create(nullptr);
    std::vector<kyLight*> lights;
    for (int i = 0; i < KY_LIGHT_MAX_DYNAMIC; ++i)
    {
        lights.push_back(kyWorld_AddLight(world));
        ASSERT_NE(lights.back(), nullptr);
        EXPECT_TRUE(lights.back()->Active);
    }
    // The 33rd light is refused with null and one logged error.
    EXPECT_EQ(kyWorld_AddLight(world), nullptr);
    EXPECT_EQ(kyErrorLog_GetCount(), 1);

    lights[7]->Radius = 99.0f;
    kyWorld_RemoveLight(world, lights[7]);
    // Removing the same light twice must lower the count once, to 31 and not 30.
    kyWorld_RemoveLight(world, lights[7]);
    EXPECT_EQ(kyWorld_GetNumLights(world), KY_LIGHT_MAX_DYNAMIC - 1) << "an inactive slot is left alone";
    kyLight* again = kyWorld_AddLight(world);
    // The other 31 slots are taken, so the freed one is the only one that can be handed out.
    EXPECT_EQ(again, lights[7]);
    EXPECT_EQ(again->Radius, 0.0f) << "a taken slot starts zeroed";
    EXPECT_EQ(kyWorld_GetNumLights(world), KY_LIGHT_MAX_DYNAMIC);
    kyWorld_Free(world);
}

TEST_F(WorldTest, FacesWithoutLightDataGetZeroTexelsAndNoChange)
{
    // The second light pointer starts as an arbitrary non-null address, so finding it null below
    // shows that the call cleared it.
    kyDriver_LInfo lightmap = {18, 18, 0, 0, {nullptr, reinterpret_cast<uint8_t*>(&lightmap)}, 0, nullptr};
    kyDriver_Bool dynamic = true;
    kyLight_SetupLightmap(&lightmap, &dynamic);
    EXPECT_FALSE(dynamic);
    ASSERT_NE(lightmap.RGBLight[0], nullptr);
    EXPECT_EQ(lightmap.RGBLight[1], nullptr);
    // Three bytes a texel: 18 * 18 * 3 = 972 zero bytes must be readable.
    for (int i = 0; i < 18 * 18 * 3; ++i)
        ASSERT_EQ(lightmap.RGBLight[0][i], 0) << i;
    // The caller may pass null when it has no use for the dynamic flag.
    kyLight_SetupLightmap(&lightmap, nullptr);
}

// Global because the callback is a plain function pointer: a lambda converts to one only if it
// captures nothing.
int g_MirrorCalls = 0;

TEST_F(WorldTest, TheMirrorCallbackIsCalledOnlyWhileSet)
{
    g_MirrorCalls = 0;
    kyWorld_CallMirrorCallback();
    kyWorld_SetMirrorCallback([] { ++g_MirrorCalls; });
    kyWorld_CallMirrorCallback();
    kyWorld_CallMirrorCallback();
    EXPECT_EQ(kyWorld_GetRenderCounters()->MirrorCallback != nullptr, true);
    // The callback is not tied to a world, so it is cleared here as well as tested. Of the four
    // calls, only the two made while it was set count.
    kyWorld_SetMirrorCallback(nullptr);
    kyWorld_CallMirrorCallback();
    EXPECT_EQ(g_MirrorCalls, 2);
}
} // namespace
