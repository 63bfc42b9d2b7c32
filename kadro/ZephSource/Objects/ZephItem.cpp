/*
 * Runs the life of a pick-up as a small state machine driven by frame calls. A new item begins in
 * the appearing state, and a touch by the player only marks it as picked up. The next frame call
 * then plays the sound, takes it out of the world and lets it wait. A respawning item returns
 * through the appearing state, in which it can already be taken. Position and scale are computed
 * from the base position and scale kept in the item, and the settings record and float phase
 * counter are shared by the items.
 */
#include "ZephItem.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexSetting.h"
#include "ZephClock.h"
#include "ZephEngine.h"
#include "ZephHUD.h"
#include "ZephPlayer.h"
#include "ZephSound.h"
#include "ZephSoundSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float MODULE_TwoPi = 2.0f * std::numbers::pi_v<float>;

SZephItemSettings MODULE_Settings;
// Set by ReadSettings itself, so an explicit call made before the first GetItemSettings is not
// followed by a second read.
bool MODULE_SettingsRead = false;
// The float phase of the last item made, in quarters of a cycle.
float MODULE_PhaseCounter = 0.0f;

float MODULE_Read(const char* a_Name, float a_Default)
{
    return CWexSetting(a_Name, "General", a_Default, ZephGetItemsIniFileName()).GetFloat();
}

CZephSoundSystem* MODULE_SoundSystem()
{
    CZephSoundSystem* soundSystem = CZephEngine::Instance()->GetSoundSystem();
    WEXASSERT_MSG(soundSystem != nullptr, "m_SoundSystem");
    return soundSystem;
}
} // namespace

std::string ZephGetItemsIniFileName()
{
    return ".\\Settings\\Items.ini";
}

// The values are gathered in a local record that starts with the struct's defaults and replaces
// the shared one in a single step at the end.
void CZephItem::ReadSettings()
{
    SZephItemSettings settings;
    const float respawnTime = MODULE_Read("RespawnTime", 20.0f);
    if (!CZephClock::FromSeconds(respawnTime, settings.m_RespawnTime))
        WexLogError(__FILE__, __LINE__,
                    WexFormat("Items.ini: RespawnTime %f is out of range; %d ms is used", respawnTime,
                              settings.m_RespawnTime));
    settings.m_ItemYOffset = MODULE_Read("ItemYOffset", 18.0f);
    settings.m_Float = CWexSetting("Float", "General", 0, ZephGetItemsIniFileName()).GetBool();
    const float floatSpeed = MODULE_Read("FloatSpeed", 1.0f);
    // FloatSpeed is the length of one cycle in seconds: 2.0 gives about 3.14 radians a second, one
    // bounce in two seconds. The test also keeps zero out of the division.
    if (floatSpeed > 0.0f)
        settings.m_FloatPhaseSpeed = MODULE_TwoPi / floatSpeed;
    else
        WexLogError(__FILE__, __LINE__, "Items.ini: FloatSpeed must be above 0; 1.0 is used");
    // Kept in the file with their defaults; nothing uses them.
    MODULE_Read("FloatAmplitude", 0.25f);
    MODULE_Read("FloatHeight", 0.5f);
    MODULE_Read("RotateSpeed", 2.0f);
    MODULE_Settings = settings;
    MODULE_SettingsRead = true;
}

// The reference is to the shared record, so a later ReadSettings shows through it. An item's own
// m_RespawnTime and m_Float are copies made at construction and do not follow.
const SZephItemSettings& CZephItem::GetItemSettings()
{
    if (!MODULE_SettingsRead)
        ReadSettings();
    return MODULE_Settings;
}

void CZephItem::ResetFloatPhasesForTests()
{
    MODULE_PhaseCounter = 0.0f;
}

CZephItem::CZephItem(const std::string& a_Name, const std::string& a_ActorName, bool a_Respawns,
                     int /*a_Number1*/, int /*a_Number2*/, const char* a_Text, const std::string& a_String)
    : CZephActor(a_Name, a_ActorName), m_Respawns(a_Respawns), m_RespawnTime(GetItemSettings().m_RespawnTime),
      m_Text(a_Text ? a_Text : ""), m_String(a_String), m_Float(GetItemSettings().m_Float)
{
    SetBlocksPlayer(false);
    SetBlocksAI(false);
    SetCanBeShot(false, false);
    SetBlocksLOS(false);
    UpdateActorFlags();
    if (m_Float)
    {
        // Without its motion the item stops floating altogether, so AdvanceMotion never poses a
        // motion that failed to initialize.
        m_FloatMotion.Start("bounce", false, 1.0f);
        if (!m_FloatMotion.IsInitialized())
        {
            ReportWarning("Float motion missing");
            m_Float = false;
        }
    }
    // Neighbouring items get phases a quarter cycle apart so that they do not bob in step: after a
    // reset the first gets a quarter, then a half, three quarters and 0. Items that do not float
    // advance the counter too.
    MODULE_PhaseCounter = std::fmod(MODULE_PhaseCounter + 1.0f, 4.0f);
    m_FloatPhase = MODULE_PhaseCounter / 4.0f * MODULE_TwoPi;
    // Kept before DoOnRender shrinks the actor; Start and Appear scale from this value, never from
    // the current one.
    m_Scale = GetScale();
}

CZephItem::~CZephItem()
{
    StopAmbientSound();
}

// May be called repeatedly, as a null pointer is skipped and the pointer is cleared afterwards.
void CZephItem::StopAmbientSound()
{
    if (m_AmbientSound.IsNotNull())
        m_AmbientSound->Stop();
    m_AmbientSound = nullptr;
}

kyVec3d CZephItem::Hover(float a_Share) const
{
    return {m_BasePosition.X, m_BasePosition.Y + GetItemSettings().m_ItemYOffset * a_Share, m_BasePosition.Z};
}

void CZephItem::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZephActor::DoOnSubLevelChange(a_Old, a_New);
    StopAmbientSound();
    // Makes the next frame call run Start again, which takes the new floor position as the base.
    // The state is left as it is.
    m_Started = false;
    if (a_New.IsNotNull())
        SetPosition(FindFloor(GetPosition(), 0));
}

void CZephItem::DoOnRender()
{
    if (!m_Started)
        SetScale(0.001f, 0.001f, 0.001f);
}

void CZephItem::Start()
{
    m_Started = true;
    const CZephSoundFileName* ambient = GetAmbientSound();
    m_AmbientSound =
        ambient ? MODULE_SoundSystem()->PlaySound(*ambient, GetPosition(), true, true, 1.0f, 0.0f, 0.0f)
                : nullptr;
    // Must be taken before the item is raised, or the hover height would be added to the base
    // itself.
    m_BasePosition = GetPosition();
    SetPosition(Hover(1.0f));
    SetScale(m_Scale.X, m_Scale.Y, m_Scale.Z);
}

void CZephItem::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Has to come before RunState, because Appear works from the base position. In this same call
    // a respawning item's full size is replaced by the first step of its growth.
    if (!m_Started)
        Start();
    RunState(a_Now, a_Elapsed);
    CZephActor::DoOnFrameCall(a_Now, a_Elapsed);
}

void CZephItem::RunState(int a_Now, int a_Elapsed)
{
    switch (m_State)
    {
    case ITEM_PICKED_UP:
        OnPickedUp(a_Now);
        break;
    case ITEM_PRESENT:
        break;
    case ITEM_WAITING:
        if (!m_Respawns)
            m_State = ITEM_PRESENT;
        else if (CZephClock::TimeDiff(a_Now, m_PickUpTime) > m_RespawnTime)
        {
            m_State = ITEM_APPEARING;
            // Zero tells Appear that this is its first step, the one that puts the item back into
            // the world.
            m_AppearTime = 0;
        }
        break;
    case ITEM_APPEARING:
        // An item that does not respawn stays in this state at the full size and height Start gave
        // it, and can be taken there.
        if (m_Respawns)
            Appear(a_Elapsed);
        break;
    default:
        WEXASSERT_MSG(false, "Unknown FSM state");
    }
}

// Runs in the frame call after TryPickUp, so the respawn time counts from this frame and not from
// the touch.
void CZephItem::OnPickedUp(int a_Now)
{
    if (const CZephSoundFileName* sound = GetPickUpSound())
        MODULE_SoundSystem()->CreateSound(*sound, false, 1.0f, 0.0f, 0.0f);
    StopAmbientSound();
    m_PickUpTime = a_Now;
    m_State = ITEM_WAITING;
    if (IsInWorld())
        RemoveFromSubLevelWorld(GetSubLevel());
}

// Grows out of nothing with a dying wobble and rises to the hover height in the first
// second; present once the respawn time has passed again.
void CZephItem::Appear(int a_Elapsed)
{
    // Has to be read before the elapsed time is added.
    const bool first = m_AppearTime == 0;
    m_AppearTime += a_Elapsed;
    // The wobble only approaches full size, so the exact scale and height are set once the time is
    // over.
    if (m_AppearTime > GetItemSettings().m_RespawnTime)
    {
        m_State = ITEM_PRESENT;
        SetScale(m_Scale.X, m_Scale.Y, m_Scale.Z);
        SetPosition(Hover(1.0f));
    }
    else
    {
        // At 500 ms, s is 0.25 and damping about 0.69: wobble is 1, depth about 1.69 and the
        // height half the hover height. At 0 ms both scales are 0.
        const float t = static_cast<float>(m_AppearTime) * 0.001f;
        const float s = t * t;
        const float damping = std::exp(-1.5f * s);
        const float wobble = 1.0f - damping * std::cos(6.0f * std::numbers::pi_v<float> * s);
        const float depth = 1.0f - damping * std::cos(4.0f * std::numbers::pi_v<float> * s);
        SetScale(m_Scale.X * wobble, m_Scale.Y * wobble, m_Scale.Z * depth);
        SetPosition(Hover(static_cast<float>(std::min(m_AppearTime, 1000)) / 1000.0f));
    }
    if (first && !IsInWorld())
        AddToSubLevelWorld(GetSubLevel());
    UpdateEngineBoxes();
}

void CZephItem::AdvanceMotion(int /*a_Now*/, int a_Elapsed)
{
    if (!m_Float)
        return;
    m_FloatPhase += CZephClock::ToSeconds(a_Elapsed) * GetItemSettings().m_FloatPhaseSpeed;
    // One subtraction is enough for a step shorter than a cycle; it keeps the part passed to the
    // motion from 0 up to 1.
    if (m_FloatPhase >= MODULE_TwoPi)
        m_FloatPhase -= MODULE_TwoPi;
    m_FloatMotion.SetPart(m_FloatPhase / MODULE_TwoPi);
    m_FloatMotion.ApplyPose(a_Elapsed);
}

void CZephItem::DoOnCollide(CZephGO* a_Other)
{
    // TryPickUp stands last because it has effects: it must not run for anything but the player.
    if (a_Other == nullptr || a_Other != GetSubLevel()->GetPlayer() || !TryPickUp())
        return;
    auto* player = dynamic_cast<CZephPlayer*>(a_Other);
    WEXASSERT(player != 0);
    player->GetHUD()->DoOnItemPickedUp(this);
}

// An item already picked up or waiting is refused, so one touch cannot count twice. When
// DoOnPickUp declines, the state stays and a later touch may try again.
bool CZephItem::TryPickUp()
{
    if ((m_State != ITEM_PRESENT && m_State != ITEM_APPEARING) || !GetCanBePickedUp())
        return false;
    const bool secret = FoundSecret();
    const bool taken = DoOnPickUp(secret);
    if (taken)
    {
        FireScriptEvent("PickupCommand");
        m_State = ITEM_PICKED_UP;
    }
    return taken;
}

bool CZephItem::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (WexCompareNoCase(a_Command, "Destroy") == CR_EQUAL)
    {
        ScheduleDestroy();
        return true;
    }
    return CZephActor::DoOnCommand(a_Command, a_Sender, a_Arguments);
}
