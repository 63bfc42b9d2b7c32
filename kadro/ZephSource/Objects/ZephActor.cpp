// The actor's construction, engine actor and world membership.

#include "ZephActor.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephActorDefMgr.h"
#include "ZephActorSettings.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"

#include "Actor/kyActor.h"
#include "World/kyWorld.h"
#include "crt/Rand.h"


namespace
{
// Pi divided by 180: a setting of 90 degrees becomes about 1.5708 radians.
constexpr float MODULE_DegreesToRadians = 0.017453292f;

bool MODULE_IsDamageTraced()
{
    return GET_GLOBAL_SETTING_DebugDamage().GetInt() != 0;
}
} // namespace

// The order matters: the transforms become identity before they are turned, the settings are bound
// before ReadSettings and Initialize read them, and the engine actor exists before the rotations,
// which push the transform to it. The flag update at the end has no effect until there is a sub
// level; AddToSubLevelWorld repeats it.
CZephActor::CZephActor(const std::string& a_Name, const std::string& a_ActorFileName)
    : CZephGO(a_Name), m_ActorFileName(a_ActorFileName), m_Motion(this)
{
    kyXForm3d_SetIdentity(&m_XForm);
    kyXForm3d_SetIdentity(&m_LastModelXForm);
    m_Settings = CZephActorSettings::GetActorSettings(m_ActorFileName);
    WEXASSERT(m_Settings != 0);
    ReadSettings();
    Initialize(m_Settings->GetActorDefName());
    RotateX(m_Settings->GetActorInitialRotationX() * MODULE_DegreesToRadians);
    RotateY(m_Settings->GetActorInitialRotationY() * MODULE_DegreesToRadians);
    RotateZ(m_Settings->GetActorInitialRotationZ() * MODULE_DegreesToRadians);
    SetRotationSpeed({m_Settings->GetActorRotationSpeedX(), m_Settings->GetActorRotationSpeedY(),
                      m_Settings->GetActorRotationSpeedZ()});
    UpdateActorFlags();
}

void CZephActor::ReadSettings()
{
    m_BlocksPlayer = m_Settings->GetActorBlocksPlayer();
    // One setting starts both shooting switches; SetCanBeShot can part them later.
    m_CanBeShotA = m_CanBeShotB = m_Settings->GetActorCanBeShot();
    m_BlocksLOS = m_Settings->GetActorBlocksLOS();
    m_Destroyable = m_Settings->GetActorDestroyable();
    // Must precede the trace below, which prints the drawn maximum.
    DrawMaxDamage();
    if (MODULE_IsDamageTraced())
        WexTrace("Create actor %s (%s) destroyable %s, max damage %f", GetName().c_str(),
                 GetWexName().c_str(), m_Destroyable ? "TRUE" : "FALSE", m_MaxDamage);
    const float scale = m_Settings->GetActorScale();
    // Only stored here; the engine actor receives it in AddToSubLevelWorld.
    m_Scale = {scale, scale, scale};
}

// Somewhere between the settings' minimum and maximum, by the run's random sequence.
void CZephActor::DrawMaxDamage()
{
    const float minimum = m_Settings->GetActorMinDamage();
    // The share runs from 0 to 0.9999 in steps of 0.0001. With limits 50 and 150, a remainder of
    // 2500 gives 0.25 and a maximum damage of 75. Each actor made takes one number from the shared
    // random sequence, so the order of creation affects the results.
    const float share = static_cast<float>(crt::rand() % 10000) * 0.0001f;
    m_MaxDamage = minimum + share * (m_Settings->GetActorMaxDamage() - minimum);
    // Written as a negated comparison so that a NaN is caught along with values below 1; either is
    // reported and replaced by 1.
    if (!(m_MaxDamage >= 1.0f))
    {
        ReportError(WexFormat("Invalid MaxDamage value %f", m_MaxDamage));
        m_MaxDamage = 1.0f;
    }
}

// Works from the outside in: the engine actor leaves its world before it is destroyed, its user
// data is cleared so that it no longer points at this object, and the definition it was made from
// is released after it.
CZephActor::~CZephActor()
{
    RemoveFromWorld();
    if (m_Actor)
        kyActor_SetUserData(m_Actor, nullptr);
    DestroyEngineActor();
    m_ActorDef = nullptr;
    m_Initialized = false;
    if (GET_GLOBAL_SETTING_DebugActorLighting().GetInt() != 0)
        WexTrace("Actor '%s' did %d FindVisibleSun calls in %d framecalls", GetName().c_str(),
                 m_FindVisibleSunCount, m_FrameCallCount);
}

void CZephActor::Initialize(const std::string& a_ActorDefName)
{
    // A second call would replace the definition under an existing engine actor.
    WEXASSERT(! m_Initialized);
    m_ActorDef = CZephEngine::Instance()->GetActorDefMgr()->GetActorDefByName(a_ActorDefName);
    WEXASSERT(! m_ActorDef.IsNull());
    CreateEngineActor();
    m_Initialized = true;
}

void CZephActor::CreateEngineActor()
{
    WEXASSERT(m_Actor==0);
    WEXASSERT(! m_ActorDef.IsNull());
    m_Actor = kyActor_Create(m_ActorDef->GetDefinition());
    WEXASSERT(m_Actor != 0);
    // GetFromKyrrexActor depends on this link to get from an engine actor back to its game object.
    kyActor_SetUserData(m_Actor, this);
}

void CZephActor::DestroyEngineActor()
{
    if (m_Actor)
        kyActor_Destroy(&m_Actor);
    // Null marks the engine actor as gone, which lets CreateEngineActor run again.
    m_Actor = nullptr;
}

kyActor* CZephActor::GetActor() const
{
    WEXASSERT(m_Actor != 0);
    return m_Actor;
}

CZephActorSettings* CZephActor::GetSettings() const
{
    WEXASSERT(m_Settings != 0);
    return m_Settings;
}

CZephActor* CZephActor::GetFromKyrrexActor(const kyActor* a_Actor)
{
    WEXASSERT(a_Actor != 0);
    void* userData = kyActor_GetUserData(a_Actor);
    WEXASSERT(userData != 0);
    // Valid because CreateEngineActor stores the pointer as a CZephActor*; storing another pointer
    // type as user data would break this cast.
    return static_cast<CZephActor*>(userData);
}

void CZephActor::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    // Leaving comes first, because AddToSubLevelWorld returns at once while the actor still counts
    // as being in a world.
    if (a_Old.IsNotNull())
        RemoveFromSubLevelWorld(a_Old);
    if (a_New.IsNotNull())
    {
        AddToSubLevelWorld(a_New);
        // Marks the pose changed so that the next sun test is made for the new surroundings.
        SetPoseChanged(true);
        kyActor_SetAlpha(GetActor(), m_Alpha);
    }
}

void CZephActor::SetAlpha(float a_Alpha)
{
    m_Alpha = a_Alpha;
    // Outside a world the value is only kept; DoOnSubLevelChange hands it over on entry.
    if (IsInWorld())
        kyActor_SetAlpha(GetActor(), m_Alpha);
}

// Brings a new world up to date with the state kept here. The actor has to be added before the
// rest, since the lighting calls need it in a world. An engine actor destroyed earlier is made
// anew first.
void CZephActor::AddToSubLevelWorld(const OwnerPointer& a_SubLevel)
{
    if (IsInWorld())
        return;
    if (!m_Actor)
        CreateEngineActor();
    // The adding call is itself the asserted condition, so the macro has to evaluate it in every
    // build.
    WEXASSERT_MSG(kyWorld_AddActor(a_SubLevel->GetKyrrexWorld(), m_Actor, m_ActorFlags, 0),
                  WexFormat("kyWorld_AddActor() fails for actor %s", GetName().c_str()));
    m_WorldSubLevel = a_SubLevel;
    UpdateActorFlags();
    PushXForm();
    kyActor_SetScale(m_Actor, m_Scale.X, m_Scale.Y, m_Scale.Z);
    UpdateLightingOptions();
    UpdateEngineBoxes();
}

void CZephActor::RemoveFromSubLevelWorld(const OwnerPointer& a_SubLevel)
{
    if (!IsInWorld())
        return;
    // a_SubLevel must be the one whose world holds the actor; it is not compared with
    // m_WorldSubLevel.
    WEXASSERT_MSG(kyWorld_RemoveActor(a_SubLevel->GetKyrrexWorld(), m_Actor),
                  WexFormat("kyWorld_RemoveActor() fails for actor %s", GetName().c_str()));
    m_WorldSubLevel = nullptr;
}

void CZephActor::RemoveFromWorld()
{
    // Passes a copy, because the callee takes a reference and sets m_WorldSubLevel to null.
    if (IsInWorld())
        RemoveFromSubLevelWorld(OwnerPointer(m_WorldSubLevel));
}

int CZephActor::GetUserFlags() const
{
    // Each switch adds its own bit: with all on but line of sight the result is 1 + 2 + 4 + 8 =
    // 15, and with that one too it is 31.
    return (m_BlocksPlayer ? USER_FLAG_BLOCKS_PLAYER : 0) | (m_BlocksAI ? USER_FLAG_BLOCKS_AI : 0) |
           (m_CanBeShotA ? USER_FLAG_CAN_BE_SHOT_A : 0) | (m_CanBeShotB ? USER_FLAG_CAN_BE_SHOT_B : 0) |
           (m_BlocksLOS ? USER_FLAG_BLOCKS_LOS : 0);
}

void CZephActor::UpdateActorFlags()
{
    // Switches changed outside a sub level are not lost, as they are sent when the actor enters a
    // world.
    if (!TestSubLevel())
        return;
    kyWorld_SetActorUserFlags(GetSubLevel()->GetKyrrexWorld(), GetActor(), GetUserFlags());
}

// Touches only the collision bit, so the initial flags 9 become 1 when it is turned off and the
// actor is still drawn in the main view. Outside a world the new flags wait in m_ActorFlags for
// kyWorld_AddActor.
void CZephActor::SetAllowActorCollision(bool a_Allow)
{
    if (a_Allow)
        m_ActorFlags |= ACTOR_FLAGS_COLLIDES;
    else
        m_ActorFlags &= ~ACTOR_FLAGS_COLLIDES;
    if (IsInWorld())
        kyWorld_SetActorFlags(m_WorldSubLevel->GetKyrrexWorld(), GetActor(), m_ActorFlags);
}
