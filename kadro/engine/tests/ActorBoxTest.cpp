/*
 * Tests the three boxes an actor offers: the collision box and the cull box, each tied to a bone,
 * and the pose box computed from all bone boxes. The fixture writes a sample actor file, reads it
 * back as a definition and creates an actor from it, so each test must call Make first. The tests
 * then place, scale or pose the actor and compare the boxes with values worked out by hand.
 */
#include "ActorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace actor_fixtures;

namespace
{
constexpr kyExtBox UNIT_BOX = {{-1, -1, -1}, {1, 1, 1}};

kyExtBox Moved(kyExtBox a_Box, kyVec3d a_By)
{
    kyExtBox_Translate(&a_Box, a_By.X, a_By.Y, a_By.Z);
    return a_Box;
}

// An actor of the sample figure with some bones' boxes taken away.
class ActorBoxes : public ActorTest
{
protected:
    void Make(const std::vector<int>& a_BonesWithoutBox = {})
    {
        actorfiles::Actor file = actorfiles::SampleActor();
        for (int bone : a_BonesWithoutBox)
        {
            // A minimum X of 1 above a maximum of -1 turns the box inside out, which is how a bone
            // is marked as having no box.
            file.Body.Bones[bone].BoxMin = {1, 0, 0};
            file.Body.Bones[bone].BoxMax = {-1, 1, 1};
        }
        m_Def = ReadDef(actorfiles::WriteActor(file));
        ASSERT_NE(m_Def, nullptr) << LastError();
        m_Actor.reset(kyActor_Create(m_Def.get()));
        ASSERT_NE(m_Actor, nullptr) << LastError();
    }

    kyExtBox ExtBox()
    {
        kyExtBox box;
        EXPECT_TRUE(kyActor_GetExtBox(m_Actor.get(), &box));
        return box;
    }

    kyExtBox CullBox(bool* a_Enabled)
    {
        kyExtBox box;
        EXPECT_TRUE(kyActor_GetCullBox(m_Actor.get(), &box, a_Enabled));
        return box;
    }

    // Declared before m_Actor so that it is destroyed after it: members go in reverse order, and
    // the actor was made from this definition.
    Def m_Def;
    Actor m_Actor;
};
} // namespace

TEST_F(ActorBoxes, TheCollisionBoxFollowsItsBoneWithoutTurning)
{
    Make();
    ExpectBox(ExtBox(), {}, "all zero after creation");
    ASSERT_TRUE(kyActor_SetExtBox(m_Actor.get(), &UNIT_BOX, "Head"));
    ExpectBox(ExtBox(), Moved(UNIT_BOX, {0, 2, 0}), "at the head");

    // The head rests at (0, 2, 0). A quarter turn about Z takes that to (-2, 0, 0), and the move
    // by 5 along X puts it at (3, 0, 0).
    const kyXForm3d placement = Placed({5, 0, 0}, std::numbers::pi_v<float> / 2);
    kyActor_SetBoneAttachment(m_Actor.get(), nullptr, &placement);
    ExpectBox(ExtBox(), Moved(UNIT_BOX, {3, 0, 0}), "moved with the head, not turned");

    // A bone the body lacks: the box is stored, the bone stays the head.
    const kyExtBox wide = {{-3, 0, -3}, {3, 1, 3}};
    EXPECT_FALSE(kyActor_SetExtBox(m_Actor.get(), &wide, "Tail"));
    EXPECT_NE(LastError().find("Tail"), std::string::npos);
    // This box shows that nothing turns, which the cube above cannot, as it looks the same after a
    // quarter turn. Turned, this one would span -3 to 3 in Y instead of 0 to 1.
    ExpectBox(ExtBox(), Moved(wide, {3, 0, 0}), "new box at the old bone");

    // A null bone name ties the box to the root, which sits at the placement (5, 0, 0).
    ASSERT_TRUE(kyActor_SetExtBox(m_Actor.get(), &wide, nullptr));
    ExpectBox(ExtBox(), Moved(wide, {5, 0, 0}), "at the root");
}

TEST_F(ActorBoxes, AnAllZeroCullBoxSwitchesCullingOff)
{
    Make();
    // Starts as true so that the false expected below must come from the call.
    bool enabled = true;
    ExpectBox(CullBox(&enabled), {}, "all zero after creation");
    EXPECT_FALSE(enabled);

    // Sets one of the six numbers at a time, to prove that any single one keeps culling on. Values
    // 0 to 2 put 0.5 in the minimum above a maximum of 0, and even such a box must come back
    // unchanged.
    for (int value = 0; value < 6; ++value)
    {
        float numbers[6] = {};
        numbers[value] = 0.5f;
        const kyExtBox box = {{numbers[0], numbers[1], numbers[2]}, {numbers[3], numbers[4], numbers[5]}};
        ASSERT_TRUE(kyActor_SetCullBox(m_Actor.get(), &box, "Chest"));
        ExpectBox(CullBox(&enabled), Moved(box, {0, 1, 0}), "at the chest");
        EXPECT_TRUE(enabled) << "number " << value;
    }
    const kyExtBox off = {};
    ASSERT_TRUE(kyActor_SetCullBox(m_Actor.get(), &off, nullptr));
    CullBox(&enabled);
    EXPECT_FALSE(enabled);

    // A bone the body lacks changes nothing.
    ASSERT_TRUE(kyActor_SetCullBox(m_Actor.get(), &UNIT_BOX, "Head"));
    // Unlike the collision box, the cull box is not stored when the bone is missing. Passing the
    // all-zero box makes a wrong store visible, since it would switch culling off.
    EXPECT_FALSE(kyActor_SetCullBox(m_Actor.get(), &off, "Neck"));
    EXPECT_NE(LastError().find("Neck"), std::string::npos);
    ExpectBox(CullBox(&enabled), Moved(UNIT_BOX, {0, 2, 0}), "still the head's box");
    EXPECT_TRUE(enabled);
}

TEST_F(ActorBoxes, ThePoseBoxEnclosesEveryBoneBoxAsPosed)
{
    struct Case
    {
        const char* What;
        std::vector<int> BonesWithoutBox;
        kyXForm3d Placement;
        float Scale;
        kyExtBox Expected;
    };
    const float quarter = std::numbers::pi_v<float> / 2;
    // At rest the bone boxes together span 0 to 3 in Y and half a unit to each side in X and Z.
    // The quarter turn lays that height along negative X, so from 10 it reaches down to 7. Scaling
    // by 2 doubles every number, and without the head's box the top falls from 3 to 2.
    const std::vector<Case> cases = {
        {"at rest", {}, Placed({0, 0, 0}), 1, {{-0.5f, 0, -0.5f}, {0.5f, 3, 0.5f}}},
        {"placed", {}, Placed({10, 0, 0}), 1, {{9.5f, 0, -0.5f}, {10.5f, 3, 0.5f}}},
        {"turned a quarter about Z",
         {},
         Placed({10, 0, 0}, quarter),
         1,
         {{7, -0.5f, -0.5f}, {10, 0.5f, 0.5f}}},
        {"scaled twice", {}, Placed({0, 0, 0}), 2, {{-1, 0, -1}, {1, 6, 1}}},
        {"the head without a box", {2}, Placed({0, 0, 0}), 1, {{-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}}},
    };
    for (const Case& c : cases)
    {
        Make(c.BonesWithoutBox);
        kyActor_SetScale(m_Actor.get(), c.Scale, c.Scale, c.Scale);
        kyActor_SetBoneAttachment(m_Actor.get(), nullptr, &c.Placement);
        kyExtBox box;
        ASSERT_TRUE(kyActor_GetPoseExtBox(m_Actor.get(), &box)) << c.What;
        ExpectBox(box, c.Expected, c.What);
    }

    // With all three bones' boxes taken away there is nothing to enclose, so the call must fail
    // and leave the caller's box alone.
    Make({0, 1, 2});
    kyExtBox untouched = UNIT_BOX;
    EXPECT_FALSE(kyActor_GetPoseExtBox(m_Actor.get(), &untouched)) << "no bone has a box";
    ExpectBox(untouched, UNIT_BOX, "left as it was");
}

TEST_F(ActorBoxes, ThePoseBoxFollowsTheMotion)
{
    Make();
    kyActor_SetPose(m_Actor.get(), kyActor_GetMotionByName(m_Def.get(), "Nod"), 1.0f, nullptr);
    kyExtBox box;
    ASSERT_TRUE(kyActor_GetPoseExtBox(m_Actor.get(), &box));
    // The head turns by -1 radian about X: its box's far corners rise less and reach out.
    EXPECT_NEAR(box.Max.Y, 2 + std::cos(1.0f) + 0.5f * std::sin(1.0f), TOLERANCE);
    // The head's box reaches from 0 to 1 in Y above its bone at height 2. The corner at Y 1 and Z
    // -0.5 swings to a Z of about -1.11, while the highest corner comes to about 2.96, just under
    // the 3 at rest.
    EXPECT_NEAR(box.Min.Z, -std::sin(1.0f) - 0.5f * std::cos(1.0f), TOLERANCE);
}
