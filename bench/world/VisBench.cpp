// The visibility step of a render through the grid world: a camera changing cell and a
// camera staying in its cell, in renders per second.
#include "GridWorld.h"
#include "WorldFixtures.h"

#include "Camera/kyCamera.h"
#include "Engine/kyXForm3d.h"
#include "World/kyVis.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using gridworld::GRID_CELL;
using gridworld::GRID_HEIGHT;

class GridWorld
{
public:
    explicit GridWorld(int a_Side) : m_Bytes(worldfiles::WriteWorld(gridworld::Build(a_Side)))
    {
        m_World = world_fixtures::CreateWorld(m_Bytes);
        const kyRect rect = {0, 640, 0, 480};
        m_Camera = kyCamera_Create(1.0f, &rect);
    }
    ~GridWorld()
    {
        kyWorld_Free(m_World);
        kyCamera_Destroy(&m_Camera);
    }
    GridWorld(const GridWorld&) = delete;
    GridWorld& operator=(const GridWorld&) = delete;

    bool Ready() const { return m_World && m_Camera; }

    // One render's visibility step with the camera in the middle of cell (a_X, a_Y).
    void Render(int a_X, int a_Y)
    {
        kyXForm3d placement = {};
        kyXForm3d_SetIdentity(&placement);
        placement.Translation = {(a_X + 0.5f) * GRID_CELL, (a_Y + 0.5f) * GRID_CELL, GRID_HEIGHT / 2};
        kyCamera_SetWorldXForm(m_Camera, &placement);
        ++m_World->RenderFrame;
        kyVis_MarkVisible(m_World, m_Camera);
    }

    // Leaves visible after the last step.
    int VisibleLeaves() const
    {
        int visible = 0;
        for (int i = 0; i < m_World->BSP->NumLeaves; ++i)
            visible += kyWorld_LeafIsVisible(m_World, i);
        return visible;
    }

private:
    std::string m_Bytes;
    kyWorld* m_World = nullptr;
    kyCamera* m_Camera = nullptr;
};
} // namespace

namespace
{
// The camera crosses into another cell every render: the visible set is recomputed.
void BM_VisibilityNewCell(benchmark::State& a_State)
{
    const auto side = static_cast<int>(a_State.range(0));
    GridWorld grid(side);
    if (!grid.Ready())
    {
        a_State.SkipWithError("the grid world was refused");
        return;
    }
    int step = 0;
    for (auto _ : a_State)
    {
        grid.Render(side / 2 + (step & 1), side / 2);
        ++step;
    }
    a_State.SetItemsProcessed(a_State.iterations());
    a_State.counters["visible_leaves"] = grid.VisibleLeaves();
    a_State.counters["leaves"] = side * side;
}
BENCHMARK(BM_VisibilityNewCell)->Arg(16)->Arg(32)->Arg(64);

// The camera stays in its cell: the leaf is found and the models are marked again.
void BM_VisibilitySameCell(benchmark::State& a_State)
{
    const auto side = static_cast<int>(a_State.range(0));
    GridWorld grid(side);
    if (!grid.Ready())
    {
        a_State.SkipWithError("the grid world was refused");
        return;
    }
    for (auto _ : a_State)
        grid.Render(side / 2, side / 2);
    a_State.SetItemsProcessed(a_State.iterations());
    a_State.counters["visible_leaves"] = grid.VisibleLeaves();
}
BENCHMARK(BM_VisibilitySameCell)->Arg(16)->Arg(64);
} // namespace
