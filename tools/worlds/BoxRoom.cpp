// Small, complete worlds: a box room, of the standard size or another, and a lift, each
// an axis-aligned box whose six sides are the planes of a chain of six nodes.
#include "SizedBoxRoom.h"
#include "WorldFiles.h"

#include <algorithm>
#include <cmath>

namespace worldfiles
{
namespace
{
constexpr int32_t CONTENTS_SOLID = 1;
constexpr int32_t ROOM_AREA = 1;
constexpr float SOLID_THICKNESS = 16;
constexpr float LIGHTMAP_TEXEL = 16;
// The longest side of a face: its light map stays below the engine's 18 texels.
constexpr float MAX_TILE = 256;
constexpr int32_t TEXTURE_SIZE = 16;

float& Axis(Vec3& a_V, int a_Axis)
{
    return a_Axis == 0 ? a_V.X : a_Axis == 1 ? a_V.Y : a_V.Z;
}

float Axis(const Vec3& a_V, int a_Axis)
{
    return a_Axis == 0 ? a_V.X : a_Axis == 1 ? a_V.Y : a_V.Z;
}

Vec3 Unit(int a_Axis)
{
    Vec3 v = {0, 0, 0};
    Axis(v, a_Axis) = 1;
    return v;
}

float Dot(const Vec3& a_A, const Vec3& a_B)
{
    return a_A.X * a_B.X + a_A.Y * a_B.Y + a_A.Z * a_B.Z;
}

struct Box
{
    Vec3 Mins, Maxs;
    int32_t Texture;
    Vec3 Color;                        // of every face corner
    bool Inward;                       // the faces look into the box (a room) or out of it (a block)
    int32_t Contents = CONTENTS_SOLID; // of a block's inside
    BlockFaces Faces = BlockFaces::All;
};

// One side of a box: the plane along an axis at its low or high end.
struct Side
{
    int Axis;
    bool High;
};

constexpr Side SIDES[6] = {{0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true}};

bool IsDrawn(BlockFaces a_Faces, Side a_Side)
{
    return a_Faces == BlockFaces::All || (a_Faces == BlockFaces::Top && a_Side.Axis == 1 && a_Side.High);
}

// The texture axes of faces across each axis; a box's texture infos are three in a row.
TexInfo TexInfoAcross(int a_Axis, int32_t a_Texture)
{
    TexInfo info;
    info.VecU = Unit(a_Axis == 0 ? 1 : 0);
    info.VecV = Unit(a_Axis == 2 ? 1 : 2);
    info.Texture = a_Texture;
    return info;
}

class Builder
{
public:
    World Take() { return std::move(m_World); }
    int32_t LeafCount() const { return static_cast<int32_t>(m_World.Leaves.size()); }

    // The box's six nodes, their leaves and faces; returns the first node.
    int32_t AddBox(const Box& a_Box)
    {
        const auto firstNode = static_cast<int32_t>(m_World.Nodes.size());
        const auto firstTexInfo = static_cast<int32_t>(m_World.TexInfos.size());
        for (int axis = 0; axis < 3; ++axis)
        {
            m_World.TexInfos.push_back(TexInfoAcross(axis, a_Box.Texture));
        }
        // A room's chain ends in its empty inside and leaves a solid leaf behind each
        // wall; a block's chain ends in its solid inside and leaves one empty outside.
        const int32_t inside = a_Box.Inward ? AddRoomInside(a_Box) : AddBlockInside(a_Box);
        const int32_t outside = a_Box.Inward ? -1 : AddLeaf(a_Box.Mins, a_Box.Maxs, 0, ROOM_AREA);
        const auto firstLeafFace = static_cast<int32_t>(m_World.LeafFaces.size());
        int32_t drawnFaces = 0;
        for (int i = 0; i < 6; ++i)
        {
            const Side side = SIDES[i];
            const auto plane = static_cast<int32_t>(m_World.Planes.size());
            const float at = Axis(side.High ? a_Box.Maxs : a_Box.Mins, side.Axis);
            m_World.Planes.push_back({Unit(side.Axis), at, side.Axis});
            const auto face = static_cast<int32_t>(m_World.Faces.size());
            const int32_t tiles =
                IsDrawn(a_Box.Faces, side) ? AddTiles(a_Box, side, plane, firstTexInfo + side.Axis) : 0;
            for (int32_t tile = 0; tile < tiles; ++tile)
                m_World.LeafFaces.push_back(face + tile);
            drawnFaces += tiles;
            const int32_t beyond = a_Box.Inward ? AddWallLeaf(a_Box, side, plane) : outside;
            const int32_t next = i < 5 ? firstNode + i + 1 : -(inside + 1);
            // The box's inside is in front of a low side's plane and behind a high side's.
            Node node;
            node.Children[side.High ? 1 : 0] = next;
            node.Children[side.High ? 0 : 1] = -(beyond + 1);
            node.NumFaces = tiles;
            node.FirstFace = tiles > 0 ? face : 0;
            node.PlaneNum = plane;
            node.Mins = a_Box.Mins;
            node.Maxs = a_Box.Maxs;
            m_World.Nodes.push_back(node);
        }
        Leaf& faceLeaf = m_World.Leaves[a_Box.Inward ? inside : outside];
        faceLeaf.FirstFace = firstLeafFace;
        faceLeaf.NumFaces = drawnFaces;
        return firstNode;
    }

private:
    int32_t AddLeaf(const Vec3& a_Mins, const Vec3& a_Maxs, int32_t a_Contents, int32_t a_Area,
                    int32_t a_Cluster = -1)
    {
        Leaf leaf;
        leaf.Contents = a_Contents;
        leaf.Mins = a_Mins;
        leaf.Maxs = a_Maxs;
        leaf.Cluster = a_Cluster;
        leaf.Area = a_Area;
        leaf.FirstSide = static_cast<int32_t>(m_World.LeafSides.size());
        m_World.Leaves.push_back(leaf);
        return static_cast<int32_t>(m_World.Leaves.size()) - 1;
    }

    // The solid region lies where the side's plane, negated when PlaneSide is set, gives a
    // negative distance.
    void AddLeafSide(int32_t a_Leaf, int32_t a_Plane, bool a_SolidAbove)
    {
        m_World.LeafSides.push_back({a_Plane, a_SolidAbove ? 1 : 0});
        ++m_World.Leaves[a_Leaf].NumSides;
    }

    int32_t AddRoomInside(const Box& a_Box)
    {
        const auto cluster = static_cast<int32_t>(m_World.Clusters.size());
        m_World.Clusters.push_back(static_cast<int32_t>(m_World.VisData.size()));
        m_World.VisData += '\x01'; // the one cluster sees itself
        return AddLeaf(a_Box.Mins, a_Box.Maxs, 0, ROOM_AREA, cluster);
    }

    int32_t AddBlockInside(const Box& a_Box)
    {
        const int32_t leaf = AddLeaf(a_Box.Mins, a_Box.Maxs, a_Box.Contents, ROOM_AREA);
        const auto firstPlane = static_cast<int32_t>(m_World.Planes.size());
        for (int i = 0; i < 6; ++i)
            AddLeafSide(leaf, firstPlane + i, !SIDES[i].High);
        return leaf;
    }

    // The solid slab behind one wall of a room.
    int32_t AddWallLeaf(const Box& a_Box, Side a_Side, int32_t a_Plane)
    {
        Vec3 mins = a_Box.Mins;
        Vec3 maxs = a_Box.Maxs;
        if (a_Side.High)
        {
            Axis(mins, a_Side.Axis) = Axis(a_Box.Maxs, a_Side.Axis);
            Axis(maxs, a_Side.Axis) += SOLID_THICKNESS;
        }
        else
        {
            Axis(maxs, a_Side.Axis) = Axis(a_Box.Mins, a_Side.Axis);
            Axis(mins, a_Side.Axis) -= SOLID_THICKNESS;
        }
        const int32_t leaf = AddLeaf(mins, maxs, CONTENTS_SOLID, 0);
        AddLeafSide(leaf, a_Plane, a_Side.High);
        return leaf;
    }

    // The side as faces one after another, tiles of at most MAX_TILE on each of its axes,
    // so that every light map stays within the engine's size; answers their number.
    int32_t AddTiles(const Box& a_Box, Side a_Side, int32_t a_Plane, int32_t a_TexInfo)
    {
        const int b = (a_Side.Axis + 1) % 3;
        const int c = (a_Side.Axis + 2) % 3;
        const auto count = [&](int a_Axis) {
            return static_cast<int>(
                std::ceil((Axis(a_Box.Maxs, a_Axis) - Axis(a_Box.Mins, a_Axis)) / MAX_TILE));
        };
        const int tilesB = std::max(1, count(b));
        const int tilesC = std::max(1, count(c));
        for (int i = 0; i < tilesB; ++i)
            for (int j = 0; j < tilesC; ++j)
            {
                Box tile = a_Box;
                const auto cut = [&](int a_Axis, int a_Index, int a_Count)
                {
                    const float low = Axis(a_Box.Mins, a_Axis);
                    const float step = (Axis(a_Box.Maxs, a_Axis) - low) / static_cast<float>(a_Count);
                    Axis(tile.Mins, a_Axis) = low + step * static_cast<float>(a_Index);
                    Axis(tile.Maxs, a_Axis) = low + step * static_cast<float>(a_Index + 1);
                };
                cut(b, i, tilesB);
                cut(c, j, tilesC);
                AddFace(tile, a_Side, a_Plane, a_TexInfo);
            }
        return tilesB * tilesC;
    }

    // The four corners clockwise as seen from where the face looks, as the renderer's
    // sky and mirror views expect.
    int32_t AddFace(const Box& a_Box, Side a_Side, int32_t a_Plane, int32_t a_TexInfo)
    {
        const bool looksAlongNormal = a_Side.High != a_Box.Inward;
        const int b = (a_Side.Axis + 1) % 3;
        const int c = (a_Side.Axis + 2) % 3;
        const float at = Axis(a_Side.High ? a_Box.Maxs : a_Box.Mins, a_Side.Axis);
        Face face;
        face.FirstVert = static_cast<int32_t>(m_World.VertIndex.size());
        face.NumVerts = 4;
        face.PlaneNum = a_Plane;
        face.PlaneSide = looksAlongNormal ? 0 : 1;
        face.TexInfo = a_TexInfo;
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
        {
            const float* corner = corners[looksAlongNormal ? 3 - i : i];
            Vec3 point;
            Axis(point, a_Side.Axis) = at;
            Axis(point, b) = corner[0] != 0 ? Axis(a_Box.Maxs, b) : Axis(a_Box.Mins, b);
            Axis(point, c) = corner[1] != 0 ? Axis(a_Box.Maxs, c) : Axis(a_Box.Mins, c);
            m_World.VertIndex.push_back(static_cast<int32_t>(m_World.Verts.size()));
            m_World.Verts.push_back(point);
            m_World.RGBVerts.push_back(a_Box.Color);
        }
        AddLightmap(face);
        m_World.Faces.push_back(face);
        return static_cast<int32_t>(m_World.Faces.size()) - 1;
    }

    // Texels over the face's texture-space extent in steps of 16, lighter towards the
    // middle, one light style.
    void AddLightmap(Face& a_Face)
    {
        const TexInfo& info = m_World.TexInfos[a_Face.TexInfo];
        float low[2] = {1e9f, 1e9f};
        float high[2] = {-1e9f, -1e9f};
        for (int i = 0; i < a_Face.NumVerts; ++i)
        {
            const Vec3& point = m_World.Verts[m_World.VertIndex[a_Face.FirstVert + i]];
            const float uv[2] = {Dot(point, info.VecU), Dot(point, info.VecV)};
            for (int axis = 0; axis < 2; ++axis)
            {
                low[axis] = std::fmin(low[axis], uv[axis]);
                high[axis] = std::fmax(high[axis], uv[axis]);
            }
        }
        auto size = [&](int a_Axis)
        {
            return static_cast<int32_t>(std::ceil(high[a_Axis] / LIGHTMAP_TEXEL) -
                                        std::floor(low[a_Axis] / LIGHTMAP_TEXEL)) +
                   1;
        };
        a_Face.LightmapWidth = size(0);
        a_Face.LightmapHeight = size(1);
        a_Face.LightOfs = static_cast<int32_t>(m_World.LightData.size());
        m_World.LightData += '\0';
        for (int32_t v = 0; v < a_Face.LightmapHeight; ++v)
            for (int32_t u = 0; u < a_Face.LightmapWidth; ++u)
            {
                const float du = std::fabs(u - (a_Face.LightmapWidth - 1) / 2.0f) / a_Face.LightmapWidth;
                const float dv = std::fabs(v - (a_Face.LightmapHeight - 1) / 2.0f) / a_Face.LightmapHeight;
                const auto level = static_cast<char>(230 - static_cast<int>(160 * (du + dv)));
                m_World.LightData.append(3, level);
            }
    }

    World m_World;
};

// A grey ramp.
Palette Greys()
{
    Palette palette;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<uint8_t>(i / 3);
    return palette;
}

// A 16 x 16 texture of palette indices: squares of four pixels, or stripes of two rows.
Texture AddTexture(World& a_World, const char* a_Name, bool a_Stripes)
{
    Texture texture;
    texture.Name = a_Name;
    texture.Width = TEXTURE_SIZE;
    texture.Height = TEXTURE_SIZE;
    texture.Offset = static_cast<int32_t>(a_World.TexData.size());
    for (int y = 0; y < TEXTURE_SIZE; ++y)
        for (int x = 0; x < TEXTURE_SIZE; ++x)
        {
            const bool light = a_Stripes ? (y / 2) % 2 == 0 : (x / 4 + y / 4) % 2 == 0;
            a_World.TexData += static_cast<char>(light ? 200 : 80);
        }
    return texture;
}

std::string LiftMotion()
{
    motionfiles::Path path;
    path.HasTranslation = true;
    path.Translation.Looped = true;
    path.Translation.Times = {0, LIFT_PERIOD / 2, LIFT_PERIOD};
    path.Translation.Points = {{0, 0, 0}, {0, 0, LIFT_HEIGHT}, {0, 0, 0}};
    motionfiles::Motion motion;
    motion.Name = "Lift";
    motion.Paths = {path};
    return motionfiles::WriteMotionText(motion, motionfiles::PathForm::KeyListText);
}

// The index of the texture a block names among the room's textures, added when new.
int32_t BlockTexture(std::vector<std::string>& a_Names, const Block& a_Block)
{
    const std::string& name = a_Block.Texture.empty() ? a_Names[1] : a_Block.Texture;
    const auto found = std::find(a_Names.begin(), a_Names.end(), name);
    if (found != a_Names.end())
        return static_cast<int32_t>(found - a_Names.begin());
    a_Names.push_back(name);
    return static_cast<int32_t>(a_Names.size()) - 1;
}
} // namespace

World BoxRoom()
{
    return BoxRoomWith({{{-32, -32, 0}, {32, 32, 16}, LiftMotion()}});
}

World BoxRoomWith(const std::vector<Block>& a_Blocks)
{
    return BoxRoomWith(a_Blocks, {-128, -128, 0}, {128, 128, 128});
}

World BoxRoomWith(const std::vector<Block>& a_Blocks, const Vec3& a_Mins, const Vec3& a_Maxs)
{
    const Box room = {a_Mins, a_Maxs, 0, {255, 255, 255}, true};
    std::vector<std::string> textureNames = {"Stone", "Lift"};
    Builder builder;
    const int32_t roomRoot = builder.AddBox(room);
    const int32_t roomLeaves = builder.LeafCount();
    std::vector<Model> blocks;
    for (const Block& block : a_Blocks)
    {
        Model model;
        model.FirstLeaf = builder.LeafCount();
        model.RootNode = builder.AddBox({block.Mins,
                                         block.Maxs,
                                         BlockTexture(textureNames, block),
                                         {255, 200, 120},
                                         false,
                                         block.Contents,
                                         block.Faces});
        model.Mins = block.Mins;
        model.Maxs = block.Maxs;
        model.NumLeaves = builder.LeafCount() - model.FirstLeaf;
        model.Areas[0] = model.Areas[1] = ROOM_AREA;
        blocks.push_back(model);
    }
    World world = builder.Take();

    Model roomModel;
    roomModel.RootNode = roomRoot;
    roomModel.Mins = room.Mins;
    roomModel.Maxs = room.Maxs;
    roomModel.NumLeaves = roomLeaves;
    roomModel.NumClusters = 1;
    world.Models = {roomModel};
    world.Models.insert(world.Models.end(), blocks.begin(), blocks.end());

    world.Areas = {Area{}, Area{}};
    world.EntData = WriteEntities({{{"classname", "worldspawn"}}});
    for (size_t index = 0; index < textureNames.size(); ++index)
        world.Textures.push_back(AddTexture(world, textureNames[index].c_str(), index != 0));
    world.Palettes = {Greys()};
    world.SkyData = Sky{};
    for (size_t index = 0; index < a_Blocks.size(); ++index)
        if (!a_Blocks[index].Motion.empty())
            world.Motions.push_back({static_cast<int32_t>(index + 1), a_Blocks[index].Motion});
    return world;
}
} // namespace worldfiles
