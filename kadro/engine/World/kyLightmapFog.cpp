// Fog maps: for each texel, the length of the sight line from the camera to the texel that
// runs inside a fog sphere gives the fog in front of the texel.
#include "World/kyFogLight.h"
#include "World/kyLightmap.h"
#include "World/kyLightTables.h"
#include "World/kySurface.h"

#include <algorithm>
#include <cmath>

namespace
{
// The fog of a sight line that crosses the whole sphere is Brightness x 4 / 18.
constexpr float MODULE_FogScale = 18.0f;
// Twelve fog lights of this much each cannot overflow a texel's sum.
constexpr float MODULE_MaxFog = 1 << 26;

kyVec3d Sub(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return {a_A.X - a_B.X, a_A.Y - a_B.Y, a_A.Z - a_B.Z};
}

float Dot(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return a_A.X * a_B.X + a_A.Y * a_B.Y + a_A.Z * a_B.Z;
}

int32_t FogChannel(float a_Value)
{
    return std::isnan(a_Value) ? 0 : static_cast<int32_t>(std::clamp(a_Value, -MODULE_MaxFog, MODULE_MaxFog));
}

// One fog sphere as seen from the camera.
struct FogView
{
    const kyFog* Fog;
    kyVec3d Eye;
    kyVec3d ToCentre; // from the eye
    float CentreDistSq;
    bool EyeOutside;

    // The squared length of the sight line to a_Texel that runs inside the sphere before
    // the texel; false when none does.
    bool SegmentSq(const kyVec3d& a_Texel, float* a_LengthSq) const
    {
        const kyVec3d sight = Sub(a_Texel, Eye);
        const float sightSq = Dot(sight, sight);
        if (!(sightSq > 0.0f))
            return false;
        const float inverse = 1.0f / kyLightTables_Sqrt(sightSq);
        const kyVec3d dir = {sight.X * inverse, sight.Y * inverse, sight.Z * inverse};
        const float along = Dot(ToCentre, dir);
        const float inside = Fog->RadiusSquared - (CentreDistSq - along * along);
        if (!(inside > 0.0f))
            return false;
        const float half = kyLightTables_Sqrt(inside);
        const float enter = along - half;
        const float leave = along + half;
        const float entry = enter > 0.0f ? enter : leave;
        if (!(entry > 0.0f))
            return false;
        const kyVec3d fromCentre = Sub(a_Texel, Fog->Pos);
        const bool texelInside = Dot(fromCentre, fromCentre) < Fog->RadiusSquared;
        if (EyeOutside && texelInside)
        {
            const kyVec3d segment = {sight.X - dir.X * enter, sight.Y - dir.Y * enter,
                                     sight.Z - dir.Z * enter};
            *a_LengthSq = Dot(segment, segment);
        }
        else if (EyeOutside)
        {
            if (entry * entry > sightSq)
                return false;
            *a_LengthSq = (leave - enter) * (leave - enter);
        }
        else
            *a_LengthSq = texelInside ? sightSq : leave * leave;
        return true;
    }
};

bool AddFog(const kyFog& a_Fog, bool a_First, const kyVec3d& a_Eye, const kyLightmap_Face& a_Face,
            int32_t* a_Accum)
{
    FogView view = {&a_Fog, a_Eye, Sub(a_Fog.Pos, a_Eye), 0.0f, false};
    view.CentreDistSq = Dot(view.ToCentre, view.ToCentre);
    view.EyeOutside = view.CentreDistSq >= a_Fog.RadiusSquared;
    // Brightness / ((Radius^2 / SegmentLength^2) x 18), as a factor of the squared length.
    const float density = a_Fog.Brightness / (a_Fog.RadiusSquared * MODULE_FogScale);
    const kySurface& surface = *a_Face.Surface;
    bool reached = false;
    int32_t* texel = a_Accum;
    for (int32_t row = 0; row < a_Face.Height; ++row)
    {
        kyVec3d point;
        kyVec3d_AddScaled(&surface.Origin, static_cast<float>(row), &surface.AxisV, &point);
        for (int32_t column = 0; column < a_Face.Width; ++column, texel += 3)
        {
            float lengthSq = 0.0f;
            if (view.SegmentSq(point, &lengthSq))
            {
                const float amount = density * lengthSq;
                const int32_t add[3] = {FogChannel(amount * a_Fog.Color.R),
                                        FogChannel(amount * a_Fog.Color.G),
                                        FogChannel(amount * a_Fog.Color.B)};
                for (int c = 0; c < 3; ++c)
                    texel[c] = a_First ? add[c] : texel[c] + add[c];
                reached = true;
            }
            else if (a_First)
                texel[0] = texel[1] = texel[2] = 0;
            kyVec3d_Add(&point, &surface.AxisU, &point);
        }
    }
    return reached;
}
} // namespace

bool kyLightmapFog_Build(kyFog* const* a_Fogs, int a_Count, const kyVec3d& a_Eye,
                         const kyLightmap_Face& a_Face, int32_t* a_Accum)
{
    bool reached = false;
    for (int i = 0; i < a_Count; ++i)
        reached = AddFog(*a_Fogs[i], i == 0, a_Eye, a_Face, a_Accum) || reached;
    return reached;
}
