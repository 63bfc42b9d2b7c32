// The effect objects in the box room on an engine wrapper started once on the built Glide
// driver of the headless host: one weather frame (frame call and render call of its 120
// drops, with the collision queries of the drops placed anew) and one update of a bolt of
// 32 or 128 segments, which takes its old segments out of the world and grows anew.
// Skipped when the driver is not built.
#include "BenchGameFolder.h"
#include "BenchRoom.h"
#include "TempGameFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephCamera.h"
#include "ZephEffectBolt.h"
#include "ZephEffectCorona.h"
#include "ZephEffectPlanetoid.h"
#include "ZephEffectWeather.h"
#include "ZephEngine.h"
#include "ZephSubLevel.h"

#include "BmpWriter.h"
#include "crt/Rand.h"
#include "host/HeadlessHost.h"
#include "World/kyUserPoly.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{
std::string MODULE_Bitmap()
{
    bmp::Image image;
    image.Width = image.Height = 8;
    image.Pixels.assign(8 * 8 * 3, 200);
    const std::vector<uint8_t> bytes = bmp::Write(image);
    return {bytes.begin(), bytes.end()};
}

// The box room entered by a sub level, the camera above the lift looking along -Z.
class CEffectRoom
{
public:
    CEffectRoom()
    {
        if (!BenchPrepareGlideFolder(m_Game))
            return;
        for (const char* name : {"Raindrop1", "Raindrop2", "Raindrop3", "Raindrop4", "Raindrop5", "Lightning",
                                 "bolt", "Coreff", "PTrail"})
        {
            m_Game.WriteFile(std::string("Bitmaps/") + name + ".bmp", MODULE_Bitmap());
            m_Game.WriteFile(std::string("Bitmaps/") + name + "_a.bmp", MODULE_Bitmap());
        }
        m_SubLevel = BenchEnterRoom(m_Game, worldfiles::WriteWorld(worldfiles::BoxRoom()), false);
        if (m_SubLevel.IsNull())
            return;
        const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
        camera->SetPosition(0.0f, 0.0f, 120.0f);
        camera->UpdateXForm();
        crt::srand(1);
        m_Ready = true;
    }
    CEffectRoom(const CEffectRoom&) = delete;
    CEffectRoom& operator=(const CEffectRoom&) = delete;

    bool IsReady() const { return m_Ready; }
    const CWexRCPointer<CZephSubLevel>& SubLevel() const { return m_SubLevel; }
    // The polygons that a rendered frame would drop.
    void DropOneFramePolygons() const { kyUser_RemoveOneFramePolys(m_SubLevel->GetKyrrexWorld()); }

private:
    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    bool m_Ready = false;
};

// Started on first use and kept for the run: the engine starts once per process. The
// objects have no WexName: there is no game whose script would know them.
CEffectRoom& Room()
{
    static CEffectRoom* room = new CEffectRoom();
    return *room;
}

void BM_WeatherFrame(benchmark::State& a_State)
{
    CEffectRoom& room = Room();
    if (!room.IsReady())
    {
        a_State.SkipWithError("the Glide driver is not built");
        return;
    }
    static SZephEffectWeatherEntity entity{nullptr, nullptr, {0.0f, 120.0f, 0.0f}, 1, 1, 1, 5.0f, 10.0f};
    auto* weather = static_cast<CZephEffectWeather*>(CZephEffectWeather::CreateFromEntity(&entity));
    room.SubLevel()->AddGameObject(weather);
    int now = 1000;
    int64_t queries = 0;
    for (auto _ : a_State)
    {
        int placed = 0;
        for (const SZephRainDrop& drop : weather->GetDrops())
            placed += drop.m_Active ? 0 : 1;
        weather->OnFrameCall(now, 20);
        weather->OnRender();
        room.DropOneFramePolygons();
        queries += 2 * placed;
        now += 20;
    }
    a_State.counters["queries_per_frame"] =
        benchmark::Counter(static_cast<double>(queries) / static_cast<double>(a_State.iterations()));
    a_State.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
    room.SubLevel()->RemoveGameObject(weather);
    delete weather;
}
BENCHMARK(BM_WeatherFrame)->Unit(benchmark::kMicrosecond);

void BM_BoltUpdate(benchmark::State& a_State)
{
    CEffectRoom& room = Room();
    if (!room.IsReady())
    {
        a_State.SkipWithError("the Glide driver is not built");
        return;
    }
    static const kyVec3d end{120.0f, 0.0f, 64.0f};
    SZephEffectBoltEntity entity{nullptr, nullptr,    {-120.0f, 0.0f, 64.0f},
                                 1,       1.0f,       static_cast<int32_t>(a_State.range(0)),
                                 8,       "bolt.bmp", &end,
                                 0.0f,    0.0f,       1000.0f,
                                 0.0f,    nullptr,    nullptr};
    auto* bolt = static_cast<CZephEffectBolt*>(CZephEffectBolt::CreateFromEntity(&entity));
    room.SubLevel()->AddGameObject(bolt);
    for (auto _ : a_State)
        benchmark::DoNotOptimize(bolt->UpdateBolt(0.02f));
    a_State.counters["segments"] =
        benchmark::Counter(static_cast<double>(bolt->GetBolt().m_Segments.m_BoltCount));
    a_State.counters["updates_per_second"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
    room.SubLevel()->RemoveGameObject(bolt);
    delete bolt;
}
BENCHMARK(BM_BoltUpdate)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// One frame of a swarm of 32 planetoids with trails, after a second of flight: the swarm's
// frame call (pull, move, trail segments) and render call (the trails), and each corona's
// own frame and render call.
void BM_PlanetoidFrame(benchmark::State& a_State)
{
    CEffectRoom& room = Room();
    if (!room.IsReady())
    {
        a_State.SkipWithError("the Glide driver is not built");
        return;
    }
    static const SZephEffectCoronaEntity corona{nullptr,
                                                nullptr,
                                                {0.0f, 0.0f, 0.0f},
                                                0,
                                                2.0f,
                                                6.0f,
                                                64.0f,
                                                512.0f,
                                                0.3f,
                                                {120.0f, 200.0f, 255.0f, 0.0f},
                                                "Coreff_a.bmp"};
    static const SZephEffectPlanetoidEntity entity{
        nullptr, nullptr, {0.0f, 0.0f, 64.0f}, 1, 1, 1, &corona, 32, 16.0f, 48.0f, 40.0f, 80.0f,
        20.0f,   40.0f};
    auto* swarm = static_cast<CZephEffectPlanetoid*>(CZephEffectPlanetoid::CreateFromEntity(&entity));
    room.SubLevel()->AddGameObject(swarm);
    int now = 1000;
    const auto frame = [&]
    {
        swarm->OnFrameCall(now, 20);
        swarm->OnRender();
        for (int i = 0; i < swarm->GetPlanetoidCount(); ++i)
        {
            CZephGO* glow = swarm->GetPlanetoid(i).m_CoronaLink;
            glow->OnFrameCall(now, 20);
            glow->OnRender();
        }
        room.DropOneFramePolygons();
        now += 20;
    };
    for (int i = 0; i < 50; ++i)
        frame();
    for (auto _ : a_State)
        frame();
    int segments = 0;
    for (int i = 0; i < swarm->GetPlanetoidCount(); ++i)
        segments += swarm->GetPlanetoid(i).GetTrail().GetSegmentCount();
    a_State.counters["planetoids"] = benchmark::Counter(static_cast<double>(swarm->GetPlanetoidCount()));
    a_State.counters["trail_segments"] = benchmark::Counter(static_cast<double>(segments));
    a_State.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
    room.SubLevel()->RemoveGameObject(swarm);
    delete swarm;
}
BENCHMARK(BM_PlanetoidFrame)->Unit(benchmark::kMicrosecond);
} // namespace
