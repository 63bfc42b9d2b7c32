// Rays and moving boxes through the box room: the nearest hit over the room and the block,
// the block moved like a door, traces that start in or against solid space.
#include "CollisionFixture.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace
{
using namespace collision_test;

constexpr int32_t MODELS = KY_COLLIDE_MODELS;
// Limits a query to model 0, the room, so the block is ignored wherever it stands.
constexpr int32_t FIRST_MODEL = KY_COLLIDE_MODELS | KY_COLLIDE_FIRST_MODEL;
constexpr kyVec3d BOX_MINS = {-8, -8, -8};
constexpr kyVec3d BOX_MAXS = {8, 8, 8};

struct Expected
{
    // Index of the model in the world: 0 is the room, 1 the block.
    int Model;
    // In world space, also for a block that was moved or turned. For a box it is the position of
    // the box's origin when it stops, not the point of contact.
    kyVec3d Impact;
    // Points out of the solid, against the movement.
    kyVec3d Normal;
    // Fraction of the way from Front to Back: a wall met after 128 of 200 units gives 0.64.
    float Ratio;
};

struct TraceCase
{
    const char* Case;
    // False traces a ray and leaves Front and Back without extents.
    bool Box;
    kyXForm3d Block; // where the block stands
    kyVec3d Front, Back;
    // A solid is hit only if its contents share a bit with this mask. The room and block need bit
    // 1: 0x43 contains it, 0x42 does not.
    int32_t Mask;
    int32_t Flags;
    // Empty when the trace should reach Back without a hit.
    std::optional<Expected> Hit;
};

// Runs each row as one query against the shared world. A failed ASSERT returns from this helper,
// so the rows after it are not run.
void RunCases(kyWorld* a_World, const std::vector<TraceCase>& a_Cases)
{
    for (const TraceCase& c : a_Cases)
    {
        // Done for each row, because the block keeps the transform of the row before.
        kyWorld_SetModelXForm(a_World, kyWorld_GetModel(a_World, 1), &c.Block);
        kyCollision collision = {};
        // Null for both corners makes the query a ray.
        const bool hit =
            kyWorld_Collision(a_World, c.Box ? &BOX_MINS : nullptr, c.Box ? &BOX_MAXS : nullptr, &c.Front,
                              &c.Back, c.Mask, c.Flags, -1, nullptr, nullptr, &collision);
        ASSERT_EQ(hit, c.Hit.has_value()) << c.Case;
        if (!hit)
            continue;
        EXPECT_EQ(collision.Model, kyWorld_GetModel(a_World, c.Hit->Model)) << c.Case;
        EXPECT_EQ(collision.Actor, nullptr) << c.Case;
        EXPECT_EQ(collision.Mesh, nullptr) << c.Case;
        ExpectNear(collision.Impact, c.Hit->Impact, c.Case);
        ExpectNear(collision.PlaneNormal, c.Hit->Normal, c.Case);
        // The plane goes through the reported impact. For a box that is the stopping position, so
        // against the wall the distance is -119.9 and not -128.
        EXPECT_NEAR(collision.PlaneDist, kyVec3d_DotProduct(&c.Hit->Normal, &c.Hit->Impact), TOLERANCE)
            << c.Case;
        EXPECT_NEAR(collision.Ratio, c.Hit->Ratio, TOLERANCE) << c.Case;
    }
}

// A hit is a passage from open into solid space. A trace that starts in solid space first has to
// come out, and coming out is not reported: from X 140 the ray leaves the wall at 128 and hits the
// door at 32, after 108 of 340 units.
TEST_F(CollisionTest, RaysFindTheFirstCrossingIntoSolidSpace)
{
    const kyXForm3d home = Placement(0, {0, 0, 0});
    const kyXForm3d raised = Placement(0, {0, 0, 64});
    // About 45.25. The face the ray meets lies on Y - X = diamond, so at Y 10 the impact is at X
    // 10 - 45.25 = -35.25, and 64.75 of 100 units have been covered.
    const float diamond = 32 * std::numbers::sqrt2_v<float>; // the turned block's half diagonal
    // X and Y share of a unit normal turned by 45 degrees.
    const float r = std::numbers::sqrt2_v<float> / 2;
    // The door rows depend on height. At home the block fills Z 0 to 16 and stops a ray at height
    // 8 after 68 of 300 units; raised by 64 it fills 64 to 80, so the ray at 8 passes under it to
    // the wall and the one at 70 is stopped instead.
    RunCases(m_World,
             {
                 {"wall",
                  false,
                  home,
                  {0, 0, 64},
                  {200, 0, 64},
                  1,
                  MODELS,
                  Expected{0, {128, 0, 64}, {-1, 0, 0}, 0.64f}},
                 {"floor",
                  false,
                  home,
                  {64, 64, 64},
                  {64, 64, -36},
                  1,
                  MODELS,
                  Expected{0, {64, 64, 0}, {0, 0, 1}, 0.64f}},
                 {"ceiling",
                  false,
                  home,
                  {64, 64, 64},
                  {64, 64, 192},
                  0x43,
                  MODELS,
                  Expected{0, {64, 64, 128}, {0, 0, -1}, 0.5f}},
                 {"short of the wall", false, home, {0, 0, 64}, {127, 0, 64}, 1, MODELS, std::nullopt},
                 {"wall outside the mask", false, home, {0, 0, 64}, {200, 0, 64}, 0x42, MODELS, std::nullopt},
                 {"models not asked for",
                  false,
                  home,
                  {0, 0, 64},
                  {200, 0, 64},
                  1,
                  KY_COLLIDE_ACTORS,
                  std::nullopt},
                 {"closed door before the wall",
                  false,
                  home,
                  {-100, 0, 8},
                  {200, 0, 8},
                  1,
                  MODELS,
                  Expected{1, {-32, 0, 8}, {-1, 0, 0}, 68.0f / 300}},
                 {"closed door, static world only",
                  false,
                  home,
                  {-100, 0, 8},
                  {200, 0, 8},
                  1,
                  FIRST_MODEL,
                  Expected{0, {128, 0, 8}, {-1, 0, 0}, 0.76f}},
                 {"open door passes under",
                  false,
                  raised,
                  {-100, 0, 8},
                  {200, 0, 8},
                  1,
                  MODELS,
                  Expected{0, {128, 0, 8}, {-1, 0, 0}, 0.76f}},
                 {"raised door at its new height",
                  false,
                  raised,
                  {-100, 0, 70},
                  {200, 0, 70},
                  1,
                  MODELS,
                  Expected{1, {-32, 0, 70}, {-1, 0, 0}, 68.0f / 300}},
                 {"turned door",
                  false,
                  Placement(45, {0, 0, 0}),
                  {-100, 10, 8},
                  {0, 10, 8},
                  1,
                  MODELS,
                  Expected{1, {10 - diamond, 10, 8}, {-r, r, 0}, (110 - diamond) / 100}},
                 {"starts inside a wall, hits the door",
                  false,
                  home,
                  {140, 0, 8},
                  {-200, 0, 8},
                  1,
                  MODELS,
                  Expected{1, {32, 0, 8}, {1, 0, 0}, 108.0f / 340}},
                 {"starts inside the door, hits the wall",
                  false,
                  home,
                  {0, 0, 8},
                  {-200, 0, 8},
                  1,
                  MODELS,
                  Expected{0, {-128, 0, 8}, {1, 0, 0}, 0.64f}},
                 {"starts inside a wall, hits the far wall",
                  false,
                  home,
                  {140, 0, 64},
                  {-200, 0, 64},
                  1,
                  MODELS,
                  Expected{0, {-128, 0, 64}, {1, 0, 0}, 268.0f / 340}},
                 {"never leaves the wall", false, home, {140, 0, 64}, {150, 0, 64}, 1, MODELS, std::nullopt},
             });
}

// Planes are moved out by the box's extents and the box stops 0.1 before them, which keeps the
// next trace from starting inside solid space. For the wall that is 128 - 8 - 0.1 = 119.9, and
// above the block 16 + 8 + 0.1 = 24.1.
TEST_F(CollisionTest, BoxesStopATenthInFrontOfTheGrownPlanes)
{
    const kyXForm3d home = Placement(0, {0, 0, 0});
    // The tenth is measured along the plane's normal, not along the path: in the corner row X
    // stops at 119.9 and Y follows from the slope, 59.95. A box that starts at 119.9 or 120 and
    // moves into the wall hits at ratio 0 and is not moved back, but moving away or along the wall
    // is no hit. The slanting box passes X -40 while Y is still -50, so it misses that side and
    // stops at Y -40.1, after 0.599 of its path.
    RunCases(m_World,
             {
                 {"wall",
                  true,
                  home,
                  {0, 0, 64},
                  {200, 0, 64},
                  1,
                  MODELS,
                  Expected{0, {119.9f, 0, 64}, {-1, 0, 0}, 119.9f / 200}},
                 {"onto the block",
                  true,
                  home,
                  {0, 0, 64},
                  {0, 0, 0},
                  1,
                  MODELS,
                  Expected{1, {0, 0, 24.1f}, {0, 0, 1}, 39.9f / 64}},
                 {"into a corner, the nearer wall",
                  true,
                  home,
                  {0, 0, 64},
                  {200, 100, 64},
                  1,
                  MODELS,
                  Expected{0, {119.9f, 59.95f, 64}, {-1, 0, 0}, 119.9f / 200}},
                 {"along the floor into the block",
                  true,
                  home,
                  {-100, 0, 8.1f},
                  {0, 0, 8.1f},
                  1,
                  MODELS,
                  Expected{1, {-40.1f, 0, 8.1f}, {-1, 0, 0}, 59.9f / 100}},
                 {"along the floor, short of the block",
                  true,
                  home,
                  {-100, 0, 8.1f},
                  {-45, 0, 8.1f},
                  1,
                  MODELS,
                  std::nullopt},
                 {"slanting past one side of the block into another",
                  true,
                  home,
                  {-60, -100, 8.1f},
                  {-20, 0, 8.1f},
                  1,
                  MODELS,
                  Expected{1, {-36.04f, -40.1f, 8.1f}, {0, -1, 0}, 0.599f}},
                 {"starts a tenth from the wall",
                  true,
                  home,
                  {119.9f, 0, 64},
                  {200, 0, 64},
                  1,
                  MODELS,
                  Expected{0, {119.9f, 0, 64}, {-1, 0, 0}, 0}},
                 {"starts touching the grown wall",
                  true,
                  home,
                  {120, 0, 64},
                  {200, 0, 64},
                  1,
                  MODELS,
                  Expected{0, {120, 0, 64}, {-1, 0, 0}, 0}},
                 {"leaves the wall", true, home, {119.9f, 0, 64}, {0, 0, 64}, 1, MODELS, std::nullopt},
                 {"slides along the wall",
                  true,
                  home,
                  {119.9f, -50, 64},
                  {119.9f, 50, 64},
                  1,
                  MODELS,
                  std::nullopt},
                 {"static world only",
                  true,
                  home,
                  {0, 0, 64},
                  {0, 0, 0},
                  1,
                  FIRST_MODEL,
                  Expected{0, {0, 0, 8.1f}, {0, 0, 1}, 55.9f / 64}},
                 {"block moved aside",
                  true,
                  Placement(0, {80, 0, 0}),
                  {0, 0, 64},
                  {0, 0, 0},
                  1,
                  MODELS,
                  Expected{0, {0, 0, 8.1f}, {0, 0, 1}, 55.9f / 64}},
             });
}

// Callers have to go by the return value or Model: after a miss the other fields checked here
// still hold what was there before the query.
TEST_F(CollisionTest, AMissClearsOnlyModelAndMesh)
{
    kyCollision collision = {};
    collision.Model = Room();
    // Mesh only needs a pointer that is not null, so that clearing it can be seen; it is not
    // followed here.
    collision.Mesh = &collision;
    collision.Impact = {1, 2, 3};
    collision.Ratio = 0.5f;
    collision.PlaneDist = 7;
    // Ten units through open air in the middle of the room, so nothing can be hit.
    const kyVec3d front = {0, 0, 64}, back = {10, 0, 64};
    EXPECT_FALSE(kyWorld_Collision(m_World, nullptr, nullptr, &front, &back, 1, MODELS, 0, nullptr, nullptr,
                                   &collision));
    EXPECT_EQ(collision.Model, nullptr);
    EXPECT_EQ(collision.Mesh, nullptr);
    ExpectNear(collision.Impact, {1, 2, 3}, "impact");
    EXPECT_EQ(collision.Ratio, 0.5f);
    EXPECT_EQ(collision.PlaneDist, 7);
}

// Records the models offered and turns down the block.
struct Offers
{
    // In the order offered, with repeats kept, so a model offered twice would fail the comparison.
    std::vector<kyWorld_Model*> Models;
    // Null refuses nothing, since a model that is offered is not null.
    kyWorld_Model* Refused;

    // Static, so that it can be passed as a plain function pointer; the object it works on comes
    // back through the context.
    static bool Accept(kyWorld_Model* a_Model, kyActor* a_Actor, void* a_Context)
    {
        // The cast is valid only because the test passes an Offers as context along with this
        // callback.
        auto* offers = static_cast<Offers*>(a_Context);
        EXPECT_EQ(a_Actor, nullptr);
        offers->Models.push_back(a_Model);
        return a_Model != offers->Refused;
    }
};

// Offers come in model order, room first, and a refusal affects that one model: the other is still
// offered and can still be hit. The room is offered even when the ray ends in open air, while the
// block is left out when the path stays away from it.
TEST_F(CollisionTest, TheCallbackIsOfferedEveryModelOnThePathAndMaySkipIt)
{
    const kyVec3d front = {-100, 0, 8}, back = {200, 0, 8};
    const kyVec3d nearWall = {100, 100, 64}, farWall = {110, 110, 64};
    const struct
    {
        const char* Case;
        kyVec3d Front, Back;
        kyWorld_Model* Refused;
        std::vector<kyWorld_Model*> Offered;
        kyWorld_Model* Hit;
    } cases[] = {
        {"door refused", front, back, Block(), {Room(), Block()}, Room()},
        {"room refused", front, back, Room(), {Room(), Block()}, Block()},
        {"block off the path", nearWall, farWall, nullptr, {Room()}, nullptr},
    };
    for (const auto& c : cases)
    {
        Offers offers = {{}, c.Refused};
        kyCollision collision = {};
        // The return value is not needed: Model is null after a miss, which is what the last row
        // expects.
        kyWorld_Collision(m_World, nullptr, nullptr, &c.Front, &c.Back, 1, MODELS, 0, &Offers::Accept,
                          &offers, &collision);
        EXPECT_EQ(offers.Models, c.Offered) << c.Case;
        EXPECT_EQ(collision.Model, c.Hit) << c.Case;
    }
}

// The counts are exact totals, so they rely on the kyTrace_Reset in the fixture's constructor to
// drop what earlier tests added.
TEST_F(CollisionTest, EachQueryCountsForTheStatistics)
{
    const kyVec3d front = {0, 0, 64}, back = {200, 0, 64};
    kyCollision collision = {};
    kyContents contents = {};
    kyWorld_Collision(m_World, nullptr, nullptr, &front, &back, 1, MODELS, 0, nullptr, nullptr, &collision);
    // Only one corner is given, so this is traced and counted as a ray.
    kyWorld_Collision(m_World, &BOX_MINS, nullptr, &front, &back, 1, MODELS, 0, nullptr, nullptr, &collision);
    kyWorld_Collision(m_World, &BOX_MINS, &BOX_MAXS, &front, &back, 1, MODELS, 0, nullptr, nullptr,
                      &collision);
    kyWorld_GetContents(m_World, &front, &BOX_MINS, &BOX_MAXS, MODELS, 0, nullptr, nullptr, &contents);
    EXPECT_EQ(kyTrace_GetCounters()->RayCasts, 2); // a box needs both corners
    EXPECT_EQ(kyTrace_GetCounters()->BoxCasts, 1);
    EXPECT_EQ(kyTrace_GetCounters()->GetContents, 1);
}

// A world created without data has no models, and the queries must cope with that instead of
// reaching for model 0.
TEST_F(CollisionTest, AnEmptyWorldHasNothingToHit)
{
    // Separate from the fixture's m_World and owned by this test, which has to free it itself.
    kyWorld* empty = kyWorld_Create(nullptr);
    ASSERT_NE(empty, nullptr);
    const kyVec3d front = {0, 0, 0}, back = {5000, 0, 0};
    kyCollision collision = {};
    kyContents contents = {};
    // The mask has every bit set, so it cannot be the reason for the miss.
    EXPECT_FALSE(kyWorld_Collision(empty, nullptr, nullptr, &front, &back, -1, MODELS, 0, nullptr, nullptr,
                                   &collision));
    EXPECT_FALSE(kyWorld_Collision(empty, &BOX_MINS, &BOX_MAXS, &front, &back, -1, MODELS, 0, nullptr,
                                   nullptr, &collision));
    EXPECT_FALSE(
        kyWorld_GetContents(empty, &front, &BOX_MINS, &BOX_MAXS, MODELS, 0, nullptr, nullptr, &contents));
    kyWorld_Free(empty);
}
} // namespace
