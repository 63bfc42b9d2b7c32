// The sound system's 3D part: the distances of the current sub level and what the
// current camera hears of a sound at a place.

#include "ZephEngine.h"
#include "ZephSoundSettings.h"
#include "ZephSoundSystem.h"

#include "Camera/kyCamera.h"
#include "Sound/kySound3D.h"

namespace
{
// The minimum distance is set in metres; the engine hears in world units.
constexpr float MODULE_WorldUnitsPerMeter = 32.0f;
} // namespace

void CZephSoundSystem::Apply3DSettings(const std::string& a_SubLevelSection)
{
    const SZephSoundDistances distances = ZephReadSoundDistances(a_SubLevelSection, ZephReadSoundDistances());
    m_MinDistanceMeters = distances.MinDistanceMeters;
    SetMaxDistanceFactor(distances.MaxDistanceFactor);
}

void CZephSoundSystem::SetMaxDistanceFactor(float a_Factor)
{
    m_MaxDistanceFactor = a_Factor;
    kySound3D_SetMaxDistanceFactor(a_Factor);
}

kyWorld* CZephSoundSystem::GetListenerWorld() const
{
    if (m_ListenerSubLevel.IsNull() || !m_ListenerSubLevel->HasKyrrexWorld())
        return nullptr;
    return m_ListenerSubLevel->GetKyrrexWorld();
}

// Without a world the engine has nothing to answer: the values stay as asked.
bool CZephSoundSystem::Apply3D(const kyVec3d& a_Position, float& a_Volume, float& a_Frequency,
                               float& a_Pan) const
{
    if (m_3DSoundAllowed.GetInt() == 0)
        return false;
    kyWorld* world = GetListenerWorld();
    const CZephEngine* engine = CZephEngine::FindInstance();
    if (world == nullptr || engine == nullptr)
        return false;
    const CZephEngine::CameraPointer camera = engine->GetCurrentCamera();
    if (camera.IsNull() || !camera->IsInitialized())
        return false;
    constexpr float NOT_HEARD = -1.0f;
    float volume = NOT_HEARD;
    float pan = 0.0f;
    float frequency = 1.0f;
    kySound3D_ComputeConfig(world, kyCamera_GetWorldXForm(camera->GetCamera()), &a_Position,
                            m_MinDistanceMeters * MODULE_WorldUnitsPerMeter, 0.0f, &volume, &pan, &frequency);
    if (volume == NOT_HEARD)
        return false;
    a_Volume *= LogToLin(volume);
    a_Frequency *= frequency;
    a_Pan += pan;
    return true;
}
