// Weather: 120 drops placed in front of the camera on the first frame call, their fall
// and landing, lightning bursts of four flashes and a random pause, the streaks drawn,
// and the checked entity values.
#include "ZephEffectTest.h"

#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephEffectWeather.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class ZephWeatherTest : public CZephEffectTest
{
protected:
    void SetUp() override
    {
        CZephEffectTest::SetUp();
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
        m_Entity = a_Entity;
        auto* weather = static_cast<CZephEffectWeather*>(CZephEffectWeather::CreateFromEntity(&m_Entity));
        m_SubLevel->AddGameObject(weather);
        return weather;
    }

    // The drops of column 1 in ring 0, straight ahead of the camera.
    static std::vector<SZephRainDrop> NearAhead(const CZephEffectWeather& a_Weather)
    {
        const auto& drops = a_Weather.GetDrops();
        return {drops.begin() + (1 * 5 + 0) * 8, drops.begin() + (1 * 5 + 0) * 8 + 8};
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

TEST_F(ZephWeatherTest, DropsLandingOnLevelGroundNearbySometimesSplash)
{
    EnterRoom();
    PlaceCamera({0.0f, 0.0f, 40.0f});
    SZephEffectWeatherEntity entity = Entity();
    entity.m_Lightning = 0;
    CZephEffectWeather* weather = AddWeather(entity);
    std::vector<kyVec3d> splashes;
    for (int now = 1000; now < 4000 && splashes.empty(); now += 20)
    {
        weather->OnFrameCall(now, 20);
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (node->m_Object->GetName().starts_with("watersplash#"))
                splashes.push_back(node->m_Object->GetPosition());
    }
    ASSERT_FALSE(splashes.empty());
    EXPECT_NEAR(splashes[0].Y, 32.0f + 3.0f, 1e-3f) << "on the lift block, where the nearest drops land";
}

TEST_F(ZephWeatherTest, LightningFlashesFourTimesThenPausesFiveToTenSeconds)
{
    EnterRoom();
    PlaceCamera({0.0f, 0.0f, 40.0f});
    CZephEffectWeather* weather = AddWeather(Entity());
    std::vector<int> flashes;
    int pause = 0;
    for (int now = 1000; now < 12400; now += 20)
    {
        weather->OnFrameCall(now, 20);
        if (weather->GetFlash())
        {
            flashes.push_back(now);
            if (flashes.size() == 4)
                pause = weather->GetFlashDelay();
        }
        weather->OnRender();
        EXPECT_FALSE(weather->GetFlash()) << "the render call ends the flash";
        RenderRoom();
    }
    ASSERT_GE(flashes.size(), 5u);
    EXPECT_EQ(std::vector<int>(flashes.begin(), flashes.begin() + 4),
              (std::vector<int>{1000, 1100, 1200, 1300}));
    EXPECT_GE(pause, 5000);
    EXPECT_LE(pause, 9999);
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
    ASSERT_EQ(polygons.size(), 120u);
    const kyBitmap* lightning = bitmaps->GetOrAddBitmapFromFile("Lightning.bmp")->GetKyrrexBitmap();
    for (const kyUserPoly& polygon : polygons)
    {
        EXPECT_EQ(polygon.Bitmap, lightning);
        EXPECT_EQ(polygon.Flags, KY_USERPOLY_NO_ZWRITE);
    }
    RenderRoom();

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
    EXPECT_EQ(TakeReportedErrors(), (std::vector<std::string>{where + "Invalid Min/Max thunder delay value",
                                                              where + "Invalid Type value"}));
    EXPECT_EQ(weather->GetPauseMin(), 5.0f);
    EXPECT_EQ(weather->GetPauseMax(), 10.0f);
    for (int now = 1000; now < 2000; now += 20)
    {
        weather->OnFrameCall(now, 20);
        EXPECT_FALSE(weather->GetFlash());
    }
}
