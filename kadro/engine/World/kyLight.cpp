// The light module's lifetime, the dynamic-light slots of a world and the view of the
// render in progress.
#include "World/kyLight.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyLightRecord.h"
#include "World/kyLightTables.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char* MODULE_SourceFile = "World\\Light";
// Fixed-point colour of the lightmap loops: x (1 / 195) x 256.
constexpr float MODULE_IntColorStep = 0.0051282053f;
constexpr float MODULE_IntColorOne = 256.0f;
constexpr float MODULE_MaxColor = 255.0f;

// One view for the whole module, not one per world: the renderer must set it again whenever the
// view changes.
kyVec3d MODULE_CameraPos = {0.0f, 0.0f, 0.0f};
int MODULE_MirrorDepth = 0;

// A channel of a light's fixed-point colour; colours outside 0 to 255 are held to it so
// that the lightmap sums stay in range.
int32_t IntChannel(float a_Channel)
{
    // NaN is caught first because clamp would let it through, and converting it to an integer is
    // undefined.
    const float channel = std::isnan(a_Channel) ? 0.0f : std::clamp(a_Channel, 0.0f, MODULE_MaxColor);
    // The fraction is cut off: 255 gives 334 (from 334.77) and 100 gives 131.
    return static_cast<int32_t>(channel * MODULE_IntColorStep * MODULE_IntColorOne);
}

// The slot's index in the world's slots, or -1 when it is not one of them.
int SlotIndex(const kyLight_WorldData* a_Data, const kyLight* a_Light)
{
    // Compares addresses without reading through a_Light, so null or a pointer from another world
    // simply gives -1.
    for (int i = 0; i < KY_LIGHT_MAX_DYNAMIC; ++i)
        if (&a_Data->Lights[i] == a_Light)
            return i;
    return -1;
}
} // namespace

void kyLight_LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", MODULE_SourceFile, a_Line, a_Text, nullptr);
}

bool kyLight_EngineInit(kyEngine*)
{
    kyLightTables_Get();
    return true;
}

void kyLight_EngineShutdown()
{
    // The module's lookups go through these current pointers, so they are cleared to keep later
    // calls from reaching a freed engine or world.
    kyWorld_SetCurrentEngine(nullptr);
    kyWorld_SetCurrentWorld(nullptr);
    kyWorld_SetCurrentBSP(nullptr);
}

bool kyLight_WorldInit(kyWorld* a_World)
{
    a_World->Light = static_cast<kyLight_WorldData*>(kyRam_AllocateClear(sizeof(kyLight_WorldData)));
    if (!a_World->Light)
    {
        kyLight_LogError(__LINE__, "kyLight_WorldInit: out of memory");
        return false;
    }
    // Gives the styles values before the first render; kyLight_SetupDynamicLights then updates
    // them on each pass.
    kyLightStyle_Update(a_World->Light->Styles, KY_LIGHT_NUM_STYLES);
    return true;
}

// The slots lie inside this block, so every kyLight address handed out for the world ends here.
void kyLight_WorldShutdown(kyWorld* a_World)
{
    kyRam_Free(a_World->Light);
    a_World->Light = nullptr;
}

// Accepts a null world, so a caller may pass the current world without testing it.
kyLight_WorldData* kyLight_GetWorldData(const kyWorld* a_World)
{
    return a_World ? a_World->Light : nullptr;
}

// A slot's index is also its bit in a surface's DLightBits, so a light must stay in its slot while
// active. Slots are reused: an address kept after removal may later belong to another light.
kyLight* kyWorld_AddLight(kyWorld* a_World)
{
    kyLight_WorldData* data = a_World->Light;
    for (kyLight& light : data->Lights)
    {
        if (!light.Active)
        {
            // Wipes what the previous light left. With a radius of zero the new light reaches
            // nothing until its attributes are set.
            std::memset(&light, 0, sizeof(light));
            light.Active = true;
            ++data->NumLights;
            return &light;
        }
    }
    kyLight_LogError(__LINE__, "kyWorld_AddLight: all dynamic lights in use");
    return nullptr;
}

void kyWorld_RemoveLight(kyWorld* a_World, kyLight* a_Light)
{
    kyLight_WorldData* data = a_World->Light;
    // Membership is tested before a_Light is read. The Active test keeps a second removal from
    // lowering the count again.
    if (SlotIndex(data, a_Light) < 0 || !a_Light->Active)
        return;
    a_Light->Active = false;
    --data->NumLights;
}

bool kyWorld_SetLightAttributes(kyWorld* a_World, kyLight* a_Light, const kyVec3d* a_Pos,
                                const kyRGBA* a_Color, float a_Radius, bool a_CastShadow)
{
    if (SlotIndex(a_World->Light, a_Light) < 0)
    {
        kyLight_LogError(__LINE__, "kyWorld_SetLightAttributes: not a light of this world");
        return false;
    }
    a_Light->Pos = *a_Pos;
    // Kept as given for vertex lighting, which works in floats; the clamped IntColor below serves
    // the lightmap loops. Both must change together or the two kinds of lighting would disagree.
    a_Light->Color = *a_Color;
    a_Light->Radius = a_Radius;
    a_Light->CastShadow = a_CastShadow;
    a_Light->IntColor[0] = IntChannel(a_Color->R);
    a_Light->IntColor[1] = IntChannel(a_Color->G);
    a_Light->IntColor[2] = IntChannel(a_Color->B);
    return true;
}

// Kept in step with the Active flags by adding and removing; vertex lighting relies on it to skip
// the slots when it is zero.
int kyWorld_GetNumLights(const kyWorld* a_World)
{
    return a_World->Light->NumLights;
}

// Active lights may have gaps between them, so walk all the slots and test Active rather than
// stopping at the light count.
const kyLight* kyWorld_GetLights(const kyWorld* a_World)
{
    return a_World->Light->Lights;
}

void kyLight_SetCameraPos(const kyVec3d* a_Pos)
{
    MODULE_CameraPos = *a_Pos;
}

void kyLight_SetMirrorDepth(int a_Depth)
{
    MODULE_MirrorDepth = a_Depth;
}

const kyVec3d* kyLight_GetCameraPos()
{
    return &MODULE_CameraPos;
}

int kyLight_GetMirrorDepth()
{
    return MODULE_MirrorDepth;
}

// Leaves the current engine, world and BSP as they are, unlike kyLight_EngineShutdown.
void kyLight_Reset()
{
    kyLightTables_Get();
    MODULE_CameraPos = {0.0f, 0.0f, 0.0f};
    MODULE_MirrorDepth = 0;
}
