/*
 * Turns the engine's screen vertices into Glide vertices; texture coordinates are left at 0 for
 * the caller to fill.
 */
#include "GVertex.h"

namespace
{
// Beyond this many 1/16 pixels no vertex is drawn anyway; the bound keeps the
// conversion to an integer defined.
constexpr float MODULE_SnapLimit = 1.0e9f;

float SnapToSixteenth(float a_Value)
{
    float sixteenths = a_Value * 16.0f;
    // Written as a negated test so that NaN, which fails every such comparison, also ends at the
    // lower limit.
    if (!(sixteenths > -MODULE_SnapLimit))
    {
        sixteenths = -MODULE_SnapLimit;
    }
    else if (sixteenths > MODULE_SnapLimit)
    {
        sixteenths = MODULE_SnapLimit;
    }
    // The cast cuts toward zero: 10.97 gives 175.52, then 175, then 10.9375, and -3.03 gives -3.
    return static_cast<float>(static_cast<int>(sixteenths)) * 0.0625f;
}
} // namespace

void GVertex_Convert(const kyTLVertex* a_Vertices, int a_Count, GrVertex* a_Out)
{
    // Read before the loop, so a_Count must be at least 1.
    const float alpha = a_Vertices[0].A;
    for (int i = 0; i < a_Count; ++i)
    {
        const kyTLVertex& in = a_Vertices[i];
        GrVertex& out = a_Out[i];
        out = {};
        out.x = SnapToSixteenth(in.X);
        out.y = SnapToSixteenth(in.Y);
        out.oow = 1.0f / in.Z;
        out.ooz = 65535.0f * out.oow;
        out.r = in.R;
        out.g = in.G;
        out.b = in.B;
        out.a = alpha;
        for (GrTmuVertex& tmu : out.tmuvtx)
        {
            tmu.oow = out.oow;
        }
    }
}

void GVertex_SetWhite(GrVertex* a_Vertices, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
    {
        a_Vertices[i].r = 255.0f;
        a_Vertices[i].g = 255.0f;
        a_Vertices[i].b = 255.0f;
        a_Vertices[i].a = 255.0f;
    }
}
