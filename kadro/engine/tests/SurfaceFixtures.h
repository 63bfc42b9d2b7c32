#pragma once
// Worlds for the surface, world-bitmap and visibility tests: the box room of the world
// writer, and a world of one square face whose texture axes a test chooses.

#include "WorldFiles.h"
#include "WorldFixtures.h"

#include "Engine/kyErrorLog.h"

#include <string>

namespace surface_fixtures
{
// The box room's leaves and faces as the writer lays them out: the room's inside, then the
// solid slab behind each of its six sides; the lift's solid inside and the space around it.
constexpr int ROOM_LEAF = 0;
constexpr int FIRST_WALL_LEAF = 1;
constexpr int LIFT_OUTSIDE_LEAF = 8;
// Faces and nodes come six a box in the side order -X, +X, -Y, +Y, -Z, +Z.
constexpr int ROOM_FLOOR_FACE = 4;
constexpr int FIRST_LIFT_FACE = 6;
constexpr int ROOM_AREA = 1;

inline bool ErrorLogMentions(const std::string& a_Text)
{
    for (int i = 0; i < kyErrorLog_GetCount(); ++i)
        if (std::string(kyErrorLog_GetEntry(i)).find(a_Text) != std::string::npos)
            return true;
    return false;
}

// A 16 x 16 texture of palette indices 0 to 255 in rows, with a grey palette.
inline void AddTexture(worldfiles::World& a_World, const std::string& a_Name, int32_t a_Flags = 0)
{
    worldfiles::Texture texture;
    texture.Name = a_Name;
    texture.Flags = a_Flags;
    texture.Width = 16;
    texture.Height = 16;
    texture.Offset = static_cast<int32_t>(a_World.TexData.size());
    for (int i = 0; i < 256; ++i)
        a_World.TexData += static_cast<char>(i);
    a_World.Textures.push_back(texture);
    if (a_World.Palettes.empty())
    {
        worldfiles::Palette greys;
        for (size_t i = 0; i < greys.size(); ++i)
            greys[i] = static_cast<uint8_t>(i / 3);
        a_World.Palettes.push_back(greys);
    }
}

// One face on the floor plane z = 0 over [a_Low, a_High] on X and Y, looking up, with a
// one-texel lightmap record (the file's sizes must fit a lightmap) and corner colours.
inline worldfiles::World QuadWorld(float a_Low, float a_High, const worldfiles::TexInfo& a_Info)
{
    worldfiles::World world;
    world.Planes = {{{0, 0, 1}, 0, 2}};
    const worldfiles::Vec3 corners[4] = {
        {a_Low, a_Low, 0}, {a_High, a_Low, 0}, {a_High, a_High, 0}, {a_Low, a_High, 0}};
    for (int i = 0; i < 4; ++i)
    {
        world.VertIndex.push_back(i);
        world.Verts.push_back(corners[i]);
        world.RGBVerts.push_back({10.0f * i, 20.0f * i, 30.0f * i});
    }
    worldfiles::Face face;
    face.NumVerts = 4;
    face.LightmapWidth = 1;
    face.LightmapHeight = 1;
    world.Faces = {face};
    world.TexInfos = {a_Info};
    AddTexture(world, "Quad");
    return world;
}

inline kyWorld* Create(const worldfiles::World& a_World)
{
    return world_fixtures::CreateWorld(worldfiles::WriteWorld(a_World));
}
} // namespace surface_fixtures
