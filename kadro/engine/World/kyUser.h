#pragma once
// User polygons: the game's own polygons in a world (particles, sprites, shadows,
// decals). Each one is filed in the list of the leaf that holds its first vertex, so it is
// drawn only when the world walk reaches that leaf.

struct kyBitmap;
struct kyEngine;
struct kyUserPoly;
struct kyWorld;

// One vertex of a user polygon: world position, texture coordinates, colour (0 to 255).
struct kyLVertex
{
    float X, Y, Z;
    float U, V;
    float R, G, B, A;
};

constexpr int KY_USERPOLY_MAX_VERTS = 4;

// Polygon types.
constexpr int KY_USERPOLY_TEXTURED = 0;
constexpr int KY_USERPOLY_GOURAUD = 1; // untextured, vertex colours
constexpr int KY_USERPOLY_SPRITE = 2;  // a square facing the viewer at the first vertex

// Polygon flags.
constexpr int KY_USERPOLY_NO_ZWRITE = 0x1;
constexpr int KY_USERPOLY_NO_ZTEST = 0x2;
constexpr int KY_USERPOLY_SORTED = 0x8; // back to front among the polygons of its leaf
constexpr int KY_USERPOLY_CLAMP_UV = 0x10;

// A polygon that stays until removed; null when out of memory, and null (logged) for a
// vertex count outside 1 to 4 or a world without leaves.
kyUserPoly* kyWorld_AddPoly(kyWorld* a_World, const kyLVertex* a_Verts, int a_NumVerts, kyBitmap* a_Bitmap,
                            int a_Type, int a_Flags, float a_Scale);
// As kyWorld_AddPoly; the polygon is removed at the end of the next render.
kyUserPoly* kyWorld_AddOneFramePoly(kyWorld* a_World, const kyLVertex* a_Verts, int a_NumVerts,
                                    kyBitmap* a_Bitmap, int a_Type, int a_Flags, float a_Scale);
// Unlinks the polygon from its leaf (and the one-frame list) and frees it.
void kyWorld_RemovePoly(kyWorld* a_World, kyUserPoly* a_Poly);
int kyWorld_GetNumUserPolys(const kyWorld* a_World);

// The engine's empty list cell; false (logged) when it cannot be allocated.
bool kyUser_EngineInit(kyEngine* a_Engine);
void kyUser_EngineShutdown(kyEngine* a_Engine);
