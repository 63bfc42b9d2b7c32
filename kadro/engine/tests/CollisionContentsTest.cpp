// What a box touches in the box room, and where a moving block pushes a box.
#include "CollisionFixture.h"

namespace
{
using namespace collision_test;

// Corner offsets from the box's position. The centre must stay 8 units off a surface to be clear
// of it: past X 120 the box enters the wall at 128, and below Z 24 it enters the top of the block
// at home.
constexpr kyVec3d BOX_MINS = {-8, -8, -8};
constexpr kyVec3d BOX_MAXS = {8, 8, 8};

TEST_F(CollisionTest, ContentsAreThoseOfTheLeavesTheBoxReachesInto)
{
    // Touching does not count: at X 120 the box ends at 128, exactly on the wall, and nothing is
    // found; at 125 it reaches 133. The block lifted by 64 spans Z 64 to 80, so a box from 76 to
    // 92 meets it. The box beside the turned block overlaps that block's bounding box but not the
    // block: its nearest corner, (-42, 12), gives |X| + |Y| = 54, and the block ends at about
    // 45.25.
    const struct
    {
        const char* Case;
        kyXForm3d Block;
        kyVec3d Pos;
        int32_t Flags;
        int Model; // -1: nothing found
    } cases[] = {
        {"air in the middle", Placement(0, {0, 0, 0}), {0, 0, 64}, KY_COLLIDE_MODELS, -1},
        {"into the wall", Placement(0, {0, 0, 0}), {125, 0, 64}, KY_COLLIDE_MODELS, 0},
        {"touching the wall", Placement(0, {0, 0, 0}), {120, 0, 64}, KY_COLLIDE_MODELS, -1},
        {"a tenth from the wall", Placement(0, {0, 0, 0}), {119.9f, 0, 64}, KY_COLLIDE_MODELS, -1},
        {"into the block", Placement(0, {0, 0, 0}), {0, 0, 20}, KY_COLLIDE_MODELS, 1},
        {"block not asked for",
         Placement(0, {0, 0, 0}),
         {0, 0, 20},
         KY_COLLIDE_MODELS | KY_COLLIDE_FIRST_MODEL,
         -1},
        {"block lifted away", Placement(0, {0, 0, 64}), {0, 0, 20}, KY_COLLIDE_MODELS, -1},
        {"into the lifted block", Placement(0, {0, 0, 64}), {0, 0, 84}, KY_COLLIDE_MODELS, 1},
        {"into the turned block's corner", Placement(45, {0, 0, 0}), {-36, 8, 8.1f}, KY_COLLIDE_MODELS, 1},
        {"beside the turned block", Placement(45, {0, 0, 0}), {-50, 20, 8.1f}, KY_COLLIDE_MODELS, -1},
        {"models not asked for", Placement(0, {0, 0, 0}), {125, 0, 64}, KY_COLLIDE_ACTORS, -1},
    };
    for (const auto& c : cases)
    {
        PlaceBlock(c.Block);
        // Stale values go in first, so a row that finds nothing passes only if the query itself
        // resets the record.
        kyContents contents = {&contents, Room(), nullptr, 0x7777};
        const bool found = kyWorld_GetContents(m_World, &c.Pos, &BOX_MINS, &BOX_MAXS, c.Flags, -1, nullptr,
                                               nullptr, &contents);
        EXPECT_EQ(found, c.Model >= 0) << c.Case;
        EXPECT_EQ(contents.Mesh, nullptr) << c.Case;
        EXPECT_EQ(contents.Actor, nullptr) << c.Case;
        EXPECT_EQ(contents.Model, c.Model >= 0 ? kyWorld_GetModel(m_World, c.Model) : nullptr) << c.Case;
        EXPECT_EQ(contents.Contents, c.Model >= 0 ? 1 : 0) << c.Case;
    }
}

TEST_F(CollisionTest, TheCallbackMayTurnDownAModelOfAContentsQuery)
{
    struct Refuse
    {
        // The context pointer is the model to refuse; returning false makes the query pass over
        // it.
        static bool Model(kyWorld_Model* a_Model, kyActor*, void* a_Refused) { return a_Model != a_Refused; }
    };
    // The same spot finds the room in the test above, so here only the refusal can explain the
    // miss.
    const kyVec3d atWall = {125, 0, 64};
    kyContents contents = {};
    EXPECT_FALSE(kyWorld_GetContents(m_World, &atWall, &BOX_MINS, &BOX_MAXS, KY_COLLIDE_MODELS, -1,
                                     &Refuse::Model, Room(), &contents));
    // The box reaches into the floor and the block: the block is the solid model found last.
    const kyVec3d onBoth = {-30, 0, 6};
    // This box spans X -38 to -22 and Z -2 to 14, which puts it below the floor and inside the
    // block at once.
    EXPECT_TRUE(kyWorld_GetContents(m_World, &onBoth, &BOX_MINS, &BOX_MAXS, KY_COLLIDE_MODELS, -1, nullptr,
                                    nullptr, &contents));
    EXPECT_EQ(contents.Model, Block());
    // Refusing the room must not end the search: the block is still offered and reported.
    EXPECT_TRUE(kyWorld_GetContents(m_World, &onBoth, &BOX_MINS, &BOX_MAXS, KY_COLLIDE_MODELS, -1,
                                    &Refuse::Model, Room(), &contents));
    EXPECT_EQ(contents.Model, Block());
}

TEST_F(CollisionTest, AMovingBlockPushesABoxUnlessTheBoxWouldRunIntoTheRoom)
{
    const struct
    {
        const char* Case;
        kyXForm3d To;
        kyVec3d Pos;
        // Also true when the block never reaches the box and nothing has to move.
        bool Free;
        // Equals Pos unless the box was pushed. A push leaves 0.2 between the two: the lift's top
        // rises to 26, and 26 + 8 + 0.2 = 34.2.
        kyVec3d Out;
    } cases[] = {
        {"lift raises a box standing on it", Placement(0, {0, 0, 10}), {0, 0, 24.1f}, true, {0, 0, 34.2f}},
        {"door slides into a box", Placement(0, {40, 0, 0}), {60, 0, 8.1f}, true, {80.2f, 0, 8.1f}},
        {"block does not reach the box", Placement(0, {0, 0, 10}), {100, 0, 64}, true, {100, 0, 64}},
        {"box against the wall stays", Placement(0, {80, 0, 0}), {119.9f, 0, 8.1f}, false, {119.9f, 0, 8.1f}},
        {"box under the ceiling stays", Placement(0, {0, 0, 100}), {0, 0, 119.9f}, false, {0, 0, 119.9f}},
    };
    for (const auto& c : cases)
    {
        PlaceBlock(Placement(0, {0, 0, 0}));
        // No row expects this value, so the query has to write the position even when the box
        // stays where it was.
        kyVec3d out = {-1, -1, -1};
        EXPECT_EQ(kyWorld_ModelCollision(m_World, Block(), &c.To, &BOX_MINS, &BOX_MAXS, &c.Pos, &out), c.Free)
            << c.Case;
        ExpectNear(out, c.Out, c.Case);
    }
}
} // namespace
