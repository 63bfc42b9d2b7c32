// The visibility step of a render through a grid world: Side x Side cells of 64 units,
// each a leaf of its own cluster with a floor face, that sees the cells up to SIGHT cells
// away; a balanced tree of splits between the cells; and MOVERS small models standing in
// cells along the diagonal.
#include "WorldFiles.h"

#include "Camera/kyCamera.h"
#include "Engine/kyVFile.h"
#include "Engine/kyXForm3d.h"
#include "World/kyVis.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr float CELL = 64;
constexpr float HEIGHT = 128;
constexpr int SIGHT = 6;
constexpr int MOVERS = 32;
constexpr int32_t SOLID = 1;
constexpr int32_t AREA = 1;

using worldfiles::Vec3;

class GridBuilder
{
public:
    explicit GridBuilder(int a_Side) : m_Side(a_Side)
    {
        m_World.Planes.push_back({{0, 0, 1}, 0, 2}); // the floor of every cell
        m_World.Areas = {worldfiles::Area{}, worldfiles::Area{}};
        m_World.TexInfos = {worldfiles::TexInfo{}};
        AddTexture();
        for (int cell = 0; cell < a_Side * a_Side; ++cell)
            AddCell(cell);
        AddVisibility();
        worldfiles::Model world;
        world.RootNode = Split(0, a_Side, 0, a_Side);
        world.NumLeaves = a_Side * a_Side;
        world.NumClusters = a_Side * a_Side;
        m_World.Models.push_back(world);
        for (int i = 0; i < MOVERS; ++i)
            AddMover((i * a_Side) / MOVERS);
    }

    worldfiles::World Take() { return std::move(m_World); }

private:
    void AddTexture()
    {
        worldfiles::Texture texture;
        texture.Name = "Floor";
        texture.Width = texture.Height = 16;
        m_World.TexData.assign(256, '\x40');
        m_World.Textures = {texture};
        m_World.Palettes.push_back(worldfiles::Palette{});
    }

    Vec3 Low(int a_X, int a_Y) const { return {a_X * CELL, a_Y * CELL, 0}; }
    Vec3 High(int a_X, int a_Y) const { return {(a_X + 1) * CELL, (a_Y + 1) * CELL, HEIGHT}; }

    void AddCell(int a_Cell)
    {
        const int x = a_Cell % m_Side;
        const int y = a_Cell / m_Side;
        worldfiles::Face face;
        face.FirstVert = static_cast<int32_t>(m_World.VertIndex.size());
        face.NumVerts = 4;
        face.LightmapWidth = face.LightmapHeight = 5;
        const Vec3 low = Low(x, y);
        const Vec3 high = High(x, y);
        for (const Vec3& corner :
             {low, Vec3{high.X, low.Y, 0}, Vec3{high.X, high.Y, 0}, Vec3{low.X, high.Y, 0}})
        {
            m_World.VertIndex.push_back(static_cast<int32_t>(m_World.Verts.size()));
            m_World.Verts.push_back(corner);
            m_World.RGBVerts.push_back({255, 255, 255});
        }
        m_World.Faces.push_back(face);
        m_World.LeafFaces.push_back(a_Cell);
        worldfiles::Leaf leaf;
        leaf.Mins = low;
        leaf.Maxs = high;
        leaf.FirstFace = a_Cell;
        leaf.NumFaces = 1;
        leaf.Cluster = a_Cell;
        leaf.Area = AREA;
        m_World.Leaves.push_back(leaf);
    }

    // Every cluster sees the cells up to SIGHT cells away on both axes.
    void AddVisibility()
    {
        const int cells = m_Side * m_Side;
        const int rowBytes = (cells + 7) / 8;
        m_World.VisData.assign(static_cast<size_t>(cells) * rowBytes, '\0');
        for (int from = 0; from < cells; ++from)
        {
            m_World.Clusters.push_back(from * rowBytes);
            for (int to = 0; to < cells; ++to)
                if (std::abs(from % m_Side - to % m_Side) <= SIGHT &&
                    std::abs(from / m_Side - to / m_Side) <= SIGHT)
                    m_World.VisData[static_cast<size_t>(from) * rowBytes + to / 8] |=
                        static_cast<char>(1 << (to % 8));
        }
    }

    // The cells [a_X0, a_X1) x [a_Y0, a_Y1), split in half along their longer side; the
    // upper half lies in front of the split plane.
    int32_t Split(int a_X0, int a_X1, int a_Y0, int a_Y1)
    {
        if (a_X1 - a_X0 == 1 && a_Y1 - a_Y0 == 1)
            return -(a_Y0 * m_Side + a_X0 + 1);
        const bool alongX = a_X1 - a_X0 >= a_Y1 - a_Y0;
        const int middle = alongX ? (a_X0 + a_X1) / 2 : (a_Y0 + a_Y1) / 2;
        const auto node = static_cast<int32_t>(m_World.Nodes.size());
        m_World.Nodes.emplace_back();
        const auto plane = static_cast<int32_t>(m_World.Planes.size());
        m_World.Planes.push_back({alongX ? Vec3{1, 0, 0} : Vec3{0, 1, 0}, middle * CELL, alongX ? 0 : 1});
        const int32_t front = alongX ? Split(middle, a_X1, a_Y0, a_Y1) : Split(a_X0, a_X1, middle, a_Y1);
        const int32_t back = alongX ? Split(a_X0, middle, a_Y0, a_Y1) : Split(a_X0, a_X1, a_Y0, middle);
        worldfiles::Node& record = m_World.Nodes[node];
        record.Children[0] = front;
        record.Children[1] = back;
        record.PlaneNum = plane;
        record.Mins = Low(a_X0, a_Y0);
        record.Maxs = High(a_X1 - 1, a_Y1 - 1);
        return node;
    }

    // A 32-unit block in the middle of cell (a_Cell, a_Cell): one node, a solid leaf and an
    // empty one.
    void AddMover(int a_Cell)
    {
        const Vec3 centre = {(a_Cell + 0.5f) * CELL, (a_Cell + 0.5f) * CELL, 16};
        const Vec3 mins = {centre.X - 16, centre.Y - 16, 0};
        const Vec3 maxs = {centre.X + 16, centre.Y + 16, 32};
        const auto firstLeaf = static_cast<int32_t>(m_World.Leaves.size());
        for (const int32_t contents : {SOLID, 0})
        {
            worldfiles::Leaf leaf;
            leaf.Contents = contents;
            leaf.Mins = mins;
            leaf.Maxs = maxs;
            leaf.Area = AREA;
            m_World.Leaves.push_back(leaf);
        }
        worldfiles::Node node;
        node.Children[0] = -(firstLeaf + 1);
        node.Children[1] = -(firstLeaf + 2);
        node.PlaneNum = 0;
        node.Mins = mins;
        node.Maxs = maxs;
        worldfiles::Model model;
        model.RootNode = static_cast<int32_t>(m_World.Nodes.size());
        model.Mins = mins;
        model.Maxs = maxs;
        model.Origin = centre;
        model.FirstLeaf = firstLeaf;
        model.NumLeaves = 2;
        model.Areas[0] = model.Areas[1] = AREA;
        m_World.Nodes.push_back(node);
        m_World.Models.push_back(model);
    }

    int m_Side;
    worldfiles::World m_World;
};

class GridWorld
{
public:
    explicit GridWorld(int a_Side) : m_Bytes(worldfiles::WriteWorld(GridBuilder(a_Side).Take()))
    {
        kyVFileMemoryBlock block = {m_Bytes.data(), static_cast<int32_t>(m_Bytes.size())};
        kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
        m_World = file ? kyWorld_Create(file) : nullptr;
        if (file)
            kyVFile_Close(file);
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
        placement.Translation = {(a_X + 0.5f) * CELL, (a_Y + 0.5f) * CELL, HEIGHT / 2};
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
