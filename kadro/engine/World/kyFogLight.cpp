// The fog object.
#include "World/kyFogLight.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"

namespace
{
// Colours are stored scaled so that 255 becomes 256.
constexpr float COLOR_SCALE = 1.0039216f;
} // namespace

// The cleared memory leaves both list links and UserData null and the attributes at zero; the
// callback is stored but not called until kyFog_SetAttributes.
kyFog* kyFog_Create(kyFog_Callback a_Callback)
{
    auto* fog = static_cast<kyFog*>(kyRam_AllocateClear(sizeof(kyFog)));
    if (!fog)
    {
        kyErrorLog_Add(-1, "", "World\\Fog", __LINE__, "kyFog_Create: out of memory", nullptr);
        return nullptr;
    }
    fog->Callback = a_Callback;
    return fog;
}

bool kyFog_SetAttributes(kyFog* a_Fog, const kyVec3d* a_Pos, const kyFog_Color* a_Color, float a_Brightness,
                         float a_Radius)
{
    a_Fog->Pos = *a_Pos;
    // An input of 255 is stored as about 256. Nothing is clamped here.
    a_Fog->Color = {a_Color->R * COLOR_SCALE, a_Color->G * COLOR_SCALE, a_Color->B * COLOR_SCALE};
    a_Fog->Brightness = a_Brightness;
    a_Fog->Radius = a_Radius;
    a_Fog->Diameter = 2.0f * a_Radius;
    a_Fog->RadiusSquared = a_Radius * a_Radius;
    // Runs last so that the callback sees the new values. When it returns false the fog still
    // keeps them.
    return a_Fog->Callback ? a_Fog->Callback(a_Fog) : true;
}

void kyFog_SetUserData(kyFog* a_Fog, void* a_UserData)
{
    a_Fog->UserData = a_UserData;
}

void* kyFog_GetUserData(const kyFog* a_Fog)
{
    return a_Fog->UserData;
}

// Frees the fog alone: the owner must unlink it and free its UserData first.
void kyFog_Destroy(kyFog** a_Fog)
{
    kyRam_Free(*a_Fog);
    *a_Fog = nullptr;
}
