// The shows' frames in the box room (floor at y -128, ceiling at 128), seen from in front:
// a teleporter in the middle of its show with every one of its 250 sparks circling and its
// 5 orbiters drawing their beams, and a spout with its 15 particles in flight. Each
// iteration is one frame call and one render of the show (its one-frame polygons are
// taken away again). Skipped when the driver is not built.
#include "BenchGameFolder.h"
#include "BenchRoom.h"
#include "KdParticleSystem.h"
#include "KdTeleporterFX.h"
#include "TempGameFolder.h"

#include "BmpWriter.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephSubLevel.h"

#include "World/kyUserPoly.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int FRAME_MS = 20;
// The show's frames are short, so that all of its sparks circle well before its first
// orbiter dies (6.8 s).
constexpr int SHOW_FRAME_MS = 5;
constexpr int MAX_WARM_UP_FRAMES = 2000;

std::string Bitmap(uint8_t a_Grey)
{
    bmp::Image image;
    image.Width = image.Height = 8;
    image.Pixels.assign(8 * 8 * 3, a_Grey);
    const std::vector<uint8_t> bytes = bmp::Write(image);
    return std::string(bytes.begin(), bytes.end());
}

// The room with the shows' bitmaps, the camera 100 in front of the shows.
class CShowRoom
{
public:
    CShowRoom()
    {
        if (!BenchPrepareGlideFolder(m_Game))
            return;
        for (const char* name : {"blast", "fleuri", "EnergyBeam", "spark8"})
        {
            m_Game.WriteFile(std::string("Bitmaps/") + name + ".bmp", Bitmap(220));
            m_Game.WriteFile(std::string("Bitmaps/") + name + "_a.bmp", Bitmap(160));
        }
        m_SubLevel = BenchEnterRoom(m_Game, worldfiles::WriteWorld(worldfiles::BoxRoom()), false);
        if (m_SubLevel.IsNull())
            return;
        CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
        camera->SetPosition(0.0f, -60.0f, 120.0f);
        m_Ready = true;
    }
    CShowRoom(const CShowRoom&) = delete;
    CShowRoom& operator=(const CShowRoom&) = delete;

    bool IsReady() const { return m_Ready; }
    // The object in the room, measuring the camera's place; without a script name, as the
    // room has no scripts.
    void Add(CZephGO* a_Object)
    {
        m_SubLevel->AddGameObject(a_Object);
        for (int call = 0; call < 14; ++call)
            a_Object->IsNearCamera();
    }
    // One frame call and one render; the polygons are taken away again.
    void Frame(CZephGO& a_Object, int a_Step = FRAME_MS)
    {
        m_Now += a_Step;
        a_Object.OnFrameCall(m_Now, a_Step);
        a_Object.OnRender();
        kyUser_RemoveOneFramePolys(m_SubLevel->GetKyrrexWorld());
    }

private:
    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    int m_Now = 1000;
    bool m_Ready = false;
};

CShowRoom& Room()
{
    static CShowRoom* room = new CShowRoom();
    return *room;
}

// The show until every spark circles; the frames then repeat that state.
void BM_TeleporterShowFrame(benchmark::State& a_State)
{
    if (!Room().IsReady())
    {
        a_State.SkipWithError("fxraster.so is not built");
        return;
    }
    static KdTeleporterFXRecord record{{0.0f, -100.0f, 64.0f}, nullptr, nullptr, 1, 2.0f, 0, 0, {}};
    auto* teleporter = dynamic_cast<CKdTeleporterFX*>(CKdTeleporterFX::CreateFromEntity(&record));
    Room().Add(teleporter);
    teleporter->OnCommand("Show", nullptr, CWSArgs());
    for (int frame = 0;
         frame < MAX_WARM_UP_FRAMES && teleporter->CountLivingSparks() < CKdTeleporterFX::NR_SPARKS; ++frame)
        Room().Frame(*teleporter, SHOW_FRAME_MS);
    for (auto _ : a_State)
    {
        Room().Frame(*teleporter, SHOW_FRAME_MS);
        benchmark::ClobberMemory();
    }
    a_State.counters["sparks"] = teleporter->CountLivingSparks();
    a_State.counters["orbiters"] = teleporter->GetOrbiter(0).m_Alive ? CKdTeleporterFX::NR_ORBITERS : 0;
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_TeleporterShowFrame)->Unit(benchmark::kMicrosecond)->Iterations(250);

void BM_SpoutFrame(benchmark::State& a_State)
{
    if (!Room().IsReady())
    {
        a_State.SkipWithError("fxraster.so is not built");
        return;
    }
    static KdEffectSpoutRecord record{};
    record.Origin = {0.0f, -126.0f, 64.0f};
    record.Color1 = {255.0f, 220.0f, 80.0f};
    record.Color2 = {255.0f, 60.0f, 20.0f};
    record.ColorCycle = 1;
    record.MinDelay = record.MaxDelay = 0.0f;
    record.MinLife = record.MaxLife = 1000.0f;
    record.Enabled = 1;
    record.Scale = 1.0f;
    record.SizePercentageStart = 60.0f;
    record.SizePercentageEnd = 20.0f;
    record.AlphaPercentageStart = 100.0f;
    record.StartRadius = 4.0f;
    record.MinSpeed = 10.0f;
    record.MaxSpeed = 14.0f;
    record.BitmapFileName = "spark8.bmp";
    record.AlphaBitmapFileName = "spark8_a.bmp";
    record.MaxAngle = 20.0f;
    auto* spout = dynamic_cast<CKdParticleSystem*>(CZephEffectSpout::CreateFromEntity(&record));
    Room().Add(spout);
    for (int frame = 0; frame < MAX_WARM_UP_FRAMES && spout->CountAlive() < CKdParticleSystem::NR_PARTICLES;
         ++frame)
        Room().Frame(*spout);
    for (auto _ : a_State)
    {
        Room().Frame(*spout);
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations() * CKdParticleSystem::NR_PARTICLES);
}
BENCHMARK(BM_SpoutFrame)->Unit(benchmark::kMicrosecond);
} // namespace
