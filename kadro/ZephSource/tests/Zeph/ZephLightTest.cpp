// Dynamic lights hold an engine light while they are in a sub level with a radius of at
// least one, animate between their A and Z values and answer their script commands.
#include "ZephActorWorldTest.h"

#include "WexTraceCapture.h"
#include "ZephDebugSwitches.h"
#include "ZephLight.h"

#include "World/kyLight.h"

#include <gtest/gtest.h>

namespace
{
class ZephLightTest : public CZephActorWorldTest
{
protected:
    // Joins the room enabled.
    CZephLight* AddLight(float a_Radius)
    {
        auto* light = new CZephLight(CZephGO::MakeNumberedName("Light"));
        light->SetRadius(a_Radius);
        light->SetEnabled(true);
        m_SubLevel->AddGameObject(light);
        return light;
    }
    int EngineLights() const { return kyWorld_GetNumLights(m_SubLevel->GetKyrrexWorld()); }

    // An active "DynamicLightEntity" record of radii 100 and 300, red to blue.
    static SZephDynamicLightEntity Entity()
    {
        SZephDynamicLightEntity entity{};
        entity.m_Name = "Lamp";
        entity.m_Group = "Lamps";
        entity.m_Origin = {10.0f, 20.0f, 30.0f};
        entity.m_RadiusA = 100;
        entity.m_RadiusZ = 300;
        entity.m_ColorA = {255.0f, 0.0f, 0.0f, 7.0f};
        entity.m_ColorZ = {0.0f, 0.0f, 255.0f, 7.0f};
        entity.m_Active = 1;
        entity.m_UseZ = 0;
        return entity;
    }
};
} // namespace

TEST_F(ZephLightTest, TruncatedRadiusDecidesTheEngineLight)
{
    EnterRoom();
    // The counter belongs to the class and not to this room, so the test compares with its value
    // at the start.
    const int count = CZephLight::GetNumberOfLights();
    // 0.9 is cut to 0, which is below one, so this light exists without an engine light. 1.0 is
    // the smallest radius that gets one.
    CZephLight* dim = AddLight(0.9f);
    EXPECT_FALSE(dim->HasEngineLight());
    EXPECT_EQ(EngineLights(), 0);
    CZephLight* lit = AddLight(1.0f);
    EXPECT_TRUE(lit->HasEngineLight());
    EXPECT_EQ(EngineLights(), 1);
    // Two lights are in the room, but only the one with an engine light is counted.
    EXPECT_EQ(CZephLight::GetNumberOfLights(), count + 1);
    const kyLight& slot = kyWorld_GetLights(m_SubLevel->GetKyrrexWorld())[0];
    EXPECT_FLOAT_EQ(slot.Radius, 1.0f);

    // SetRadius makes and drops the engine light at once, with no frame call between. The lights
    // swap roles here: 2.5 is cut to 2 and 0.5 to 0.
    dim->SetRadius(2.5f);
    lit->SetRadius(0.5f);
    EXPECT_TRUE(dim->HasEngineLight());
    EXPECT_FALSE(lit->HasEngineLight());
    EXPECT_EQ(EngineLights(), 1);

    // Leaving takes the engine light along; coming back makes it anew.
    m_SubLevel->RemoveGameObject(dim);
    EXPECT_EQ(EngineLights(), 0);
    EXPECT_EQ(CZephLight::GetNumberOfLights(), count);
    m_SubLevel->AddGameObject(dim);
    EXPECT_EQ(EngineLights(), 1);
}

TEST_F(ZephLightTest, SetRadiusTakesPositiveNumbersOnly)
{
    EnterRoom();
    CZephLight* light = AddLight(50.0f);
    struct Case
    {
        CWSArgs m_Arguments;
        bool m_Accepted;
        float m_Radius;
    };
    // The refused rows come first, so each must leave the starting radius of 50 untouched. A
    // number may come as an integer or a float, while text or no argument at all is refused.
    const Case cases[] = {
        {{CWSVnt(0.0)}, false, 50.0f},
        {{CWSVnt(-3.0)}, false, 50.0f},
        {{CWSVnt(0)}, false, 50.0f},
        {{CWSVnt("big")}, false, 50.0f},
        {{}, false, 50.0f},
        {{CWSVnt(80.5)}, true, 80.5f},
        {{CWSVnt(120)}, true, 120.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(light->OnCommand("setradius", nullptr, c.m_Arguments), c.m_Accepted);
        EXPECT_FLOAT_EQ(light->GetRadius(), c.m_Radius);
        // Taking the errors also clears them, which is why every refused row finds exactly one.
        const std::vector<std::string> errors = TakeReportedErrors();
        if (c.m_Accepted)
            EXPECT_TRUE(errors.empty());
        else
            EXPECT_EQ(errors.size(), 1u);
    }
    // Command names ignore case: the rows above use "setradius". The message shows the refused
    // number in exponent form.
    light->OnCommand("SetRadius", nullptr, {CWSVnt(0.0)});
    EXPECT_EQ(TakeReportedErrors(),
              std::vector<std::string>{"SetRadius( '0.000000e+00' ): invalid radius-value"});
    EXPECT_FALSE(light->OnCommand("SetRadiusTime", nullptr, {CWSVnt("soon")}));
    EXPECT_EQ(TakeReportedErrors(), std::vector<std::string>{"SetRadiusTime( soon ): invalid time-value"});
}

TEST_F(ZephLightTest, DisableSwitchesOffAndEnableRestoresTheStartRadius)
{
    EnterRoom();
    CZephLight* light = AddLight(0.0f);
    light->SetRadiusAZ(100.0f, 300.0f);
    // Enabling doesn't return to the radius from before the disable but to the start value: Z =
    // 300 with useZ, otherwise A = 100. Both runs use the same light, so the second also shows
    // that the choice is made anew at each enable.
    for (const bool useZ : {true, false})
    {
        light->SetUseZ(useZ);
        EXPECT_TRUE(light->OnCommand("disable", nullptr, {}));
        EXPECT_FALSE(light->GetEnabled());
        EXPECT_FALSE(light->HasEngineLight());
        EXPECT_TRUE(light->OnCommand("ENABLE", nullptr, {}));
        EXPECT_TRUE(light->GetEnabled());
        EXPECT_FLOAT_EQ(light->GetRadius(), useZ ? 300.0f : 100.0f);
        EXPECT_TRUE(light->HasEngineLight());
    }
    // A may not be greater than Z, so the swapped pair is reported.
    light->SetRadiusAZ(300.0f, 100.0f);
    EXPECT_EQ(TakeReportedErrors(),
              std::vector<std::string>{"CZephLight::SetRadiusAZ(): invalid A or Z radius"});
}

TEST_F(ZephLightTest, RadiusRunsAlongItsInterpolatorUntilItsLifeTimeEnds)
{
    EnterRoom();
    CZephLight* light = AddLight(100.0f);
    light->SetRadiusAZ(100.0f, 300.0f);
    light->SetRadiusAnimation("az", 2.0f, 1);
    std::vector<float> radii;
    int now = 1000;
    // A first frame with no time passed gives the animation its starting point.
    light->OnFrameCall(now, 0);
    for (int step = 0; step < 5; ++step)
    {
        now += 500;
        light->OnFrameCall(now, 500);
        radii.push_back(light->GetRadius());
    }
    // The first step still reads 100. After that each 500 ms moves the radius by 100, up to 300
    // and back down, so one round trip takes 2000 ms.
    EXPECT_EQ(radii, (std::vector<float>{100.0f, 200.0f, 300.0f, 200.0f, 100.0f}));

    light->SetRadiusLifeTime(1000);
    light->SetLifeTime(3000);
    // Both spans count from this frame. At +1500 the radius span of 1000 is over and the radius
    // drops to 0, but the light stays. At +3500 the light's own span of 3000 is over too, and it
    // is scheduled for destruction.
    light->OnFrameCall(now, 0);
    light->OnFrameCall(now + 1500, 16);
    EXPECT_FLOAT_EQ(light->GetRadius(), 0.0f);
    EXPECT_FALSE(light->GetScheduledForDestroy());
    light->OnFrameCall(now + 3500, 16);
    EXPECT_TRUE(light->GetScheduledForDestroy());
}

TEST_F(ZephLightTest, EntityMakesTheLightOfItsFields)
{
    EnterRoom();
    SZephDynamicLightEntity entity = Entity();
    auto* light = static_cast<CZephLight*>(CZephLight::CreateFromEntity(&entity));
    m_SubLevel->AddGameObject(light);
    EXPECT_EQ(light->GetWexName(), "Lamp");
    EXPECT_EQ(light->GetGroupName(), "Lamps");
    EXPECT_TRUE(light->GetEnabled());
    EXPECT_FLOAT_EQ(light->GetRadius(), 100.0f);
    EXPECT_FLOAT_EQ(light->GetColor().R, 255.0f);
    // Alpha isn't taken from the entity, which holds 7.
    EXPECT_FLOAT_EQ(light->GetColor().A, 255.0f);
    EXPECT_FLOAT_EQ(light->GetPosition().Y, 20.0f);
    EXPECT_TRUE(light->HasEngineLight());

    entity.m_Active = 0;
    entity.m_UseZ = 1;
    // Without a name the light gets a generated one that starts with "DynamicLight", and a corona
    // can't be tied to it, which is reported while the light is being made.
    entity.m_Name = nullptr;
    const char* nameless[] = {""};
    entity.m_Corona = nameless;
    auto* off = static_cast<CZephLight*>(CZephLight::CreateFromEntity(&entity));
    EXPECT_EQ(TakeReportedErrors(),
              std::vector<std::string>{"Dynamiclight '' cannot update Corona without WexName"});
    m_SubLevel->AddGameObject(off);
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(off->GetName().rfind("DynamicLight", 0), 0u);
    EXPECT_FALSE(off->GetEnabled());
    EXPECT_FALSE(off->HasEngineLight());
    // The entity was inactive with m_UseZ set, so the first enable starts from the Z radius of
    // 300.
    off->OnCommand("enable", nullptr, {});
    EXPECT_FLOAT_EQ(off->GetRadius(), 300.0f);
    EXPECT_TRUE(off->HasEngineLight());
}

TEST_F(ZephLightTest, DebugLightTracesTheCommandsWithTheWexName)
{
    EnterRoom();
    SwitchOn(GET_GLOBAL_SETTING_DebugLight());
    auto* light = new CZephLight(CZephGO::MakeNumberedName("Light"));
    light->SetWexName("Hall");
    m_SubLevel->AddGameObject(light);
    // Capturing starts after the light has joined, so the text holds only what the commands trace.
    CWexTraceCapture trace;
    light->OnCommand("SetRadius", nullptr, {CWSVnt(5.0)});
    light->OnCommand("SetRadiusTime", nullptr, {CWSVnt(2)});
    light->OnCommand("disable", nullptr, {});
    light->OnCommand("enable", nullptr, {});
    // Each line is searched on its own, so their order isn't checked. Enable and disable trace as
    // "Activate" and "DeActivate".
    for (const char* line : {"SetRadius() for light Hall", "SetRadiusTime() for light Hall",
                             "DeActivate light Hall", "Activate light Hall"})
        EXPECT_NE(trace.Text().find(line), std::string::npos) << line;
}
