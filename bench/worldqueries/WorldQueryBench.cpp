// World queries of the framework in the box room (walls at -128 and 128 on X and Y, floor
// at Z 0, ceiling at 128, the lift block on the floor about the origin): a ray and a box
// across the room into the far wall, and the actors collected around a point where 1, 5
// or 20 actors stand close together.
#include "TempGameFolder.h"
#include "ZephBoundingBox.h"
#include "ZephCollision.h"
#include "ZephSampleActorDef.h"
#include "ZephSubLevel.h"

#include "Actor/kyActor.h"
#include "World/kyWorld.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr kyExtBox ACTOR_BOX = {{-8, -8, -8}, {8, 8, 8}};
constexpr int ACTOR_USER_FLAGS = 0x9;
// Stand-ins for the framework actors; never dereferenced.
std::array<char, 32> MODULE_ActorTokens;

// A game folder with the box room entered by a sub level and a_ActorCount actors on a
// ring of radius 10 about (60, 60, 64).
class BoxRoomFixture
{
public:
    explicit BoxRoomFixture(int a_ActorCount)
        : m_SubLevel(new CZephSubLevel("Room")), m_Def(ZephCreateSampleActorDef())
    {
        m_Game.WriteFile("Levels/Room.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
        m_SubLevel->SetWorldFileName(".\\Levels\\Room.bsp");
        m_SubLevel->CreateWorldFromFile();
        for (int index = 0; index < a_ActorCount; ++index)
            AddActor(index, a_ActorCount);
    }
    ~BoxRoomFixture()
    {
        for (kyActor* actor : m_Actors)
        {
            kyWorld_RemoveActor(m_SubLevel->GetKyrrexWorld(), actor);
            kyActor_Destroy(&actor);
        }
        m_SubLevel->Exit();
        if (m_Def)
            kyActor_DefDestroy(&m_Def);
    }
    BoxRoomFixture(const BoxRoomFixture&) = delete;
    BoxRoomFixture& operator=(const BoxRoomFixture&) = delete;

    const CWexRCPointer<CZephSubLevel>& SubLevel() const { return m_SubLevel; }
    int ActorCount() const { return static_cast<int>(m_Actors.size()); }

private:
    void AddActor(int a_Index, int a_Count)
    {
        kyActor* actor = kyActor_Create(m_Def);
        if (!actor)
            return;
        m_Actors.push_back(actor);
        const float angle = 6.2831853f * static_cast<float>(a_Index) / static_cast<float>(a_Count);
        kyXForm3d placement;
        kyXForm3d_SetIdentity(&placement);
        placement.Translation = {60.0f + 10.0f * std::cos(angle), 60.0f + 10.0f * std::sin(angle), 64.0f};
        kyActor_SetBoneAttachment(actor, nullptr, &placement);
        kyActor_SetUserData(actor, &MODULE_ActorTokens.at(static_cast<size_t>(a_Index)));
        kyWorld_AddActor(m_SubLevel->GetKyrrexWorld(), actor,
                         KY_WORLD_ACTOR_MAIN_VIEW | KY_WORLD_ACTOR_COLLIDES, ACTOR_USER_FLAGS);
        kyActor_SetExtBox(actor, &ACTOR_BOX, nullptr);
    }

    testing_support::TempGameFolder m_Game;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    kyActor_Def* m_Def;
    std::vector<kyActor*> m_Actors;
};

// Across the room at Y -100, into the wall at X 128.
void RunAcrossTheRoom(benchmark::State& a_State, const kyVec3d& a_BoxMin, const kyVec3d& a_BoxMax)
{
    BoxRoomFixture room(0);
    CZephCollision query(room.SubLevel());
    query.m_CollideActors = true;
    query.m_BoxMin = a_BoxMin;
    query.m_BoxMax = a_BoxMax;
    const kyVec3d from = {-100.0f, -100.0f, 64.0f};
    const kyVec3d to = {200.0f, -100.0f, 64.0f};
    for (auto _ : a_State)
        benchmark::DoNotOptimize(query.Test(from, to));
    a_State.SetItemsProcessed(a_State.iterations());
}

void BM_CollisionRay(benchmark::State& a_State)
{
    RunAcrossTheRoom(a_State, {0, 0, 0}, {0, 0, 0});
}
BENCHMARK(BM_CollisionRay);

void BM_CollisionBox(benchmark::State& a_State)
{
    RunAcrossTheRoom(a_State, {-8, -8, -8}, {8, 8, 8});
}
BENCHMARK(BM_CollisionBox);

void BM_CollectActors(benchmark::State& a_State)
{
    BoxRoomFixture room(static_cast<int>(a_State.range(0)));
    CZephBoundingBox box(room.SubLevel(), {{-20, -20, -20}, {20, 20, 20}});
    CZephBoundingBox::ActorList list;
    const kyVec3d where = {60.0f, 60.0f, 64.0f};
    for (auto _ : a_State)
        benchmark::DoNotOptimize(box.CollectActors(where, list, 0x1));
    if (list.Count() != room.ActorCount())
        a_State.SkipWithError("not every actor collected");
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_CollectActors)->Arg(1)->Arg(5)->Arg(20);
} // namespace
