// The fog lights that a render draws.
#include "Camera/kyFrustum.h"
#include "Engine/kyEngineRecord.h"
#include "World/kyFogLight.h"
#include "World/kyUserWorld.h"
#include "World/kyWorldRecord.h"

namespace
{
bool IsVisible(const kyWorld* a_World, const kyFog* a_Fog, const kyFrustum* a_Frustum, int a_CameraArea)
{
    const auto* data = static_cast<const kyFogLight_Data*>(a_Fog->UserData);
    // Guards both leaf lookups below, since the index is used unchecked in the world's and the
    // BSP's arrays.
    if (data->Leaf < 0 || data->Leaf >= a_World->BSP->NumLeaves)
        return false;
    // The sphere is tested one unit smaller than the fog, so a radius of 50 is tested as 49.
    return a_World->Leaves[data->Leaf].VisFrame == a_World->VisFrame &&
           a_World->BSP->Leaves[data->Leaf].Area == a_CameraArea &&
           kyFrustum_PointInside(a_Frustum, &a_Fog->Pos, a_Fog->Radius - 1.0f);
}
} // namespace

void kyFogLight_ChooseVisible(kyEngine* a_Engine, kyWorld* a_World, const kyFrustum* a_Frustum,
                              int a_CameraArea)
{
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    if (!state)
        return;
    // Entries past the count are leftovers of an earlier choice and must not be read.
    state->NumVisibleFogs = 0;
    // New fogs join at the head of the list, so once the limit is reached it is the oldest ones
    // that go undrawn.
    for (kyFog* fog = state->FogLights; fog && state->NumVisibleFogs < KY_FOGLIGHT_MAX_VISIBLE;
         fog = fog->Next)
    {
        if (!IsVisible(a_World, fog, a_Frustum, a_CameraArea))
            continue;
        // Stamped with RenderFrame, while the leaf test compares VisFrame; the two counters must
        // not be mixed up.
        static_cast<kyFogLight_Data*>(fog->UserData)->VisFrame = a_World->RenderFrame;
        state->VisibleFogs[state->NumVisibleFogs++] = fog;
        ++a_Engine->Counters.Fog;
    }
}

// Hands out the state's own array, so the result holds only until the next choice or the removal
// of a fog light.
int kyFogLight_GetVisible(const kyWorld* a_World, kyFog* const** a_Fogs)
{
    const kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    *a_Fogs = state ? state->VisibleFogs : nullptr;
    return state ? state->NumVisibleFogs : 0;
}
