/*
 * Builds a square grid world in memory as a BSP tree with faces, light data and visibility. The
 * constructor does all the work and Build moves the result out. Its steps depend on their order:
 * the two shared horizontal planes come first because constants index them, the cells come before
 * Split because it ends at their nodes, and the world model is recorded before the movers so that
 * it is model 0 and its leaf count leaves theirs out. Records refer to each other by index into
 * the vectors of m_World, so appending must keep the existing order.
 */
#include "GridWorld.h"

#include <cstdlib>
#include <string>

namespace gridworld
{
namespace
{
constexpr int32_t SOLID = 1;
constexpr int32_t AREA = 1;
constexpr int32_t LIGHTMAP_SIZE = 5; // texels across a cell: 64 units, 16 a texel, both ends
constexpr int FLOOR_PLANE = 0;
constexpr int CEILING_PLANE = 1;

using worldfiles::Vec3;

class GridBuilder
{
public:
    // a_Side must be at least 1: with 0 cells Split would never reach its single-cell end.
    explicit GridBuilder(int a_Side) : m_Side(a_Side)
    {
        // The last number of a plane is the axis of its normal: 2 for Z here, 0 or 1 for the X and
        // Y planes that Split adds.
        m_World.Planes.push_back({{0, 0, 1}, 0, 2});
        m_World.Planes.push_back({{0, 0, 1}, GRID_HEIGHT, 2});
        m_World.Areas = {worldfiles::Area{}, worldfiles::Area{}};
        m_World.TexInfos = {worldfiles::TexInfo{}};
        AddTexture();
        // Every face shares one evenly lit map.
        m_World.LightData = '\0' + std::string(LIGHTMAP_SIZE * LIGHTMAP_SIZE * 3, '\xC0');
        for (int cell = 0; cell < a_Side * a_Side; ++cell)
            AddCell(cell);
        AddVisibility();
        worldfiles::Model world;
        // The root is not node 0, because the cells have already taken two nodes each: with a_Side
        // 4 they fill nodes 0 to 31 and the root is node 32.
        world.RootNode = Split(0, a_Side, 0, a_Side);
        world.NumLeaves = static_cast<int32_t>(m_World.Leaves.size());
        world.NumClusters = a_Side * a_Side;
        m_World.Models.push_back(world);
        // Spreads the movers over the diagonal by integer division: side 64 uses cells 0, 2, 4 up
        // to 62, while side 16 puts two movers in each diagonal cell.
        for (int i = 0; i < GRID_MOVERS; ++i)
            AddMover((i * a_Side) / GRID_MOVERS);
    }

    worldfiles::World Take() { return std::move(m_World); }

private:
    // Squares of two greys.
    void AddTexture()
    {
        worldfiles::Texture texture;
        texture.Name = "Floor";
        texture.Width = texture.Height = 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                m_World.TexData += static_cast<char>((x / 4 + y / 4) % 2 ? 0x40 : 0xA0);
        m_World.Textures = {texture};
        worldfiles::Palette greys;
        // Gives the three bytes of a colour the same value as its index, so a texel is its own
        // grey: 0xA0 selects bytes 480 to 482, which all hold 160.
        for (size_t i = 0; i < greys.size(); ++i)
            greys[i] = static_cast<uint8_t>(i / 3);
        m_World.Palettes.push_back(greys);
    }

    Vec3 Low(int a_X, int a_Y) const { return {a_X * GRID_CELL, a_Y * GRID_CELL, 0}; }
    Vec3 High(int a_X, int a_Y) const { return {(a_X + 1) * GRID_CELL, (a_Y + 1) * GRID_CELL, GRID_HEIGHT}; }

    int32_t AddLeaf(const Vec3& a_Mins, const Vec3& a_Maxs, int32_t a_Contents, int32_t a_Cluster)
    {
        worldfiles::Leaf leaf;
        leaf.Contents = a_Contents;
        leaf.Mins = a_Mins;
        leaf.Maxs = a_Maxs;
        leaf.Cluster = a_Cluster;
        // Solid leaves get area 0 and empty ones AREA; AddMover overrides this for its solid leaf.
        leaf.Area = a_Contents ? 0 : AREA;
        m_World.Leaves.push_back(leaf);
        return static_cast<int32_t>(m_World.Leaves.size()) - 1;
    }

    // A face at height a_Z over the cell, its corners clockwise as seen from where it looks.
    int32_t AddFace(const Vec3& a_Low, const Vec3& a_High, float a_Z, int a_Plane)
    {
        worldfiles::Face face;
        face.FirstVert = static_cast<int32_t>(m_World.VertIndex.size());
        face.NumVerts = 4;
        face.PlaneNum = a_Plane;
        // Both horizontal planes point up, so the ceiling, which looks down, lies on the back side
        // of its plane and takes its corners in reverse order below.
        face.PlaneSide = a_Plane == CEILING_PLANE ? 1 : 0;
        // All faces start at offset 0 of the shared light data, at the zero byte ahead of its 5 x
        // 5 x 3 = 75 colour bytes.
        face.LightOfs = 0;
        face.LightmapWidth = face.LightmapHeight = LIGHTMAP_SIZE;
        const Vec3 up[4] = {{a_Low.X, a_Low.Y, a_Z},
                            {a_Low.X, a_High.Y, a_Z},
                            {a_High.X, a_High.Y, a_Z},
                            {a_High.X, a_Low.Y, a_Z}};
        for (int i = 0; i < 4; ++i)
        {
            m_World.VertIndex.push_back(static_cast<int32_t>(m_World.Verts.size()));
            m_World.Verts.push_back(up[face.PlaneSide ? 3 - i : i]);
            m_World.RGBVerts.push_back({255, 255, 255});
        }
        m_World.Faces.push_back(face);
        return static_cast<int32_t>(m_World.Faces.size()) - 1;
    }

    // The cell's leaf between its floor and ceiling nodes, with a solid leaf below the
    // floor and above the ceiling.
    void AddCell(int a_Cell)
    {
        const int x = a_Cell % m_Side;
        const int y = a_Cell / m_Side;
        const Vec3 low = Low(x, y);
        const Vec3 high = High(x, y);
        const int32_t floor = AddFace(low, high, 0, FLOOR_PLANE);
        const int32_t ceiling = AddFace(low, high, GRID_HEIGHT, CEILING_PLANE);
        const int32_t cell = AddLeaf(low, high, 0, a_Cell);
        // Must be read before the two pushes, as it is the index that the first of them will get.
        m_World.Leaves[cell].FirstFace = static_cast<int32_t>(m_World.LeafFaces.size());
        m_World.Leaves[cell].NumFaces = 2;
        m_World.LeafFaces.push_back(floor);
        m_World.LeafFaces.push_back(ceiling);
        const int32_t below = AddLeaf({low.X, low.Y, -16}, {high.X, high.Y, 0}, SOLID, -1);
        const int32_t above =
            AddLeaf({low.X, low.Y, GRID_HEIGHT}, {high.X, high.Y, GRID_HEIGHT + 16}, SOLID, -1);

        // Children that are zero or more are node indices, and a leaf is stored as -(leaf + 1) so
        // that leaf 0 stays distinct from node 0. Cell 5 adds leaves 15 (empty), 16 (below) and 17
        // (above) and nodes 10 and 11: node 10 has children 11 and -17, node 11 has -18 and -16.
        // Child 0 is the side the plane's normal points to, here upwards.
        const auto floorNode = static_cast<int32_t>(m_World.Nodes.size());
        worldfiles::Node node;
        node.Mins = low;
        node.Maxs = high;
        node.NumFaces = 1;
        node.PlaneNum = FLOOR_PLANE;
        node.FirstFace = floor;
        // Holds only because the ceiling node is pushed directly after this one.
        node.Children[0] = floorNode + 1;
        node.Children[1] = -(below + 1);
        m_World.Nodes.push_back(node);
        node.PlaneNum = CEILING_PLANE;
        node.FirstFace = ceiling;
        node.Children[0] = -(above + 1);
        node.Children[1] = -(cell + 1);
        m_World.Nodes.push_back(node);
        m_CellNodes.push_back(floorNode);
    }

    // Every cluster sees the cells up to GRID_SIGHT cells away on both axes.
    void AddVisibility()
    {
        const int cells = m_Side * m_Side;
        // One bit per cell, rounded up to whole bytes: 100 cells need 13 bytes a row. Cell 10 is
        // bit 2 of byte 1, and a cluster stores the byte offset of its row.
        const int rowBytes = (cells + 7) / 8;
        m_World.VisData.assign(static_cast<size_t>(cells) * rowBytes, '\0');
        for (int from = 0; from < cells; ++from)
        {
            m_World.Clusters.push_back(from * rowBytes);
            for (int to = 0; to < cells; ++to)
                if (std::abs(from % m_Side - to % m_Side) <= GRID_SIGHT &&
                    std::abs(from / m_Side - to / m_Side) <= GRID_SIGHT)
                    m_World.VisData[static_cast<size_t>(from) * rowBytes + to / 8] |=
                        static_cast<char>(1 << (to % 8));
        }
    }

    // The cells [a_X0, a_X1) x [a_Y0, a_Y1), split in half along their longer side; the
    // upper half lies in front of the split plane.
    int32_t Split(int a_X0, int a_X1, int a_Y0, int a_Y1)
    {
        if (a_X1 - a_X0 == 1 && a_Y1 - a_Y0 == 1)
            return m_CellNodes[static_cast<size_t>(a_Y0 * m_Side + a_X0)];
        // A square block is split along X. With an odd width the upper half gets the extra cell: 0
        // to 5 splits into 0 to 2 and 2 to 5.
        const bool alongX = a_X1 - a_X0 >= a_Y1 - a_Y0;
        const int middle = alongX ? (a_X0 + a_X1) / 2 : (a_Y0 + a_Y1) / 2;
        // Reserves the node's place ahead of its children. Only the index is kept, because the
        // recursive calls grow the vector and could leave a reference dangling; the record is
        // fetched once both have returned.
        const auto node = static_cast<int32_t>(m_World.Nodes.size());
        m_World.Nodes.emplace_back();
        const auto plane = static_cast<int32_t>(m_World.Planes.size());
        m_World.Planes.push_back(
            {alongX ? Vec3{1, 0, 0} : Vec3{0, 1, 0}, middle * GRID_CELL, alongX ? 0 : 1});
        const int32_t front = alongX ? Split(middle, a_X1, a_Y0, a_Y1) : Split(a_X0, a_X1, middle, a_Y1);
        const int32_t back = alongX ? Split(a_X0, middle, a_Y0, a_Y1) : Split(a_X0, a_X1, a_Y0, middle);
        worldfiles::Node& record = m_World.Nodes[static_cast<size_t>(node)];
        record.Children[0] = front;
        record.Children[1] = back;
        record.PlaneNum = plane;
        record.Mins = Low(a_X0, a_Y0);
        // High already adds one cell, so the exclusive bounds are lowered by one to end at the far
        // edge of the last cell.
        record.Maxs = High(a_X1 - 1, a_Y1 - 1);
        return node;
    }

    // A 32-unit block in the middle of cell (a_Cell, a_Cell): one node, a solid leaf and an
    // empty one.
    void AddMover(int a_Cell)
    {
        const Vec3 centre = {(a_Cell + 0.5f) * GRID_CELL, (a_Cell + 0.5f) * GRID_CELL, 16};
        const Vec3 mins = {centre.X - 16, centre.Y - 16, 0};
        const Vec3 maxs = {centre.X + 16, centre.Y + 16, 32};
        // The two leaves must be added back to back, since the model names them by first index and
        // count.
        const auto firstLeaf = static_cast<int32_t>(m_World.Leaves.size());
        AddLeaf(mins, maxs, SOLID, -1);
        AddLeaf(mins, maxs, 0, -1);
        m_World.Leaves.back().Area = AREA;
        m_World.Leaves[static_cast<size_t>(firstLeaf)].Area = AREA;
        worldfiles::Node node;
        // The floor plane is reused, so the solid leaf is the side above height 0 and the empty
        // one the side below; the block's width and height are given by the bounds alone.
        node.Children[0] = -(firstLeaf + 1);
        node.Children[1] = -(firstLeaf + 2);
        node.PlaneNum = FLOOR_PLANE;
        node.Mins = mins;
        node.Maxs = maxs;
        worldfiles::Model model;
        // Taken before the node is pushed, so it is the index the node is about to get.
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
    // Indexed by y * m_Side + x, the order in which the constructor adds the cells.
    std::vector<int32_t> m_CellNodes; // the floor node of every cell
};
} // namespace

worldfiles::World Build(int a_Side)
{
    return GridBuilder(a_Side).Take();
}
} // namespace gridworld
