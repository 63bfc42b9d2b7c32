// The effects' hot paths. Frame steps of 10,000 sprite particles (gravity, flight, size and
// alpha) and of 10,000 sparks, without a world. A spark generator's burst (sparks, light,
// crackle, flare) and a textured trail's quads for one frame against its segment count, in
// the box room on the Glide driver library and the headless host; the framework's test
// application stands in for the game's.
#include "BenchGameFolder.h"
#include "BmpWriter.h"
#include "TempGameFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephSpark.h"
#include "ZephSparkGenerator.h"
#include "ZephSpriteParticle.h"
#include "ZephSubLevel.h"
#include "ZephTestApplication.h"

#include "crt/Rand.h"
#include "host/HeadlessHost.h"
#include "World/kyUserPoly.h"
#include "World/kyWorld.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int OBJECT_COUNT = 10000;
constexpr int FRAME_MS = 20;

std::string GreyBitmap()
{
    bmp::Image image;
    image.Width = image.Height = 8;
    image.Pixels.assign(static_cast<size_t>(3 * image.Width * image.Height), 160);
    const std::vector<uint8_t> bytes = bmp::Write(image);
    return std::string(bytes.begin(), bytes.end());
}

// The engine wrapper on the driver in 640 x 480 and the box room as a sub level, with the
// bitmaps of the flares and the trail.
class RoomFixture
{
public:
    RoomFixture()
    {
        const bool prepared = BenchPrepareGlideFolder(m_Game);
        // Entering a sub level loads every bitmap the program declares.
        const CWexFileSystem* fileSystem = CWexFileSystem::GetInstance();
        for (int i = 0; i < fileSystem->GetFileNameCount(); ++i)
            if (dynamic_cast<const CZephBitmapFileName*>(fileSystem->GetFileName(i)))
                m_Game.WriteFile(std::string("Bitmaps/") + fileSystem->GetFileName(i)->GetName(),
                                 GreyBitmap());
        for (const char* name : {"Bitmaps/fade.bmp", "Bitmaps/ririziv_trail3.bmp"})
            m_Game.WriteFile(name, GreyBitmap());
        m_Game.WriteFile("Levels/Room.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
        CWexFileSystem::GetInstance()->SetBaseFolder(".");
        host::UseFreshHeadlessHost();
        CZephEngine::SetAutoSelectDriverAllowed(false);
        CWexMainWindow* window = CWexMainWindow::CreateInstance();
        bool userAbort = true;
        if (!prepared || !window->Create(nullptr, "Kadro", 640, 480, false) ||
            !CZephEngine::Instance()->Init(nullptr, *window, userAbort))
            return;
        m_SubLevel = new CZephSubLevel("SubLevel1_1");
        m_SubLevel->SetWorldFileName(".\\Levels\\Room.bsp");
        m_SubLevel->Enter();
        m_Ready = m_SubLevel->HasKyrrexWorld();
    }
    ~RoomFixture()
    {
        if (m_SubLevel.IsNotNull())
            m_SubLevel->Exit();
        m_SubLevel = nullptr;
        CZephEngine::ResetForTests();
        ZephResetApplicationForTests();
        CWexMainWindow::ResetForTests();
    }
    RoomFixture(const RoomFixture&) = delete;
    RoomFixture& operator=(const RoomFixture&) = delete;

    bool Ready() const { return m_Ready; }
    const CWexRCPointer<CZephSubLevel>& GetSubLevel() const { return m_SubLevel; }
    kyWorld* GetWorld() const { return m_SubLevel->GetKyrrexWorld(); }
    // Takes every object out of the room and deletes it.
    void Clear() const
    {
        while (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead())
        {
            CZephGO* object = node->m_Object;
            m_SubLevel->RemoveGameObject(object);
            delete object;
        }
    }

private:
    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    bool m_Ready = false;
};

// One room for the whole program: the window class is registered once per process.
RoomFixture& Room()
{
    static RoomFixture fixture;
    return fixture;
}

void BM_SpriteParticleFrame(benchmark::State& a_State)
{
    // The room first: it makes the one main window of the run, before any object does.
    Room();
    std::vector<std::unique_ptr<CZephSpriteParticle>> particles;
    for (int i = 0; i < OBJECT_COUNT; ++i)
    {
        auto particle = std::make_unique<CZephSpriteParticle>("Particle", nullptr);
        particle->SetLifeTime(ZEPHTIME_NONE);
        particle->SetVelocity({static_cast<float>(i % 7), 10.0f, static_cast<float>(i % 11)});
        particle->m_Gravity = 0.5f;
        particle->m_SizeStartPercent = 40.0f;
        particle->m_AlphaEndPercent = 20.0f;
        particle->SetEnabled(true);
        particles.push_back(std::move(particle));
    }
    int now = 1000;
    for (auto _ : a_State)
    {
        for (const auto& particle : particles)
            particle->OnFrameCall(now, FRAME_MS);
        now += FRAME_MS;
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations() * OBJECT_COUNT);
}
BENCHMARK(BM_SpriteParticleFrame)->Unit(benchmark::kMicrosecond);

void BM_SparkFrame(benchmark::State& a_State)
{
    Room();
    std::vector<std::unique_ptr<CZephSpark>> sparks;
    for (int i = 0; i < OBJECT_COUNT; ++i)
    {
        auto spark = std::make_unique<CZephSpark>("spark");
        spark->SetBitmapFileName(nullptr);
        spark->SetHead({0.0f, 0.0f, 0.0f}, {static_cast<float>(i % 13), 40.0f, 5.0f});
        spark->SetTail({0.0f, 0.0f, 0.0f}, {static_cast<float>(i % 13), 40.0f, 5.0f});
        spark->SetTrailLength(1.92f);
        spark->SetGravity(1.0f);
        spark->SetEnabled(true);
        sparks.push_back(std::move(spark));
    }
    int now = 1000;
    for (auto _ : a_State)
    {
        for (const auto& spark : sparks)
            spark->OnFrameCall(now, FRAME_MS);
        now += FRAME_MS;
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations() * OBJECT_COUNT);
}
BENCHMARK(BM_SparkFrame)->Unit(benchmark::kMicrosecond);

// A generator made, placed and added, and its first frame call: 6 to 10 sparks, a light,
// a crackle and the flare's first render. Counted in generators and in objects made.
void BM_SparkGeneratorBurst(benchmark::State& a_State)
{
    RoomFixture& room = Room();
    if (!room.Ready())
    {
        a_State.SkipWithError("fxraster.so is not built or the room did not load");
        return;
    }
    crt::srand(4238);
    int64_t objects = 0;
    int now = 1000;
    for (auto _ : a_State)
    {
        auto* generator = new CZephSparkGenerator("SparkGenerator");
        generator->SetPosition({60.0f, 0.0f, 64.0f});
        generator->SetFlash(true);
        generator->SetEnabled(true);
        room.GetSubLevel()->AddGameObject(generator);
        generator->OnFrameCall(now, FRAME_MS);
        generator->OnRender();
        now += FRAME_MS;
        a_State.PauseTiming();
        for (const CZephGONode* node = room.GetSubLevel()->GetGameObjects().GetHead(); node;
             node = node->m_Next)
            ++objects;
        room.Clear();
        kyUser_RemoveOneFramePolys(room.GetWorld());
        a_State.ResumeTiming();
    }
    a_State.SetItemsProcessed(a_State.iterations());
    a_State.counters["objects"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SparkGeneratorBurst)->Unit(benchmark::kMicrosecond);

// One frame's quads of a trail of the given number of segments, none faded.
void BM_TrailRender(benchmark::State& a_State)
{
    RoomFixture& room = Room();
    if (!room.Ready())
    {
        a_State.SkipWithError("fxraster.so is not built or the room did not load");
        return;
    }
    const int segments = static_cast<int>(a_State.range(0));
    CZephEffectTexturedTrail trail("BenchTrail");
    trail.DoOnSubLevelChange(nullptr, room.GetSubLevel());
    trail.m_FadeTime = 0;
    trail.m_SegmentTime = 1;
    for (int i = 0; i < segments; ++i)
        trail.DoOnFrameCall(2 * i, 2, {},
                            {-100.0f + 200.0f * i / segments, static_cast<float>(i % 5), 64.0f});
    for (auto _ : a_State)
    {
        trail.DoOnRender();
        a_State.PauseTiming();
        kyUser_RemoveOneFramePolys(room.GetWorld());
        a_State.ResumeTiming();
    }
    trail.DoOnSubLevelChange(room.GetSubLevel(), nullptr);
    a_State.SetItemsProcessed(a_State.iterations() * (trail.GetSegmentCount() - 1));
}
BENCHMARK(BM_TrailRender)
    ->ArgName("segments")
    ->Arg(8)
    ->Arg(32)
    ->Arg(128)
    ->Arg(512)
    ->Unit(benchmark::kMicrosecond);
} // namespace
