#include "DemoMarqueeWall.h"

namespace democontent
{
namespace
{
// The far wall's top texel row, where the text runs, in the room's Y.
constexpr float MARQUEE_TOP_Y = -32.0f;

float Dot(const worldfiles::Vec3& a_Left, const worldfiles::Vec3& a_Right)
{
    return a_Left.X * a_Right.X + a_Left.Y * a_Right.Y + a_Left.Z * a_Right.Z;
}
} // namespace

// The far wall faces the hero, so its texture runs the other way along Y, or the text
// would read upside down. Its first texel column lies on the wall's edge: a texture as wide
// as the wall then shows whole, and the text runs in at one edge and out at the other
// rather than across a seam in the wall's middle.
void ShowMarqueeOnFarWallOnly(worldfiles::World& a_World, const worldfiles::Vec3& a_Mins, float a_NearZ)
{
    worldfiles::TexInfo nearWall = a_World.TexInfos[ROOM_END_WALLS];
    nearWall.Texture = a_World.TexInfos[ROOM_SIDE_WALLS].Texture;
    worldfiles::TexInfo& farWall = a_World.TexInfos[ROOM_END_WALLS];
    farWall.VecV = {-farWall.VecV.X, -farWall.VecV.Y, -farWall.VecV.Z};
    farWall.ShiftU = -Dot(farWall.VecU, a_Mins);
    farWall.ShiftV = -farWall.ShiftV - MARQUEE_TOP_Y * farWall.VecV.Y;
    const auto nearInfo = static_cast<int32_t>(a_World.TexInfos.size());
    a_World.TexInfos.push_back(nearWall);
    for (worldfiles::Face& face : a_World.Faces)
    {
        const auto corner = static_cast<size_t>(a_World.VertIndex[static_cast<size_t>(face.FirstVert)]);
        if (face.TexInfo == ROOM_END_WALLS && a_World.Verts[corner].Z == a_NearZ)
            face.TexInfo = nearInfo;
    }
}
} // namespace democontent
