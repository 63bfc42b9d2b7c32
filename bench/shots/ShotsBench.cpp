// 200 of the hero's shots flying in the box room (floor at y -128, walls at x +-128 and
// z 0 and 128): one flight step of each per iteration (the items are flight steps), with
// its speed, animation and hit test along the step. The shots fly level and slowly and go
// back to their start every 1000 steps, so that none reaches a wall. Skipped when the
// driver is not built.
#include "BenchGameFolder.h"
#include "BenchRoom.h"
#include "KdWeaponProjectile.h"
#include "TempGameFolder.h"

#include "BmpWriter.h"
#include "ZephSubLevel.h"

#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr int SHOTS = 200;
constexpr int STEP = 1;
constexpr int STEPS_PER_FLIGHT = 1000;

std::string Bitmap(uint8_t a_Grey)
{
    bmp::Image image;
    image.Width = image.Height = 8;
    image.Pixels.assign(8 * 8 * 3, a_Grey);
    const std::vector<uint8_t> bytes = bmp::Write(image);
    return std::string(bytes.begin(), bytes.end());
}

struct SStart
{
    kyVec3d m_Position;
    kyVec3d m_Velocity;
};

// The room with 200 shots fired from a ring of points about its centre, outwards.
class CShotRoom
{
public:
    CShotRoom()
    {
        if (!BenchPrepareGlideFolder(m_Game))
            return;
        for (int frame = 1; frame <= 4; ++frame)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "Bitmaps/Spark_%02d.bmp", frame);
            m_Game.WriteFile(name, Bitmap(220));
            std::snprintf(name, sizeof(name), "Bitmaps/Spark_a_%02d.bmp", frame);
            m_Game.WriteFile(name, Bitmap(160));
        }
        m_Game.WriteFile("Settings/ProjectileNormal.ini",
                         "[KdShot]\nGravity=0\nSpeedIncreasePerSecond=0\nInitialSpeed=25\n");
        m_SubLevel = BenchEnterRoom(m_Game, worldfiles::WriteWorld(worldfiles::BoxRoom()), false);
        if (m_SubLevel.IsNull())
            return;
        for (int i = 0; i < SHOTS; ++i)
        {
            const float angle = 6.2831853f * static_cast<float>(i) / SHOTS;
            const kyVec3d direction{std::cos(angle), 0.0f, std::sin(angle)};
            const kyVec3d position{10.0f * direction.X, -60.0f + static_cast<float>(i % 10),
                                   64.0f + 10.0f * direction.Z};
            CKdWeaponProjectile* shot = nullptr;
            CKdWeaponProjectile::Fire(m_SubLevel, CKdWeaponProjectile::TYPE_SHOT, position, direction, true,
                                      shot);
            m_Shots.push_back(shot);
            m_Starts.push_back({position, shot->m_Velocity});
        }
        m_Ready = true;
    }
    CShotRoom(const CShotRoom&) = delete;
    CShotRoom& operator=(const CShotRoom&) = delete;

    bool IsReady() const { return m_Ready; }
    // Every shot back at its start with a new life.
    void Restart()
    {
        for (size_t i = 0; i < m_Shots.size(); ++i)
        {
            m_Shots[i]->SetPosition(m_Starts[i].m_Position);
            m_Shots[i]->m_Velocity = m_Starts[i].m_Velocity;
            m_Shots[i]->SetLifeTime(CZephLifeTime(60000));
        }
    }
    // One step of every shot; the number still flying.
    int Step(int a_Now)
    {
        int flying = 0;
        for (CKdWeaponProjectile* shot : m_Shots)
        {
            shot->OnFrameCall(a_Now, STEP);
            flying += shot->GetScheduledForDestroy() ? 0 : 1;
        }
        return flying;
    }

private:
    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    std::vector<CKdWeaponProjectile*> m_Shots;
    std::vector<SStart> m_Starts;
    bool m_Ready = false;
};

void BM_FlightStepsOf200Shots(benchmark::State& a_State)
{
    static CShotRoom* room = new CShotRoom();
    if (!room->IsReady())
    {
        a_State.SkipWithError("fxraster.so is not built");
        return;
    }
    int now = 1000;
    int steps = 0;
    int flying = SHOTS;
    room->Restart();
    for (auto _ : a_State)
    {
        if (steps % STEPS_PER_FLIGHT == 0)
        {
            a_State.PauseTiming();
            room->Restart();
            a_State.ResumeTiming();
        }
        now += STEP;
        ++steps;
        flying = room->Step(now);
    }
    if (flying != SHOTS)
        a_State.SkipWithError("a shot hit something");
    a_State.SetItemsProcessed(a_State.iterations() * SHOTS);
}
BENCHMARK(BM_FlightStepsOf200Shots);
} // namespace
