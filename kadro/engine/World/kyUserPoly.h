#pragma once
// The user-polygon record and the world's side of user polygons, for the world's modules.

#include "World/kyUser.h"

#include <cstdint>

struct kyCamera;
struct kyWorld_Leaf;

struct kyUserPoly
{
    kyWorld* World;
    kyLVertex Verts[KY_USERPOLY_MAX_VERTS];
    kyWorld_Leaf* Leaf; // whose list holds the polygon
    float SortKey;      // camera-space Z of the first vertex, set when sorted
    int32_t NumVerts;
    kyBitmap* Bitmap;
    int32_t Type;
    int32_t Flags;
    float Scale;
    kyUserPoly* Prev; // in the leaf's list
    kyUserPoly* Next;
    kyUserPoly* NextOneFrame;
    bool OneFrame;
};

// Driver flags of a textured polygon or sprite; one without the depth test writes no
// depth either.
uint32_t kyUser_TextureDriverFlags(const kyUserPoly* a_Poly);
// Driver flags of an untextured polygon: blend when the first vertex is not opaque.
uint32_t kyUser_GouraudDriverFlags(const kyUserPoly* a_Poly);

// The order of one leaf's polygons: every polygon is counted in the engine's first
// user-polygon counter; polygons that ask to be sorted (at most 1024) wait, the others
// go to a_Draw at once in list order; then the waiting ones go to a_Draw from the
// farthest to the nearest. Nothing is drawn while the engine's user-polygon render flag
// is off.
using kyUser_DrawFunc = void (*)(kyUserPoly* a_Poly, void* a_Context);
constexpr int KY_USERPOLY_MAX_SORTED = 1024;
void kyUser_WalkLeaf(kyEngine* a_Engine, const kyCamera* a_Camera, kyUserPoly* a_Head, kyUser_DrawFunc a_Draw,
                     void* a_Context);

// The world's user-polygon state (the one-frame list): world creation and freeing.
bool kyUser_WorldInit(kyWorld* a_World);
// Frees the polygons of every leaf, the world's fog lights and the state.
void kyUser_WorldShutdown(kyWorld* a_World);
// The end of a render: removes every one-frame polygon.
void kyUser_RemoveOneFramePolys(kyWorld* a_World);
