// Actors drawn through their puppets on the recording fake driver: the camera at +Z looks
// down -Z at the sample figure, whose six skin triangles face it.
#include "ActorFixtures.h"
#include "PuppetFixtures.h"

#include "Camera/kyFrustum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace actor_fixtures;

namespace
{
constexpr size_t SKIN_TRIANGLES = 6;

class ActorRender : public puppet_fixtures::PuppetTest
{
protected:
    ActorRender()
    {
        kyErrorLog_Reset();
        kyFrustum view;
        kyFrustum_SetFromCamera(&view, m_Camera);
        kyFrustum_TransformToWorldSpace(&view, m_Camera, &m_Frustum);
    }
    ~ActorRender() override
    {
        if (m_Actor)
            kyWorld_RemoveActor(m_World, m_Actor.get());
    }

    void Make(const actorfiles::Actor& a_File, bool a_InWorld = true)
    {
        m_Def = ReadDef(actorfiles::WriteActor(a_File));
        ASSERT_NE(m_Def, nullptr) << LastError();
        m_Actor.reset(kyActor_Create(m_Def.get()));
        ASSERT_NE(m_Actor, nullptr) << LastError();
        if (a_InWorld)
        {
            ASSERT_TRUE(kyWorld_AddActor(m_World, m_Actor.get(), KY_WORLD_ACTOR_MAIN_VIEW, 0)) << LastError();
        }
    }

    void Place(kyVec3d a_Position)
    {
        const kyXForm3d placement = Placed(a_Position);
        kyActor_SetBoneAttachment(m_Actor.get(), nullptr, &placement);
    }

    // The number of polygons the driver got from one call.
    size_t Drawn(bool a_Mirror, bool a_Expected = true)
    {
        m_Recorder.Polys.clear();
        const bool result =
            a_Mirror ? kyActor_RenderThroughFrustum(m_Actor.get(), m_Engine, m_World, m_Camera, &m_Frustum)
                     : kyActor_Render(m_Actor.get(), m_Engine, m_World, m_Camera);
        EXPECT_EQ(result, a_Expected) << LastError();
        return m_Recorder.Polys.size();
    }

    kyFrustum m_Frustum;
    Def m_Def;
    Actor m_Actor;
};
} // namespace

TEST_F(ActorRender, TheCullBoxFollowsItsBoneAndRejectsTheActorEarly)
{
    Make(actorfiles::SampleActor());
    EXPECT_EQ(Drawn(false), SKIN_TRIANGLES);

    // A box a hundred units to the side: off the screen, nothing is drawn.
    const kyExtBox aside = {{100, -1, -1}, {102, 1, 1}};
    ASSERT_TRUE(kyActor_SetCullBox(m_Actor.get(), &aside, nullptr));
    EXPECT_EQ(Drawn(false), 0u) << "culled, and a success";
    const kyExtBox off = {};
    ASSERT_TRUE(kyActor_SetCullBox(m_Actor.get(), &off, nullptr));
    EXPECT_EQ(Drawn(false), SKIN_TRIANGLES) << "switched off";

    // A box about the head goes where the head goes: with the head moved off the screen
    // the whole actor is rejected, though hips and chest are in view.
    const kyExtBox aboutTheHead = {{-1, -1, -1}, {1, 1, 1}};
    ASSERT_TRUE(kyActor_SetCullBox(m_Actor.get(), &aboutTheHead, "Head"));
    EXPECT_EQ(Drawn(false), SKIN_TRIANGLES);
    const kyXForm3d farAway = Placed({200, 1, 0});
    ASSERT_TRUE(kyActor_SetBoneAttachment(m_Actor.get(), "Head", &farAway));
    EXPECT_EQ(Drawn(false), 0u);
    ASSERT_TRUE(kyActor_SetCullBox(m_Actor.get(), &off, nullptr));
    EXPECT_EQ(Drawn(false), SKIN_TRIANGLES - 2) << "without the box: hips and chest";
    EXPECT_EQ(kyErrorLog_GetCount(), 0) << LastError();
}

TEST_F(ActorRender, MirrorViewsClipThePosedActorToTheFrustum)
{
    Make(actorfiles::SampleActor());
    EXPECT_EQ(Drawn(true), SKIN_TRIANGLES);
    Place({1000, 0, 0});
    EXPECT_EQ(Drawn(true), 0u) << "wholly outside: skipped, and a success";
    Place({0, 0, 0});
    kyActor_SetPose(m_Actor.get(), kyActor_GetMotionByName(m_Def.get(), "Nod"), 1.0f, nullptr);
    EXPECT_EQ(Drawn(true), SKIN_TRIANGLES) << "the bowed head still faces the camera";
}

TEST_F(ActorRender, DrawingNeedsAWorldAndMirrorsNeedBoneBoxes)
{
    Make(actorfiles::SampleActor(), false);
    EXPECT_EQ(Drawn(false, false), 0u);
    EXPECT_NE(LastError(), "");
    kyErrorLog_Reset();
    EXPECT_EQ(Drawn(true, false), 0u);
    EXPECT_NE(LastError(), "");
    m_Actor.reset();

    actorfiles::Actor boxless = actorfiles::SampleActor();
    for (motionfiles::BodyBone& bone : boxless.Body.Bones)
        bone.BoxMin.X = bone.BoxMax.X + 1;
    Make(boxless);
    kyErrorLog_Reset();
    EXPECT_EQ(Drawn(true, false), 0u);
    EXPECT_NE(LastError(), "") << "no box to test the frustum with";
    kyErrorLog_Reset();
    EXPECT_EQ(Drawn(false), SKIN_TRIANGLES) << "the main view needs no bone box";
}
