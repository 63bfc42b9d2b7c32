// Coronas: their checked entity values, the radius that follows the camera's distance,
// fading while seen and unseen, the point they draw, and the dynamic light that colours
// its corona.
#include "ZephEffectTest.h"

#include "ZephDebugSwitches.h"
#include "ZephEffectCorona.h"
#include "ZephLight.h"

#include <gtest/gtest.h>

namespace
{
class ZephCoronaTest : public CZephEffectTest
{
protected:
    void SetUp() override
    {
        CZephEffectTest::SetUp();
        // Glow_a is the alpha bitmap of the entity below; Coreff_a is the one a corona falls back
        // on when its own name is refused.
        WriteBitmaps({"Coreff", "Coreff_a", "Glow_a"});
    }

    // An enabled glow at (0, 64, 45), radii 1 to 10 from 10 to 100 units, no fading.
    static SZephEffectCoronaEntity Entity()
    {
        // The tests place the camera 55 units away, half way between the distances: (55 - 10) / 90
        // = 0.5, which gives a radius of 1 + 0.5 * 9 = 5.5.
        return {"Glow", "Glows", {0.0f, 64.0f, 45.0f},         1,           1.0f, 10.0f, 10.0f,
                100.0f, 0.0f,    {255.0f, 128.0f, 0.0f, 0.0f}, "Glow_a.bmp"};
    }

    CZephEffectCorona* AddCorona(const SZephEffectCoronaEntity& a_Entity)
    {
        // The corona is made from the fixture's copy, since it writes its corrections back into
        // the record it was given. A second call overwrites that record, so a test should have one
        // corona at a time.
        m_Entity = a_Entity;
        auto* corona = static_cast<CZephEffectCorona*>(CZephEffectCorona::CreateFromEntity(&m_Entity));
        m_SubLevel->AddGameObject(corona);
        return corona;
    }

    // Kept as a member so that the record lives on after AddCorona returns and can be compared
    // with what the corona uses.
    SZephEffectCoronaEntity m_Entity{};
};
} // namespace

TEST_F(ZephCoronaTest, BadEntityValuesAreReportedAndReplaced)
{
    EnterRoom();
    struct Case
    {
        float m_Values[4]; // radius min, max, distance min, max
        const char* m_Alpha;
        float m_Expected[4];
        std::vector<std::string> m_Errors;
        const char* m_AlphaAfter; // the record's alpha bitmap name afterwards
    };
    const std::string where = "CZephEffectCorona::CZephEffectCorona() : ";
    // A radius pair is refused when the minimum is zero or above the maximum, and then both values
    // are replaced, by 1 and 10, even if one of them was usable. In the distance pair only the
    // maximum is replaced: 100 and 10 become 100 and 1000. Equal values are accepted in both
    // pairs. An alpha name is refused when it is null or leads out of the bitmap folder; the
    // message quotes the name only when there is one.
    const Case cases[] = {
        {{5.0f, 3.0f, 10.0f, 100.0f},
         "Glow_a.bmp",
         {1.0f, 10.0f, 10.0f, 100.0f},
         {where + "Invalid RadiusMin/Max value"},
         "Glow_a.bmp"},
        {{0.0f, 3.0f, 10.0f, 100.0f},
         "Glow_a.bmp",
         {1.0f, 10.0f, 10.0f, 100.0f},
         {where + "Invalid RadiusMin/Max value"},
         "Glow_a.bmp"},
        {{2.0f, 3.0f, 100.0f, 10.0f},
         "Glow_a.bmp",
         {2.0f, 3.0f, 100.0f, 1000.0f},
         {where + "Invalid RadiusDistanceMin/Max value"},
         "Glow_a.bmp"},
        {{2.0f, 2.0f, 5.0f, 5.0f},
         nullptr,
         {2.0f, 2.0f, 5.0f, 5.0f},
         {where + "Invalid alphabitmapfilename"},
         "Coreff_a.bmp"},
        {{2.0f, 2.0f, 5.0f, 5.0f},
         "..\\Settings\\Glow_a.bmp",
         {2.0f, 2.0f, 5.0f, 5.0f},
         {where + "Invalid alphabitmapfilename '..\\Settings\\Glow_a.bmp'"},
         "Coreff_a.bmp"},
        {{2.0f, 2.0f, 5.0f, 5.0f}, "", {2.0f, 2.0f, 5.0f, 5.0f}, {}, ""},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh entity, so that the corrections of one case cannot hide a
        // fault in the next.
        SZephEffectCoronaEntity entity = Entity();
        entity.m_RadiusMin = c.m_Values[0];
        entity.m_RadiusMax = c.m_Values[1];
        entity.m_RadiusDistanceMin = c.m_Values[2];
        entity.m_RadiusDistanceMax = c.m_Values[3];
        entity.m_AlphaBitmap = c.m_Alpha;
        CZephEffectCorona* corona = AddCorona(entity);
        const SZephCoronaData& data = corona->GetCorona();
        EXPECT_EQ(data.m_RadiusMin, c.m_Expected[0]);
        EXPECT_EQ(data.m_RadiusMax, c.m_Expected[1]);
        EXPECT_EQ(data.m_RadiusDistanceMin, c.m_Expected[2]);
        EXPECT_EQ(data.m_RadiusDistanceMax, c.m_Expected[3]);
        // Taking the errors also empties the list, so each case sees only its own. The exact
        // comparison makes an extra report fail as much as a missing one.
        EXPECT_EQ(TakeReportedErrors(), c.m_Errors);
        EXPECT_EQ(m_Entity.m_RadiusMin, c.m_Expected[0]) << "the record holds what the corona uses";
        EXPECT_EQ(m_Entity.m_RadiusMax, c.m_Expected[1]);
        EXPECT_EQ(m_Entity.m_RadiusDistanceMin, c.m_Expected[2]);
        EXPECT_EQ(m_Entity.m_RadiusDistanceMax, c.m_Expected[3]);
        EXPECT_STREQ(m_Entity.m_AlphaBitmap, c.m_AlphaAfter);
        EXPECT_EQ(data.m_Radius, 0.0f) << "starts unseen";
        EXPECT_EQ(corona->GetFrameCallInterval(), CZephEffectCorona::FRAME_CALL_INTERVAL);
        // Removing the corona from the sub level does not delete it, so the test does. This has to
        // happen before the next case, which writes over the record the corona was made from.
        m_SubLevel->RemoveGameObject(corona);
        delete corona;
    }
}

TEST_F(ZephCoronaTest, TheTargetRadiusBlendsBetweenTheDistances)
{
    EnterRoom();
    SZephEffectCoronaEntity entity = Entity();
    entity.m_RadiusDistanceMin = 100.0f;
    entity.m_RadiusDistanceMax = 1000.0f;
    const CZephEffectCorona* corona = AddCorona(entity);
    // Half way between the distances, (550 - 100) / 900 = 0.5, the radius is half way too: 1 + 0.5
    // * 9 = 5.5. Nearer than the minimum or farther than the maximum the radius stays at its own
    // limit instead of running on. The glow grows with the distance.
    EXPECT_FLOAT_EQ(corona->GetTargetRadius(550.0f), 5.5f);
    EXPECT_FLOAT_EQ(corona->GetTargetRadius(50.0f), 1.0f);
    EXPECT_FLOAT_EQ(corona->GetTargetRadius(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(corona->GetTargetRadius(2000.0f), 10.0f);
}

TEST_F(ZephCoronaTest, ASeenGlowTakesItsTargetAndHidesBehindTheCamera)
{
    EnterRoom();
    CZephEffectCorona* corona = AddCorona(Entity());
    PlaceCamera({0.0f, 64.0f, 100.0f});
    // The room is rendered after each move of the camera and before the update, so that the update
    // judges the glow by the new view.
    RenderRoom();
    // With a fade time of 0 the length of the step does not matter: 0.1 s is enough for the whole
    // way from 0 to 5.5.
    corona->UpdateCorona(0.1f);
    EXPECT_FLOAT_EQ(corona->GetCorona().m_Radius, 5.5f) << "55 units away";

    // Turned half round, the glow lies behind the camera.
    PlaceCamera({0.0f, 64.0f, 100.0f}, {0.0f, 3.1415927f, 0.0f});
    RenderRoom();
    corona->UpdateCorona(0.1f);
    EXPECT_EQ(corona->GetCorona().m_Radius, 0.0f) << "no fading: at once";
}

TEST_F(ZephCoronaTest, AFadeTimeLimitsTheGrowthAndTheShrinkPerSecond)
{
    EnterRoom();
    SZephEffectCoronaEntity entity = Entity();
    // The fade time is the time for the largest radius, so the speed is 10 / 2 = 5 units a second.
    // It does not depend on the target, which is only 5.5 here.
    entity.m_FadeTime = 2.0f;
    CZephEffectCorona* corona = AddCorona(entity);
    PlaceCamera({0.0f, 64.0f, 100.0f});
    RenderRoom();
    corona->UpdateCorona(0.5f);
    EXPECT_FLOAT_EQ(corona->GetCorona().m_Radius, 2.5f) << "5 a second";
    // One more second would bring 2.5 + 5 = 7.5; the growth stops at the target instead of passing
    // it and swinging back.
    corona->UpdateCorona(1.0f);
    EXPECT_FLOAT_EQ(corona->GetCorona().m_Radius, 5.5f) << "limited to the target";
    PlaceCamera({0.0f, 64.0f, 100.0f}, {0.0f, 3.1415927f, 0.0f});
    RenderRoom();
    // The shrink has the same speed: 0.2 s takes off 1, from 5.5 to 4.5. The two seconds after it
    // would take off 10, and the radius stops at 0 and does not turn negative.
    corona->UpdateCorona(0.2f);
    EXPECT_FLOAT_EQ(corona->GetCorona().m_Radius, 4.5f);
    corona->UpdateCorona(2.0f);
    EXPECT_EQ(corona->GetCorona().m_Radius, 0.0f);
}

TEST_F(ZephCoronaTest, TheGlowDrawsOnePointOfAQuarterOfItsScaledRadius)
{
    EnterRoom();
    CZephEffectCorona* corona = AddCorona(Entity());
    PlaceCamera({0.0f, 64.0f, 100.0f});
    RenderRoom();
    // The radius is reached through frame calls here, not by calling UpdateCorona directly, so
    // this also covers the way the game drives a corona.
    RunFrames(*corona, 1000, 79, 20);
    EXPECT_FLOAT_EQ(corona->GetCorona().m_Radius, 5.5f) << "frame calls update a glow near the camera";
    corona->SetCoronaScale(2.0f);
    // The fourth value is given as 4 but the vertex below has an alpha of 255: only red, green and
    // blue are taken over from the colour.
    corona->SetCoronaColor({1.0f, 2.0f, 3.0f, 4.0f});
    corona->OnRender();
    const std::vector<kyUserPoly> polygons = OneFramePolygons();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].NumVerts, 1);
    EXPECT_EQ(polygons[0].Type, KY_USERPOLY_SPRITE);
    EXPECT_EQ(polygons[0].Flags, 2);
    // Scale times radius times a quarter: 2 * 5.5 * 0.25 = 2.75.
    EXPECT_FLOAT_EQ(polygons[0].Scale, 2.0f * 5.5f * 0.25f);
    const kyLVertex& vertex = polygons[0].Verts[0];
    EXPECT_EQ((std::vector<float>{vertex.X, vertex.Y, vertex.Z, vertex.R, vertex.G, vertex.B, vertex.A}),
              (std::vector<float>{0.0f, 64.0f, 45.0f, 1.0f, 2.0f, 3.0f, 255.0f}));
    RenderRoom();

    // The switch is read when the corona is drawn, so it works on one that already exists and has
    // a radius.
    SwitchOn(GET_GLOBAL_SETTING_DebugDisableCoronas());
    corona->OnRender();
    EXPECT_TRUE(OneFramePolygons().empty()) << "switched off for debugging";
}

TEST_F(ZephCoronaTest, ALightGivesItsCoronaItsColourAndABrightnessOfItsRadius)
{
    EnterRoom();
    CZephEffectCorona* corona = AddCorona(Entity());
    // The record holds a pointer to this pointer, not the text itself, so the variable has to stay
    // alive while the light may still read the name.
    const char* coronaName = "Glow";
    SZephDynamicLightEntity entity{};
    entity.m_Name = "Lamp";
    entity.m_Origin = {0.0f, 64.0f, 45.0f};
    entity.m_RadiusA = 100;
    entity.m_RadiusZ = 200;
    entity.m_ColorA = entity.m_ColorZ = {10.0f, 20.0f, 30.0f, 255.0f};
    entity.m_Active = 1;
    // Without the Z values the light keeps to radius A, yet its brightness is measured against the
    // larger of the two radii: 100 / 200 = 0.5.
    entity.m_UseZ = 0;
    entity.m_Corona = &coronaName;
    auto* light = static_cast<CZephLight*>(CZephLight::CreateFromEntity(&entity));
    m_SubLevel->AddGameObject(light);
    // The corona is not looked up when the light is created but at the light's first frame call.
    // Until then the light counts as still looking.
    EXPECT_TRUE(light->GetCoronaPending());
    light->OnFrameCall(1000, 20);
    EXPECT_FALSE(light->GetCoronaPending());
    EXPECT_EQ(light->FindCorona(), corona);
    EXPECT_EQ(corona->GetCorona().m_Vertex.R, 10.0f);
    EXPECT_EQ(corona->GetCorona().m_Vertex.B, 30.0f);
    EXPECT_FLOAT_EQ(corona->GetCorona().m_SizeFactor, 0.5f) << "100 of at most 200";

    // Disabling the light has two effects on the corona: its size factor drops to 0 and it gets
    // the same command itself.
    EXPECT_TRUE(light->OnCommand("disable", nullptr, {}));
    EXPECT_EQ(corona->GetCorona().m_SizeFactor, 0.0f);
    EXPECT_FALSE(corona->GetEnabled()) << "the command is passed on";
}

TEST_F(ZephCoronaTest, ALightWhoseCoronaIsSomethingElseReportsItAndStopsLooking)
{
    EnterRoom();
    // This is the light's own name, so the search by name succeeds but finds the light itself, an
    // object of the wrong class.
    const char* coronaName = "Lamp";
    SZephDynamicLightEntity entity{};
    entity.m_Name = "Lamp";
    entity.m_Active = 1;
    entity.m_RadiusZ = 10;
    entity.m_Corona = &coronaName;
    auto* light = static_cast<CZephLight*>(CZephLight::CreateFromEntity(&entity));
    m_SubLevel->AddGameObject(light);
    // Whatever was reported while the light was made is thrown away, so that the comparison below
    // sees only the report of FindCorona.
    TakeReportedErrors();
    EXPECT_EQ(light->FindCorona(), nullptr);
    EXPECT_EQ(TakeReportedErrors(),
              (std::vector<std::string>{"Dynamiclight '" + light->GetName() + "' finds object CZephLight '" +
                                        light->GetName() + "' in stead of a corona"}));
    // Clearing the name is what stops the search, so the error is not repeated at each look. The
    // pending flag is another matter: it is still set, as no frame call has come yet.
    EXPECT_EQ(light->GetCoronaWexName(), "");
    EXPECT_TRUE(light->GetCoronaPending());
}
