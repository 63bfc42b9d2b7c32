// Debug arrows and boxes as user polygons.
#include "WexUtils.h"

#include "World/kyUser.h"

namespace
{
// Not owned, so whoever sets a list must keep it alive until it is replaced. Only the RGB
// functions and WexDrawExtBox draw into it; WexDrawDebugArrow and WexDrawDebugBox use the list
// they are given.
CWexDebugPolyList* MODULE_DebugPolyList = nullptr;

constexpr float MODULE_RGB_ARROW_WIDTH = 0.64f;
constexpr float MODULE_OPAQUE = 255.0f;
// How far a beam's direction may differ from straight up or down and still be treated as vertical.
constexpr float MODULE_SAME_DIRECTION = 0.1f;
constexpr int MODULE_BEAM_SIDES = 3;
constexpr int MODULE_QUAD_VERTS = 4;

kyLVertex MODULE_Vertex(const kyVec3d& a_Point, const kyRGBA& a_Colour)
{
    // Value-initialised, so that any field not assigned below is zero.
    kyLVertex vertex{};
    vertex.X = a_Point.X;
    vertex.Y = a_Point.Y;
    vertex.Z = a_Point.Z;
    vertex.R = a_Colour.R;
    vertex.G = a_Colour.G;
    vertex.B = a_Colour.B;
    vertex.A = a_Colour.A;
    return vertex;
}

void MODULE_AddQuad(kyWorld* a_World, const kyLVertex (&a_Verts)[MODULE_QUAD_VERTS],
                    CWexDebugPolyList* a_List)
{
    if (a_List)
    {
        kyUserPoly* poly = kyWorld_AddPoly(a_World, a_Verts, MODULE_QUAD_VERTS, nullptr, KY_USERPOLY_GOURAUD,
                                           KY_USERPOLY_NO_ZWRITE, 1.0f);
        // When no polygon was created there is no handle to keep, so the list never receives a
        // null from here.
        if (poly)
            a_List->Add(poly);
    }
    else
    {
        kyWorld_AddOneFramePoly(a_World, a_Verts, MODULE_QUAD_VERTS, nullptr, KY_USERPOLY_GOURAUD,
                                KY_USERPOLY_NO_ZWRITE, 1.0f);
    }
}

kyRGBA MODULE_OpaqueColour(int a_R, int a_G, int a_B)
{
    return {static_cast<float>(a_R), static_cast<float>(a_G), static_cast<float>(a_B), MODULE_OPAQUE};
}

// The second axis of the beam's cross-section: up or down, or along Z for a vertical beam.
kyVec3d MODULE_ReferenceDirection(const kyVec3d& a_Dir)
{
    // The sign follows a_Dir, so one comparison catches both vertical cases: (0, -1, 0) is
    // compared with (0, -1, 0), not with its opposite. A reference parallel to the beam would make
    // the cross product zero and leave the sides without a direction, hence the switch to Z.
    kyVec3d reference = {0.0f, a_Dir.Y >= 0.0f ? 1.0f : -1.0f, 0.0f};
    if (kyVec3d_Compare(&a_Dir, &reference, MODULE_SAME_DIRECTION))
        reference = {0.0f, 0.0f, a_Dir.Z >= 0.0f ? 1.0f : -1.0f};
    return reference;
}

// Calls a_DrawEdge for the twelve edges: in each round the bottom and top edges ending at
// corner i, then the upright at corner i.
template <class DrawEdge>
void MODULE_ForEachBoxEdge(const kyVec3d& a_Pos, const kyExtBox& a_Box, DrawEdge a_DrawEdge)
{
    kyVec3d bottom[WEX_BOX_FACE_CORNERS];
    kyVec3d top[WEX_BOX_FACE_CORNERS];
    WexGetBoxCorners(a_Pos, a_Box, bottom, top);
    for (int i = 0; i < WEX_BOX_FACE_CORNERS; ++i)
    {
        // The corner before i, wrapping round: i = 0 gives j = 3, so the rounds draw 3-0, 0-1, 1-2
        // and 2-3 and close both rings. Four rounds of three edges make twelve, and at three
        // quadrilaterals per arrow a box costs 36 polygons.
        const int j = (i + WEX_BOX_FACE_CORNERS - 1) % WEX_BOX_FACE_CORNERS;
        a_DrawEdge(bottom[j], bottom[i]);
        a_DrawEdge(top[j], top[i]);
        a_DrawEdge(bottom[i], top[i]);
    }
}
} // namespace

CWexDebugPolyList* WexSetDebugPolyList(CWexDebugPolyList* a_List)
{
    CWexDebugPolyList* previous = MODULE_DebugPolyList;
    MODULE_DebugPolyList = a_List;
    return previous;
}

CWexDebugPolyList* WexGetDebugPolyList()
{
    return MODULE_DebugPolyList;
}

void WexDrawDebugArrow(kyWorld* a_World, const kyVec3d& a_Start, const kyVec3d& a_End, kyRGBA a_StartColour,
                       kyRGBA a_EndColour, float a_Width, CWexDebugPolyList* a_List)
{
    kyVec3d axis;
    kyVec3d_Subtract(&a_End, &a_Start, &axis);
    // The unit direction serves only to find the sides; axis keeps its full length, to carry the
    // start corners to the far end.
    kyVec3d dir = axis;
    kyVec3d_Normalize(&dir);

    const kyVec3d reference = MODULE_ReferenceDirection(dir);
    kyVec3d side1;
    kyVec3d_CrossProduct(&dir, &reference, &side1);
    // The reference is rarely at a right angle to the beam, which makes the product shorter than 1
    // (about 0.71 for a beam rising at 45 degrees). Without this step the beam's thickness would
    // vary with its slope.
    kyVec3d_Normalize(&side1);
    kyVec3d side2;
    kyVec3d_CrossProduct(&dir, &side1, &side2);
    kyVec3d_Normalize(&side2);

    const float half = a_Width / 2.0f;
    kyVec3d starts[MODULE_BEAM_SIDES];
    // The cross-section is a triangle around a_Start. For width 0.64, corner 0 lies 0.64 along
    // side2, and corners 1 and 2 lie 0.32 the other way, 0.32 to either side along side1.
    kyVec3d_AddScaled(&a_Start, a_Width, &side2, &starts[0]);
    kyVec3d_AddScaled(&a_Start, -half, &side2, &starts[1]);
    // Copied before corner 1 is moved sideways, because both corners start from the same point.
    starts[2] = starts[1];
    kyVec3d_AddScaled(&starts[1], half, &side1, &starts[1]);
    kyVec3d_AddScaled(&starts[2], -half, &side1, &starts[2]);

    kyLVertex p[MODULE_BEAM_SIDES];
    kyLVertex q[MODULE_BEAM_SIDES];
    for (int i = 0; i < MODULE_BEAM_SIDES; ++i)
    {
        kyVec3d end;
        // Adding the whole axis to each corner gives the far end the same triangle, so the beam
        // does not taper.
        kyVec3d_Add(&starts[i], &axis, &end);
        p[i] = MODULE_Vertex(starts[i], a_StartColour);
        q[i] = MODULE_Vertex(end, a_EndColour);
    }
    // One quadrilateral for each pair of corners: 0-1, 2-1 and 0-2. Each runs out along one edge
    // and back along the other, so its outline does not cross itself; the two ends stay open.
    MODULE_AddQuad(a_World, {p[0], q[0], q[1], p[1]}, a_List);
    MODULE_AddQuad(a_World, {p[2], q[2], q[1], p[1]}, a_List);
    MODULE_AddQuad(a_World, {p[0], q[0], q[2], p[2]}, a_List);
}

void WexDrawDebugArrowRGB(kyWorld* a_World, const kyVec3d& a_Start, const kyVec3d& a_End, int a_StartR,
                          int a_StartG, int a_StartB, int a_EndR, int a_EndG, int a_EndB)
{
    WexDrawDebugArrow(a_World, a_Start, a_End, MODULE_OpaqueColour(a_StartR, a_StartG, a_StartB),
                      MODULE_OpaqueColour(a_EndR, a_EndG, a_EndB), MODULE_RGB_ARROW_WIDTH,
                      MODULE_DebugPolyList);
}

void WexGetBoxCorners(const kyVec3d& a_Pos, const kyExtBox& a_Box, kyVec3d a_Bottom[WEX_BOX_FACE_CORNERS],
                      kyVec3d a_Top[WEX_BOX_FACE_CORNERS])
{
    // Read xs[i] and zs[i] as a pair. Neighbouring corners differ in one coordinate only, which
    // MODULE_ForEachBoxEdge relies on to get edges rather than diagonals.
    const float xs[WEX_BOX_FACE_CORNERS] = {a_Box.Min.X, a_Box.Max.X, a_Box.Max.X, a_Box.Min.X};
    const float zs[WEX_BOX_FACE_CORNERS] = {a_Box.Min.Z, a_Box.Min.Z, a_Box.Max.Z, a_Box.Max.Z};
    for (int i = 0; i < WEX_BOX_FACE_CORNERS; ++i)
    {
        a_Bottom[i] = {a_Pos.X + xs[i], a_Pos.Y + a_Box.Min.Y, a_Pos.Z + zs[i]};
        // Taking X and Z from the bottom corner keeps corner i of both faces on one vertical line,
        // as the uprights need.
        a_Top[i] = a_Bottom[i];
        a_Top[i].Y = a_Pos.Y + a_Box.Max.Y;
    }
}

void WexDrawDebugBox(kyWorld* a_World, const kyVec3d& a_Pos, const kyExtBox& a_Box, kyRGBA a_Colour,
                     float a_Width, CWexDebugPolyList* a_List)
{
    MODULE_ForEachBoxEdge(a_Pos, a_Box,
                          [&](const kyVec3d& a_From, const kyVec3d& a_To)
                          { WexDrawDebugArrow(a_World, a_From, a_To, a_Colour, a_Colour, a_Width, a_List); });
}

void WexDrawDebugBoxRGB(kyWorld* a_World, const kyVec3d& a_Pos, const kyExtBox& a_Box, float a_R, float a_G,
                        float a_B)
{
    // The transform only fills the parameter, which WexDrawExtBox ignores. The casts cut towards
    // zero, so 254.9 becomes 254.
    WexDrawExtBox(a_World, kyXForm3d{}, a_Pos, a_Box, static_cast<int>(a_R), static_cast<int>(a_G),
                  static_cast<int>(a_B));
}

void WexDrawExtBox(kyWorld* a_World, const kyXForm3d& /*a_Camera*/, const kyVec3d& a_Pos,
                   const kyExtBox& a_Box, int a_R, int a_G, int a_B)
{
    // Drawing through WexDrawDebugArrowRGB gives the box its fixed width, opaque colour and
    // current list.
    MODULE_ForEachBoxEdge(a_Pos, a_Box,
                          [&](const kyVec3d& a_From, const kyVec3d& a_To)
                          { WexDrawDebugArrowRGB(a_World, a_From, a_To, a_R, a_G, a_B, a_R, a_G, a_B); });
}
