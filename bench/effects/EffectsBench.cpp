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
#include "ZephActor.h"
#include "ZephAnimatedSprite.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephCamera.h"
#include "ZephDamageCell.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephEngine.h"
#include "ZephExplosionA.h"
#include "ZephFileSystem.h"
#include "ZephGlobalSettings.h"
#include "ZephSpark.h"
#include "ZephSparkGenerator.h"
#include "ZephSpriteParticle.h"
#include "ZephSubLevel.h"
#include "ZephTestApplication.h"

#include "ActorFiles.h"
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
        m_Game.WriteFile("Actors/Figure.act", actorfiles::WriteActor(actorfiles::SampleActor()));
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
        CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
        camera->SetPosition(0.0f, 0.0f, 110.0f);
        camera->SetRotation(kyVec3d{0.0f, 0.0f, 0.0f});
        camera->UpdateXForm();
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
    // Every enabled object's frame call at a_Now, then the sub level's objects and world
    // drawn and presented at 640 x 480 when asked.
    void Frame(int a_Now, int a_Step) const
    {
        std::vector<CZephGO*> objects;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (node->m_Object->GetEnabled() && !node->m_Object->GetScheduledForDestroy())
                objects.push_back(node->m_Object);
        for (CZephGO* object : objects)
            object->OnFrameCall(a_Now, a_Step);
    }
    void Draw() const
    {
        m_SubLevel->OnRender();
        CZephEngine* engine = CZephEngine::Instance();
        engine->BeginFrame();
        engine->RenderWorld(m_SubLevel);
        engine->EndFrame();
    }
    int CountObjects() const
    {
        int count = 0;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            ++count;
        return count;
    }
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

// An electric explosion with the highest effects, from its entry into the room through the
// first 700 ms of frame calls of 20 ms, in which it releases its three spark paths and they
// spray their sparks. Counted in explosions and in objects made.
void BM_ElectricExplosionBurst(benchmark::State& a_State)
{
    RoomFixture& room = Room();
    if (!room.Ready())
    {
        a_State.SkipWithError("fxraster.so is not built or the room did not load");
        return;
    }
    GET_GLOBAL_SETTING_DisplayEffects().SetValue("3");
    crt::srand(4238);
    int64_t objects = 0;
    for (auto _ : a_State)
    {
        auto* explosion = new CZephExplosionA();
        explosion->m_Type = CZephExplosionA::TYPE_ELECTRIC;
        explosion->m_Electric = true;
        explosion->SetPosition(CZephEngine::Instance()->GetCurrentCamera()->GetPointInFront(60.0f));
        explosion->SetEnabled(true);
        room.GetSubLevel()->AddGameObject(explosion);
        for (int now = 1000; now <= 1700; now += FRAME_MS)
            room.Frame(now, now == 1000 ? 0 : FRAME_MS);
        a_State.PauseTiming();
        objects += room.CountObjects();
        room.Clear();
        a_State.ResumeTiming();
    }
    a_State.SetItemsProcessed(a_State.iterations());
    a_State.counters["objects"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ElectricExplosionBurst)->Unit(benchmark::kMillisecond);

// One frame at 640 x 480 with an electric explosion 650 ms in: its ring, fireball, paths,
// trails and sparks drawn with the room.
void BM_ElectricExplosionFrame(benchmark::State& a_State)
{
    RoomFixture& room = Room();
    if (!room.Ready())
    {
        a_State.SkipWithError("fxraster.so is not built or the room did not load");
        return;
    }
    GET_GLOBAL_SETTING_DisplayEffects().SetValue("3");
    crt::srand(4238);
    auto* explosion = new CZephExplosionA();
    explosion->m_Type = CZephExplosionA::TYPE_ELECTRIC;
    explosion->m_Electric = true;
    explosion->SetPosition(CZephEngine::Instance()->GetCurrentCamera()->GetPointInFront(60.0f));
    explosion->SetEnabled(true);
    room.GetSubLevel()->AddGameObject(explosion);
    for (int now = 1000; now <= 1650; now += FRAME_MS)
        room.Frame(now, now == 1000 ? 0 : FRAME_MS);
    for (auto _ : a_State)
        room.Draw();
    a_State.counters["objects"] = room.CountObjects();
    room.Clear();
}
BENCHMARK(BM_ElectricExplosionFrame)->Unit(benchmark::kMillisecond);

// An animated sprite that only carries the cell under test.
class CBenchStage : public CZephAnimatedSprite
{
public:
    CBenchStage() : CZephAnimatedSprite("Stage") {}

protected:
    void DoCreateAnimation() override {}
};

// One firing of a damage cell of radius 175 among the given number of actors, all within
// reach: the actors collected, each tested for sight and measured. The damage is 0, so
// that nobody is destroyed; the amounts are computed all the same.
void BM_DamageCell(benchmark::State& a_State)
{
    RoomFixture& room = Room();
    if (!room.Ready())
    {
        a_State.SkipWithError("fxraster.so is not built or the room did not load");
        return;
    }
    const int count = static_cast<int>(a_State.range(0));
    for (int i = 0; i < count; ++i)
    {
        auto* actor = new CZephActor(CZephGO::MakeNumberedName("Crate"), "Figure.act");
        actor->SetPosition({-100.0f + 20.0f * static_cast<float>(i % 10), -100.0f, 20.0f + 18.0f * (i / 10)});
        room.GetSubLevel()->AddGameObject(actor);
        actor->OnFrameCall(1000, 16);
    }
    auto* stage = new CBenchStage();
    stage->SetPosition({0.0f, -60.0f, 64.0f});
    room.GetSubLevel()->AddGameObject(stage);
    CZephDamageCell cell(0, "Stage", 0.0f);
    cell.SetRadius(175);
    cell.SetTime(0, ZEPHTIME_NONE);
    for (auto _ : a_State)
        cell.OnFrameCall(16, 16, stage);
    a_State.SetItemsProcessed(a_State.iterations() * count);
    // The actors the cell's box met.
    const CZephBoundingBox reach(room.GetSubLevel(), {{-175.0f, -175.0f, -175.0f}, {175.0f, 175.0f, 175.0f}});
    CZephBoundingBox::ActorList actors;
    reach.CollectActors(stage->GetPosition(), actors, -1);
    a_State.counters["collected"] = actors.Count();
    room.Clear();
}
BENCHMARK(BM_DamageCell)->ArgName("actors")->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);
} // namespace
