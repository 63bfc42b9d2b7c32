// The order in which one leaf's user polygons are drawn, and their driver flags.
#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"
#include "Engine/kyEngineRecord.h"
#include "World/kyUserPoly.h"

#include <algorithm>

namespace
{
bool FirstVertexIsOpaque(const kyUserPoly* a_Poly)
{
    return a_Poly->Verts[0].A == 255.0f;
}
} // namespace

uint32_t kyUser_TextureDriverFlags(const kyUserPoly* a_Poly)
{
    uint32_t flags = FirstVertexIsOpaque(a_Poly) ? 0 : 0x1;
    if (a_Poly->Flags & KY_USERPOLY_NO_ZWRITE)
        flags |= 0x8;
    // A polygon drawn over the world records no depth either: left in the clear parts of
    // its square, its depth would hide whatever is drawn behind it later.
    if (a_Poly->Flags & KY_USERPOLY_NO_ZTEST)
        flags |= 0x4 | 0x8;
    if (a_Poly->Flags & KY_USERPOLY_SORTED)
        flags |= 0x2;
    if (a_Poly->Flags & KY_USERPOLY_CLAMP_UV)
        flags |= 0x10;
    return flags;
}

uint32_t kyUser_GouraudDriverFlags(const kyUserPoly* a_Poly)
{
    return FirstVertexIsOpaque(a_Poly) ? 0 : 0x1;
}

void kyUser_WalkLeaf(kyEngine* a_Engine, const kyCamera* a_Camera, kyUserPoly* a_Head, kyUser_DrawFunc a_Draw,
                     void* a_Context)
{
    const bool draw = kyEngine_TestRenderFlags(KY_RENDERFLAG_USERPOLYS) != 0;
    kyUserPoly* waiting[KY_USERPOLY_MAX_SORTED];
    int numWaiting = 0;
    for (kyUserPoly* poly = a_Head; poly; poly = poly->Next)
    {
        ++a_Engine->Counters.UserPolys1;
        if ((poly->Flags & KY_USERPOLY_SORTED) && numWaiting < KY_USERPOLY_MAX_SORTED)
        {
            const kyVec3d first = {poly->Verts[0].X, poly->Verts[0].Y, poly->Verts[0].Z};
            kyVec3d view;
            kyCamera_Transform(a_Camera, &first, &view);
            poly->SortKey = view.Z;
            waiting[numWaiting++] = poly;
            ++a_Engine->Counters.UserPolys2;
        }
        else if (draw)
        {
            a_Draw(poly, a_Context);
        }
    }
    std::stable_sort(waiting, waiting + numWaiting,
                     [](const kyUserPoly* a_A, const kyUserPoly* a_B)
                     { return a_A->SortKey < a_B->SortKey; });
    for (int i = 0; draw && i < numWaiting; ++i)
        a_Draw(waiting[i], a_Context);
}
