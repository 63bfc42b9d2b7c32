// Weather: 120 drops placed in front of the camera on the first frame call, their fall
// and landing, lightning bursts of four flashes and a random pause, the streaks drawn,
// and the checked entity values.
#include "ZephEffectTest.h"

#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephDecal.h"
#include "ZephEffectWeather.h"
#include "ZephSeconds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
class ZephWeatherTest : public CZephEffectTest
{
protected:
    void SetUp() override
    {
        CZephEffectTest::SetUp();
        // The splash picture is only written here. LoadSplashPicture brings it into the bitmap
        // manager, and the test without splashes rests on that difference.
        WriteBitmaps({"Raindrop1", "Raindrop2", "Raindrop3", "Raindrop4", "Raindrop5", "Lightning", "Splash"},
                     true);
    }

    // Rain with lightning, floors searched from 120 down; pauses of 5 to 10 seconds.
    static SZephEffectWeatherEntity Entity()
    {
        return {"Rain", "Skies", {0.0f, 120.0f, 0.0f}, 1, 1, 1, 5.0f, 10.0f};
    }

    CZephEffectWeather* AddWeather(const SZephEffectWeatherEntity& a_Entity)
    {
        // The record is kept in the fixture because CreateFromEntity gets a pointer to it and
        // writes corrected values back, which the tests then read from m_Entity.
        m_Entity = a_Entity;
        auto* weather = static_cast<CZephEffectWeather*>(CZephEffectWeather::CreateFromEntity(&m_Entity));
        m_SubLevel->AddGameObject(weather);
        return weather;
    }

    // The drops of column 1 in ring 0, straight ahead of the camera.
    static std::vector<SZephRainDrop> NearAhead(const CZephEffectWeather& a_Weather)
    {
        // Drops are stored by column, then by ring, eight to a place: 3 columns of 5 rings of 8
        // make the 120. Column 1, ring 0 therefore covers the indices 40 to 47.
        const auto& drops = a_Weather.GetDrops();
        return {drops.begin() + (1 * 5 + 0) * 8, drops.begin() + (1 * 5 + 0) * 8 + 8};
    }

    // The splash picture in the bitmap manager, as the start-up loads every 3D bitmap name.
    void LoadSplashPicture() const
    {
        ASSERT_TRUE(m_Engine->GetBitmapMgr()->AddBitmapFromFileName(BITMAP_SPLASH).IsNotNull());
    }

    CZephDecal* FindSplash() const
    {
        // Gives the first splash in list order, or null when there is none. Names are compared by
        // their start because a number follows the #.
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (node->m_Object->GetName().starts_with("watersplash#"))
                return dynamic_cast<CZephDecal*>(node->m_Object);
        return nullptr;
    }

    SZephEffectWeatherEntity m_Entity{};
};
} // namespace

TEST_F(ZephWeatherTest, TheFirstFrameCallPlacesAllDropsAboveTheFloorsInFront)
{
    EnterRoom();
    // Above the lift block, whose top at Y 32 is the floor below the nearest ring.
    PlaceCamera({0.0f, 0.0f, 40.0f});
    CZephEffectWeather* weather = AddWeather(Entity());
    for (const SZephRainDrop& drop : weather->GetDrops())
        EXPECT_FALSE(drop.m_Active);
    weather->OnFrameCall(1000, 20);
    for (const SZephRainDrop& drop : weather->GetDrops())
    {
        EXPECT_TRUE(drop.m_Active);
        EXPECT_EQ(drop.m_Velocity.Y, -300.0f);
    }
    // The nearest ring lies 32 units ahead of the camera, so from Z 40 its drops stand at Z 8, and
    // they spread sideways by at most 0.3 of that distance, 9.6 units.
    for (const SZephRainDrop& drop : NearAhead(*weather))
    {
        EXPECT_NEAR(drop.m_Floor, 32.0f, 1e-3f);
        EXPECT_GE(drop.m_Position.Y, drop.m_Floor + 53.0f);
        EXPECT_LT(drop.m_Position.Y, drop.m_Floor + 96.0f);
        EXPECT_TRUE(drop.m_Splash) << "level ground";
        EXPECT_GT(drop.m_Normal.Y, 0.7f);
        EXPECT_LE(std::abs(drop.m_Position.X), 0.3f * 32.0f);
        EXPECT_NEAR(drop.m_Position.Z, 40.0f - 32.0f, 1e-3f);
    }

    // 100 ms fall 30 units; a drop whose streak top is below its floor lands.
    const std::vector<SZephRainDrop> before = NearAhead(*weather);
    weather->OnFrameCall(1100, 100);
    const std::vector<SZephRainDrop> after = NearAhead(*weather);
    for (size_t i = 0; i < before.size(); ++i)
    {
        const float fallen = before[i].m_Position.Y - 30.0f;
        if (fallen + 6.0f < before[i].m_Floor)
        {
            EXPECT_FALSE(after[i].m_Active);
            EXPECT_NEAR(after[i].m_Position.Y, before[i].m_Floor + 3.0f, 1e-3f);
        }
        else
            EXPECT_NEAR(after[i].m_Position.Y, fallen, 1e-3f);
    }
}

TEST_F(ZephWeatherTest, DropsLandingOnLevelGroundNearbySometimesSplashAsDecalsThatGrowAndFade)
{
    EnterRoom();
    PlaceCamera({0.0f, 0.0f, 40.0f});
    LoadSplashPicture();
    SZephEffectWeatherEntity entity = Entity();
    entity.m_Lightning = 0;
    AddWeather(entity);
    CZephDecal* splash = nullptr;
    // Only some landings splash, so the test waits up to 150 frames of 20 ms, three seconds. It
    // stops in the frame where the first splash shows up, because the checks below depend on
    // catching the decal at the start of its life.
    for (int frame = 0; frame < 150 && !splash; ++frame)
    {
        RunRoomFrames(20, 1);
        splash = FindSplash();
    }
    ASSERT_NE(splash, nullptr);
    // The sub level removes the decal by itself when its life ends. The name lets the loop below
    // ask whether it still exists before it uses the pointer again.
    const std::string name = splash->GetName();
    m_SubLevel->OnRender();
    EXPECT_NEAR(splash->GetPosition().Y, 32.0f + 3.0f, 1e-3f)
        << "on the lift block, where the nearest drops land";
    EXPECT_EQ(splash->GetPositioning(), CZephDecal::PLACE_AT_ORIGIN);
    EXPECT_NEAR(splash->GetNormal().Y, 1.0f, 1e-5f) << "lying on the landing normal";
    EXPECT_NEAR(splash->GetWidth(), 2.0f / 3.0f, 1e-5f) << "two thirds of (j + 1)² for the nearest ring";
    EXPECT_EQ(splash->GetHeight(), splash->GetWidth());
    ASSERT_TRUE(splash->GetBitmap().IsNotNull());
    EXPECT_EQ(splash->GetBitmap()->GetName(), "Splash.bmp");

    // From its first frame call: scale 2 to 8 and alpha 250 to 50 over 200 ms, then the
    // decal is gone.
    RunRoomFrames(20, 1);
    std::vector<float> scales;
    std::vector<float> alphas;
    for (int frame = 0; frame < 20 && m_SubLevel->FindGameObject(name) != nullptr; ++frame)
    {
        scales.push_back(splash->GetScale());
        alphas.push_back(splash->GetColour().A);
        m_SubLevel->OnRender();
        EXPECT_EQ(splash->GetVertex(0).A, splash->GetColour().A);
        EXPECT_NEAR(splash->GetVertex(0).Y, 35.0f, 1e-3f) << "flat on the ground";
        RenderRoom();
        RunRoomFrames(20, 1);
    }
    EXPECT_EQ(m_SubLevel->FindGameObject(name), nullptr) << "the splash lives 200 ms";
    // Eleven frames of 20 ms make the 200 ms; the twelfth ends the life, the next removes it.
    ASSERT_EQ(scales.size(), 12u);
    for (size_t i = 0; i < scales.size(); ++i)
    {
        // Sample i was taken i * 20 ms into the life. For i = 5, f is 0.5, which gives scale 5 and
        // alpha 150. Samples 10 and 11 both have f = 1, so the last one must hold the end values 8
        // and 50 and not run past them.
        const float f = static_cast<float>(std::min<size_t>(i, 10)) / 10.0f;
        EXPECT_NEAR(scales[i], 2.0f + 6.0f * f, 1e-4f) << i;
        EXPECT_NEAR(alphas[i], 250.0f - 200.0f * f, 1e-3f) << i;
    }
}

TEST_F(ZephWeatherTest, WithoutTheSplashPictureDropsLandWithoutSplashes)
{
    EnterRoom();
    PlaceCamera({0.0f, 0.0f, 40.0f});
    SZephEffectWeatherEntity entity = Entity();
    entity.m_Lightning = 0;
    AddWeather(entity);
    // Waits the same three seconds in the same place as the splash test above, so the unloaded
    // picture is what makes the difference.
    for (int frame = 0; frame < 150; ++frame)
    {
        RunRoomFrames(20, 1);
        ASSERT_EQ(FindSplash(), nullptr);
    }
}

TEST_F(ZephWeatherTest, LightningFlashesFourTimesThenPausesFiveToTenSeconds)
{
    EnterRoom();
    PlaceCamera({0.0f, 0.0f, 40.0f});
    CZephEffectWeather* weather = AddWeather(Entity());
    std::vector<int> flashes;
    int pause = 0;
    // The end leaves room for the longest pause: a fifth flash comes at 1340 + 9999 = 11339 at the
    // latest, well before 12400.
    for (int now = 1000; now < 12400; now += 20)
    {
        weather->OnFrameCall(now, 20);
        if (weather->GetFlash())
        {
            flashes.push_back(now);
            // The length of the coming pause is read at the fourth flash, the last of the burst,
            // to be compared with the time of the fifth.
            if (flashes.size() == 4)
                pause = weather->GetFlashDelay();
        }
        // Has to follow the frame call in each round. A flash stays set until it is rendered, so
        // without this call one flash would be counted again in later frames.
        weather->OnRender();
        EXPECT_FALSE(weather->GetFlash()) << "the render call ends the flash";
        RenderRoom();
    }
    ASSERT_GE(flashes.size(), 5u);
    EXPECT_EQ(std::vector<int>(flashes.begin(), flashes.begin() + 4),
              (std::vector<int>{1000, 1100, 1200, 1300}));
    EXPECT_GE(pause, 5000);
    EXPECT_LE(pause, 9999);
    // The pause counts from 1320, the frame after the fourth flash, and may overrun by one 20 ms
    // step. A pause of 5000 puts the fifth flash after 6320 and no later than 6340.
    EXPECT_GT(flashes[4], 1320 + pause);
    EXPECT_LE(flashes[4], 1340 + pause);
}

TEST_F(ZephWeatherTest, EveryActiveDropDrawsAStreakAndAFlashDrawsLightning)
{
    EnterRoom();
    PlaceCamera({0.0f, 0.0f, 40.0f});
    CZephEffectWeather* weather = AddWeather(Entity());
    CZephBitmapMgr* bitmaps = m_Engine->GetBitmapMgr();
    weather->OnFrameCall(1000, 20);
    ASSERT_TRUE(weather->GetFlash());
    weather->OnRender();
    std::vector<kyUserPoly> polygons = OneFramePolygons();
    // One polygon for each drop. A flash adds none of its own: it changes the picture on the
    // streaks, so the count is the same with and without it.
    ASSERT_EQ(polygons.size(), 120u);
    const kyBitmap* lightning = bitmaps->GetOrAddBitmapFromFile("Lightning.bmp")->GetKyrrexBitmap();
    for (const kyUserPoly& polygon : polygons)
    {
        EXPECT_EQ(polygon.Bitmap, lightning);
        EXPECT_EQ(polygon.Flags, KY_USERPOLY_NO_ZWRITE);
    }
    RenderRoom();

    // Time 1020 lies between the flashes at 1000 and 1100, so the streaks go back to their
    // raindrop pictures.
    weather->OnFrameCall(1020, 20);
    ASSERT_FALSE(weather->GetFlash());
    weather->OnRender();
    polygons = OneFramePolygons();
    ASSERT_EQ(polygons.size(), 120u);
    const kyBitmap* nearest = bitmaps->GetOrAddBitmapFromFile("Raindrop1.bmp")->GetKyrrexBitmap();
    // The first polygons are the drops of column 0, ring 0: streaks 6 wide and 12 tall.
    for (int i = 0; i < 8; ++i)
    {
        const kyUserPoly& polygon = polygons[i];
        EXPECT_EQ(polygon.Bitmap, nearest);
        // Vertices 0 and 3 are the top and bottom of one edge; 0 and 1 span the width. The width
        // is measured over X and Z together, so the check holds whichever way the streak is turned
        // about Y.
        EXPECT_NEAR(polygon.Verts[0].Y - polygon.Verts[3].Y, 12.0f, 1e-3f);
        const float dx = polygon.Verts[0].X - polygon.Verts[1].X;
        const float dz = polygon.Verts[0].Z - polygon.Verts[1].Z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 6.0f, 1e-3f);
    }
}

TEST_F(ZephWeatherTest, BadPausesAndTypesAreReportedAndReplacedAndNoLightningNeverFlashes)
{
    EnterRoom();
    PlaceCamera({0.0f, 0.0f, 40.0f});
    SZephEffectWeatherEntity entity = Entity();
    entity.m_PauseMin = 10.0f;
    entity.m_PauseMax = 5.0f;
    entity.m_Type = 2;
    entity.m_Lightning = 0;
    CZephEffectWeather* weather = AddWeather(entity);
    const std::string where = "CZephEffectWeather::CreateFromEntity() : ";
    // The whole list is compared, so the pause is reported before the type and nothing else may be
    // reported.
    EXPECT_EQ(TakeReportedErrors(), (std::vector<std::string>{where + "Invalid Min/Max thunder delay value",
                                                              where + "Invalid Type value"}));
    EXPECT_EQ(weather->GetPauseMin(), 5.0f);
    EXPECT_EQ(weather->GetPauseMax(), 10.0f);
    EXPECT_EQ(m_Entity.m_PauseMin, 5.0f) << "written back into the record";
    EXPECT_EQ(m_Entity.m_PauseMax, 10.0f);
    EXPECT_EQ(m_Entity.m_Type, 1);
    // With lightning on, the first call at 1000 would already flash, so one second is enough to
    // show that it stays off.
    for (int now = 1000; now < 2000; now += 20)
    {
        weather->OnFrameCall(now, 20);
        EXPECT_FALSE(weather->GetFlash());
    }
}

TEST_F(ZephWeatherTest, PausesThatAreNoTimesAreReportedAndTheBurstsPauseFiveToTenSeconds)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Covers negative, huge, infinite and NaN values at either end. NaN makes each ordering
    // comparison false, so a plain test for min above max would let it pass. 2e6 seconds are
    // 2,000,000,000 ms, which a 32-bit int can still hold, but they exceed the longest time
    // allowed.
    const struct
    {
        float m_Min;
        float m_Max;
    } cases[] = {{-1.0f, 3.0f},          {0.0f, 1e30f},         {1e20f, 1e30f}, {0.0f, 2e6f},
                 {std::nanf(""), 10.0f}, {2.0f, std::nanf("")}, {0.0f, inf},    {-inf, 1.0f}};
    EnterRoom();
    PlaceCamera({0.0f, 0.0f, 40.0f});
    for (const auto& pauses : cases)
    {
        SZephEffectWeatherEntity entity = Entity();
        entity.m_PauseMin = pauses.m_Min;
        entity.m_PauseMax = pauses.m_Max;
        CZephEffectWeather* weather = AddWeather(entity);
        // Taking the errors also empties the list, so each round sees its own single message.
        EXPECT_EQ(TakeReportedErrors(), (std::vector<std::string>{"CZephEffectWeather::CreateFromEntity() : "
                                                                  "Invalid Min/Max thunder delay value"}))
            << pauses.m_Min << " " << pauses.m_Max;
        EXPECT_EQ(m_Entity.m_PauseMin, 5.0f);
        EXPECT_EQ(m_Entity.m_PauseMax, 10.0f);
        int now = 1000;
        // Runs to the fourth flash, after which GetFlashDelay holds the pause. The time goes on
        // across the flashes, and the limit of 2000 ends the search if none comes.
        for (int flash = 0; flash < 4; ++flash)
            for (bool fired = false; !fired && now < 2000; now += 20)
            {
                weather->OnFrameCall(now, 20);
                fired = weather->GetFlash();
                weather->OnRender();
            }
        EXPECT_GE(weather->GetFlashDelay(), 5000);
        EXPECT_LE(weather->GetFlashDelay(), 9999);
        // The sub level gives the object up without deleting it, so the test does that before the
        // next case adds its own weather.
        m_SubLevel->RemoveGameObject(weather);
        delete weather;
    }
    SZephEffectWeatherEntity longest = Entity();
    // The limit itself is accepted; only times above it are refused.
    longest.m_PauseMax = static_cast<float>(ZEPH_MAX_SECONDS);
    AddWeather(longest);
    EXPECT_TRUE(TakeReportedErrors().empty()) << "the longest time is still a pause";
}
