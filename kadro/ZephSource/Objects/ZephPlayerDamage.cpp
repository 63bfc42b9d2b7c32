// The player's damage, death sequence and respawn, its contents and landing damage and
// the jump, landing and loop sounds.
#include "ZephPlayer.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexLog.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephHUD.h"
#include "ZephInput.h"
#include "ZephPlayerConstants.h"
#include "ZephPlayerDamage.h"
#include "ZephPlayerFile.h"
#include "ZephPlayerGameProperties.h"
#include "ZephPlayerInput.h"
#include "ZephSoundSystem.h"
#include "ZephWorld.h"

#include "crt/Rand.h"
#include "Engine/kyQuaternion.h"
#include "Engine/kyXForm3d.h"

#include <algorithm>

namespace
{
constexpr unsigned MODULE_CONTENTS_WATER = 0x10000u;
constexpr unsigned MODULE_CONTENTS_OOZE = 0x20000u;
constexpr int MODULE_DEATH_PHASE = 1000;
// Milliseconds, like the elapsed time that UpdateDeath adds up against it.
constexpr int MODULE_PLACED_PAUSE = 5000;
constexpr float MODULE_QUARTER_TURN = 1.5707964f;
constexpr float MODULE_PI = 3.1415927f;
// The death voice has played since the last hit that did not kill.
bool MODULE_DeathVoicePlayed = false;

// Section "Player" of the game settings, read on first use.
struct SDamageSettings
{
    float DeathDamagePerSecond;
    float OozeDamagePerSecond;
    float MinNoDamageImpactSpeedFactor;
    float MaxNoDamageImpactSpeedFactor;
    float DamageAtDoubleImpact;
};

// The lambda runs once, when the static is first reached. Later edits of the settings file
// therefore have no effect until the program starts again.
const SDamageSettings& MODULE_DamageSettings()
{
    static const SDamageSettings settings = []
    {
        const std::string ini = ZephGetGameIniFileName();
        const auto plain = [&ini](const char* a_Key, const char* a_Default)
        { return CWexSetting(a_Key, "Player", a_Default, ini).GetFloat(); };
        return SDamageSettings{
            CWexFloatSetting("DeathDamagePerSecond", "Player", 200.0f, 0.0f, 1000.0f, ini).GetFloat(),
            CWexFloatSetting("OozeDamagePerSecond", "Player", 3.0f, 0.0f, 100.0f, ini).GetFloat(),
            plain("MinNoDamageImpactSpeedFactor", "0.05"), plain("MaxNoDamageImpactSpeedFactor", "2.0"),
            plain("DamageAtDoubleImpact", "100.0")};
    }();
    return settings;
}

CZephSoundSystem* MODULE_SoundSystem()
{
    CZephSoundSystem* soundSystem = CZephEngine::Instance()->GetSoundSystem();
    WEXASSERT_MSG(soundSystem != nullptr, "m_SoundSystem");
    return soundSystem;
}

// The view-tilt angles of a hit from a_Attacker: a turn of the damage's size about the
// axis across the line of attack.
kyVec3d TiltAngles(float a_Amount, const kyVec3d& a_From, const kyVec3d& a_Attacker)
{
    const kyVec3d up{0.0f, 1.0f, 0.0f};
    kyVec3d line;
    kyVec3d_Subtract(&a_Attacker, &a_From, &line);
    kyVec3d axis;
    kyVec3d_CrossProduct(&up, &line, &axis);
    // The cross product vanishes when the line is vertical or has no length. The x axis then
    // stands in, since a zero vector can not be normalized.
    if (kyVec3d_Length(&axis) == 0.0f)
        axis = kyVec3d{1.0f, 0.0f, 0.0f};
    kyVec3d_Normalize(&axis);
    kyQuaternion rotation;
    // An amount of 100 gives half a turn, 50 a quarter turn and 10 about 0.31 radians.
    kyQuaternion_SetFromAxisAngle(&rotation, &axis, a_Amount * MODULE_PI * 0.01f);
    kyXForm3d matrix;
    kyQuaternion_ToMatrix(&rotation, &matrix);
    kyVec3d angles;
    kyXForm3d_GetEulerAngles(&matrix, &angles);
    return angles;
}
} // namespace

EZephGroundKind ZephGetGroundKind(unsigned a_ContentFlags)
{
    // Ooze is tested first, so contents with both bits count as ooze. The result also indexes the
    // landing and jump sound tables.
    if (a_ContentFlags & MODULE_CONTENTS_OOZE)
        return ZEPH_GROUND_OOZE;
    if (a_ContentFlags & MODULE_CONTENTS_WATER)
        return ZEPH_GROUND_WATER;
    return ZEPH_GROUND_OTHER;
}

CZephPlayer::SoundPointer CZephPlayer::PlayOnce(const CZephSoundFileName* a_FileName, float a_Volume) const
{
    if (a_FileName == nullptr)
        return SoundPointer();
    return MODULE_SoundSystem()->CreateSound(*a_FileName, false, a_Volume, 0.0f, 0.0f);
}

// ReactToHit runs before the health changes, so a hit that AddHealth refuses still shows its
// direction on the HUD. A refused hit ends there, without a sound or a death check.
void CZephPlayer::DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* /*a_Position*/)
{
    WEXASSERT(a_Amount >= 0.0f);
    ReactToHit(a_Amount, a_Attacker);
    if (!GetGameProperties()->AddHealth(-a_Amount, 0, false))
        return;
    if (IsDead())
    {
        StartDeathSequence();
        return;
    }
    // The player survived this hit, so the next death may be voiced again.
    MODULE_DeathVoicePlayed = false;
    const bool hurtSoundPlays = m_HurtSound.IsNotNull() && m_HurtSound->IsPlaying();
    if (hurtSoundPlays || m_HurtPause.GetAlive())
        return;
    if (const SZephPlayerSoundNames* names = DoGetSoundNames())
    {
        // 40 and more is heavy, 10 up to just below 40 medium, the rest light: 25 plays the medium
        // sound.
        const CZephSoundFileName* hurt =
            a_Amount >= 40.0f ? names->HurtHeavy : (a_Amount >= 10.0f ? names->HurtMedium : names->HurtLight);
        m_HurtSound = PlayOnce(hurt, 1.0f);
    }
    // The random part runs from 0 to 499.95, so the pause lies between 1000 and 1499. It keeps
    // rapid hits, such as damage dealt frame by frame, from crying out at once again.
    m_HurtPause = CZephLifeTime(static_cast<int>(1000.0f + static_cast<float>(crt::rand() % 10000) * 0.05f));
}

void CZephPlayer::ReactToHit(float a_Amount, CZephGO* a_Attacker)
{
    if (a_Attacker == nullptr)
        return;
    const kyVec3d attacker = a_Attacker->GetPosition();
    // A position of exactly zero is treated like a missing attacker: no tilt and no HUD mark.
    if (attacker.X == 0.0f && attacker.Y == 0.0f && attacker.Z == 0.0f)
        return;
    // Relative to the player's own heading, so that the HUD can show the side the hit came from
    // whichever way the player looks.
    const float direction = WexNormalizeAngle(WexGetAngleXZBetween(m_Position, attacker) - GetYaw());
    if (!GetGameProperties()->IsInvulnerable())
        AddViewShake(TiltAngles(a_Amount, m_Position, attacker));
    GetHUD()->DoOnDamageFrom(direction);
}

void CZephPlayer::StopMoving()
{
    m_AirVelocity = kyVec3d{0.0f, 0.0f, 0.0f};
    m_CurrentVelocity = kyVec3d{0.0f, 0.0f, 0.0f};
}

// The forced amount is far beyond normal damage. The player is hidden and the sequence started
// only if the change was accepted and really left it dead.
void CZephPlayer::DoOnDestroy(CZephGO* /*a_Destroyer*/, const kyVec3d* /*a_Position*/)
{
    if (!GetGameProperties()->AddHealth(-100000000.0f, 0, true) || !IsDead())
        return;
    SetVisible(false);
    StartDeathSequence();
}

// Starts both timers together and marks the sequence as started, which keeps UpdateDeath from
// starting it again on the next frame. The voice flag is set even if the names hold no death
// sound.
void CZephPlayer::StartDeathSequence()
{
    const SZephPlayerSoundNames* names = DoGetSoundNames();
    if (names && !MODULE_DeathVoicePlayed)
    {
        PlayOnce(names->Death, 1.0f);
        MODULE_DeathVoicePlayed = true;
    }
    m_DyingTime = CZephLifeTime(MODULE_DEATH_PHASE);
    m_DeadTime = CZephLifeTime(MODULE_DEATH_PHASE);
    m_DeathSequenceStarted = true;
    m_WaitingForRespawn = false;
}

void CZephPlayer::UpdateDeath(int a_Now, int a_Elapsed)
{
    // A freshly placed player skips the death handling until more than 5000 ms have added up. At
    // 16 ms a frame that is the 313th frame, at 5008 ms.
    if (m_JustPlaced)
    {
        m_PlacedTime += a_Elapsed;
        if (m_PlacedTime > MODULE_PLACED_PAUSE)
        {
            m_JustPlaced = false;
            m_PlacedTime = 0;
        }
        return;
    }
    if (!IsDead())
    {
        m_DeathSequenceStarted = false;
        m_PlayerInput->ResetPitch();
        return;
    }
    // Health that ran out without a hit (a script, the console) starts the sequence here;
    // else the player would stay dead for good.
    if (!m_DeathSequenceStarted)
        StartDeathSequence();
    // Both timers must have run out. DoRespawn may do nothing, as when the user presses no key, so
    // the player can still be dead after it.
    if (!m_DyingTime.IsAlive(a_Now) && !m_DeadTime.IsAlive(a_Now))
    {
        DoRespawn();
        // A game that put the player back in place at once keeps its upright view.
        if (!IsDead())
            return;
        // Short spans repeat the request every few frames; the view stays down meanwhile.
        m_DyingTime = CZephLifeTime(1);
        m_DeadTime = CZephLifeTime(1);
        m_WaitingForRespawn = true;
    }
    // The view rolls from upright to a quarter turn on its side; at a progress of 0.5 the roll is
    // about -0.785 radians.
    m_PlayerInput->SetRoll(-GetDyingProgress() * MODULE_QUARTER_TURN);
}

float CZephPlayer::GetDyingProgress() const
{
    // While the player waits, UpdateDeath keeps restarting the timers with a very short span. The
    // flag pins the progress at 1 instead of letting it follow them.
    return m_WaitingForRespawn ? 1.0f : 1.0f - m_DyingTime.GetFraction();
}

float CZephPlayer::GetDyingSink() const
{
    // The eye sinks by at most four fifths of its height: with an eye height of 100 it is 40 lower
    // halfway through and 80 lower at the end.
    return IsDead() ? GetDyingProgress() * ZephGetPlayerConstants().EyeHeight * 0.8f : 0.0f;
}

// Waits for the user to jump, move or fire. A world with a respawn handler gets a script event and
// is left to place the player; without a world or a handler the sub level name "restart" is set
// instead.
void CZephPlayer::DoRespawn()
{
    if (!m_PlayerInput->IsJumpPressed() && !m_PlayerInput->WantsToMove())
    {
        CZephInput* input = CZephApplication::Instance()->GetInput();
        WEXASSERT(input != 0);
        if (!input->IsFirePressed())
            return;
    }
    // The request stays open until DoKill places the player. Without this test the script event
    // would fire again on each repeat from UpdateDeath.
    if (m_RespawnRequested)
        return;
    CZephWorld* world = CZephWorld::FindWorldObject(GetSubLevel());
    if (world != nullptr && world->GetHasRespawnHandler())
    {
        m_RespawnRequested = true;
        GetHUD()->DoOnRespawn(2500, true, true);
        world->FireScriptEvent("OnPlayerRespawnCommand");
    }
    else
        CZephApplication::Instance()->GetGame()->SetNewSubLevelName("restart");
}

// Puts the player back into play at the given place, with its health restored. Setting
// m_JustPlaced makes UpdateDeath leave the player alone for the same span that the HUD is given.
void CZephPlayer::DoKill(const kyVec3d& a_Position, float a_Heading)
{
    PlaceAt(GetRaisedPosition(a_Position), a_Heading);
    m_RespawnRequested = false;
    m_JustPlaced = true;
    GetHUD()->DoOnRespawn(MODULE_PLACED_PAUSE, false, true);
    GetGameProperties()->RestoreHealth();
}

void CZephPlayer::DealContentsDamage(unsigned a_ContentBit, float a_PerSecond, int a_Elapsed)
{
    // The elapsed time is in milliseconds, hence the factor 0.001: 200 a second over a frame of 20
    // ms deals 4. Without an attacker there is no view tilt and no HUD direction.
    if (m_RawContents & a_ContentBit)
        OnDamage(static_cast<float>(a_Elapsed) * a_PerSecond * 0.001f, nullptr, nullptr);
}

void CZephPlayer::DealDeadlyDamage(int a_Elapsed)
{
    DealContentsDamage(0x40000u, MODULE_DamageSettings().DeathDamagePerSecond, a_Elapsed);
}

void CZephPlayer::DealOozeDamage(int a_Elapsed)
{
    DealContentsDamage(MODULE_CONTENTS_OOZE, MODULE_DamageSettings().OozeDamagePerSecond, a_Elapsed);
}

void CZephPlayer::OnMoveStateChange(int a_OldState, int a_NewState, unsigned /*a_OldContents*/,
                                    unsigned a_NewContents, float /*a_Dt*/)
{
    if (a_NewState != a_OldState)
    {
        const SZephPlayerSoundNames* names = DoGetSoundNames();
        const EZephGroundKind ground = ZephGetGroundKind(a_NewContents);
        switch (a_NewState)
        {
        case PMS_WALKING:
            Land(names ? names->Landing[ground] : nullptr);
            break;
        case PMS_JUMPING:
            // Walking off an edge also enters this state; only a pressed jump makes the sound.
            if (m_PlayerInput->IsJumpPressed() && names)
                PlayOnce(names->Jump[ground], 1.0f);
            break;
        case PMS_STEPPING_UP:
        case PMS_DEBUG:
            break;
        default:
            WexLogError(__FILE__, __LINE__, "player is in unknown move state");
            break;
        }
    }
    // Runs even when the move state stayed the same, so that a changed loop name is picked up.
    UpdateLoopSound();
}

// With a jump speed of 5 and factors of 0.05 and 2, impacts below 0.25 are silent and those above
// 10 hurt. An impact of 15 has the ratio 1.5 and deals half of DamageAtDoubleImpact; an impact of
// 5 only plays the sound at volume 0.5.
void CZephPlayer::Land(const CZephSoundFileName* a_LandingSound)
{
    const SDamageSettings& settings = MODULE_DamageSettings();
    const float harmless = settings.MinNoDamageImpactSpeedFactor * m_JumpSpeed;
    const float hurting = settings.MaxNoDamageImpactSpeedFactor * m_JumpSpeed;
    const float impactSpeed = -(m_ImpactFactor * m_AirVelocity.Y);
    // Cleared only after the impact speed has been taken from it, and before the early return, so
    // that a soft landing ends the fall too.
    m_AirVelocity.Y = 0.0f;
    if (impactSpeed < harmless)
        return;
    const float ratio = impactSpeed / hurting;
    if (ratio > 1.0f)
        OnDamage((ratio - 1.0f) * settings.DamageAtDoubleImpact, this, nullptr);
    PlayOnce(a_LandingSound, std::min(ratio, 1.0f));
}

void CZephPlayer::UpdateLoopSound()
{
    const SZephPlayerSoundNames* names = DoGetSoundNames();
    // The name pointers are compared, not the texts. With no loop name the sound that is running
    // goes on.
    if (names == nullptr || names->Loop == nullptr || m_LoopSoundFileName == names->Loop)
        return;
    if (m_LoopSound.IsNotNull())
        m_LoopSound->Stop();
    m_LoopSound = MODULE_SoundSystem()->CreateSound(*names->Loop, true, 1.0f, 0.0f, 0.0f);
    m_LoopSoundFileName = names->Loop;
}

void ZephResetDeathVoiceForTests()
{
    MODULE_DeathVoicePlayed = false;
}
