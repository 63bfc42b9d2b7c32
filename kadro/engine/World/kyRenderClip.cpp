/*
 * Runs a polygon through the selected planes of a frustum, each pass reading one buffer pair and
 * writing the other. kyRender_BeginPolygon comes first; after a successful clip the result is in
 * the pair that Buffer names.
 */
#include "World/kyRenderClip.h"

#include "World/kyRenderView.h"

bool kyRender_BeginPolygon(kyRender_Polygon* a_Polygon, int a_Count)
{
    a_Polygon->Count = a_Count;
    a_Polygon->Buffer = 0;
    return a_Count <= KY_RENDER_MAX_POINTS;
}

bool kyRender_Clip(kyRender_Polygon* a_Polygon, const kyFrustum* a_Frustum, uint32_t a_Mask,
                   kyRender_ClipFn a_Clip)
{
    for (int plane = 0; plane < a_Frustum->NumPlanes; ++plane)
    {
        if (!(a_Mask & (1u << plane)))
            continue;
        // Tested before each pass, because a pass may double the points and a buffer holds 160.
        if (a_Polygon->Count > KY_RENDER_MAX_POINTS)
            return false;
        const int in = a_Polygon->Buffer;
        const int out = 1 - in;
        const bool kept = a_Clip(&a_Frustum->Planes[plane], a_Polygon->PointBuffers[in],
                                 a_Polygon->PointBuffers[out], a_Polygon->AttributeBuffers[in],
                                 a_Polygon->AttributeBuffers[out], a_Polygon->Count, &a_Polygon->Count);
        a_Polygon->Buffer = out;
        if (!kept)
            return false;
    }
    return true;
}

uint32_t kyRender_AllPlanes(int a_NumPlanes)
{
    // Shifting a 32-bit value by 32 is undefined, so that case is separate; 6 planes give 0x3F.
    return a_NumPlanes >= 32 ? ~0u : (1u << a_NumPlanes) - 1;
}
