/*
 * Draws a bounding box through Render and compares the resulting debug polygons, corner by corner,
 * with those of a direct call to the debug box function.
 */
#include "ZephEngineTest.h"

#include "WexUtils.h"
#include "ZephBoundingBox.h"

#include "World/kyUserPoly.h"

namespace
{
using ZephBoundingBoxRenderTest = zeph_engine_test::CZephEngineTest;
} // namespace

TEST_F(ZephBoundingBoxRenderTest, TheEdgesAreDrawnInTheWholeColourForTheCurrentCamera)
{
    StartEngine();
    if (IsSkipped() || HasFatalFailure())
        return;
    CZephEngine::SubLevelPointer subLevel = EnterBoxRoom();
    const kyExtBox box = {{-10, -20, -30}, {10, 20, 30}};
    const kyVec3d position = {5, 0, 64};
    CZephBoundingBox bounding(subLevel, box);

    CWexDebugPolyList expected;
    WexSetDebugPolyList(&expected);
    WexDrawDebugBoxRGB(subLevel->GetKyrrexWorld(), position, box, 10.0f, 20.0f, 255.0f);
    CWexDebugPolyList drawn;
    WexSetDebugPolyList(&drawn);
    // Fractions of the colour are cut off, not rounded: 10.9 must give the same red as 10 in the
    // expected list.
    bounding.Render(position, {10.9f, 20.5f, 255.0f, 0.0f});
    // The debug list is set by pointer to a local object, so it is unset before that object goes
    // away.
    WexSetDebugPolyList(nullptr);

    ASSERT_GT(drawn.Count(), 0);
    ASSERT_EQ(drawn.Count(), expected.Count());
    for (int i = 0; i < drawn.Count(); ++i)
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_EQ(drawn[i]->Verts[v].X, expected[i]->Verts[v].X) << i;
            EXPECT_EQ(drawn[i]->Verts[v].R, expected[i]->Verts[v].R) << i;
            EXPECT_EQ(drawn[i]->Verts[v].G, expected[i]->Verts[v].G) << i;
        }
    m_Engine->RemoveAllSubLevels();
}
