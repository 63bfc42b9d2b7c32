// The hero's frame: the framework's player frame, then the motion state machine that
// picks the body's motions, and the placing of body, lights and marker.
#include "KDPlayer.h"

#include "CharAnimActor.h"
#include "KdDop.h"
#include "KdInput.h"
#include "KdPlayerInput.h"
#include "KdPlayerProperties.h"
#include "KdTargetEffect.h"
#include "KdXForm.h"

#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephInput.h"
#include "ZephLight.h"

namespace
{
// The water bit of the player's contents.
constexpr unsigned CONTENTS_WATER = 0x10000u;
// The hero's light floats this far above the body's centre.
constexpr float HERO_GLOW_RISE = 20.0f;
// While this hint is set and the hero isn't jumping, UpdateMotionState asks for "fall1" even
// without a ledge drop.
constexpr int HINT_FALL = 12;

struct SMotion
{
    int m_State;
    const char* m_Name;
    bool m_Loop;
    // The speed 0 of "shoot1" leaves its pace to ChargeShot, which runs later in the same frame.
    float m_Speed;
};
// The motion each state starts; the dropped state has none of its own.
constexpr SMotion MOTIONS[] = {
    {CKDPlayer::MS_STANDING, "idle", true, 1.0f},
    {CKDPlayer::MS_WALKING_FORWARD, "walkfw", true, 1.0f},
    {CKDPlayer::MS_WALKING_BACKWARD, "walkbw", true, 2.2f},
    {CKDPlayer::MS_JUMPING, "jump1", true, 1.4f},
    {CKDPlayer::MS_STRAFING_LEFT, "strafel", true, 2.4f},
    {CKDPlayer::MS_STRAFING_RIGHT, "strafer", true, 2.4f},
    {CKDPlayer::MS_DEAD, "death", false, 1.6f},
    {CKDPlayer::MS_HURT, "hit", false, 1.5f},
    {CKDPlayer::MS_FIRING, "shoot1", false, 0.0f},
};

// Null for MS_DROPPED, so callers must check; UpdateMotionState starts "fall1" for that state
// itself.
const SMotion* MotionOf(int a_State)
{
    for (const SMotion& motion : MOTIONS)
        if (motion.m_State == a_State)
            return &motion;
    return nullptr;
}
} // namespace

void CKDPlayer::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    WEXTRACE_SCOPE();
    // The mark is taken before the framework's frame, so that health lost during the very first
    // frame already counts as a hit.
    if (!m_HealthSeen)
    {
        m_LastHealth = GetProperties().GetHealth();
        m_HealthSeen = true;
    }
    // DoHandleInput, DoMove and the motion state all read this flag, so it is set before the
    // framework's frame runs.
    m_CameraBlocked = KdIsTriggerCameraMode(GetCameraMode());
    CZephPlayer::DoOnFrameCall(a_Now, a_Elapsed);
    FindFloor();
    const float heightAboveFloor = GetHeightAboveFloor();
    if (auto* input = dynamic_cast<CKdInput*>(CZephApplication::Instance()->GetInput()); input && m_Camera)
    {
        if (const int preset = input->GetSelectedWeapon(); preset >= 0)
            GetDop()->SetViewPreset(preset);
    }
    m_CutScene.DoOnFrameCall(a_Now, a_Elapsed);

    if (m_HeroGlow && m_Actor)
    {
        kyVec3d centre = GetActor()->GetCenter();
        centre.Y += HERO_GLOW_RISE;
        m_HeroGlow->SetPosition(centre);
    }
    if (m_Actor)
    {
        // State first, then place, then the body's own frame: the body advances with the motion
        // and position of this frame, not the last one.
        UpdateMotionState(a_Now, heightAboveFloor);
        PlaceBody();
        m_Actor->OnFrameCall(a_Now, a_Elapsed);
    }
    if (m_TargetEffect)
    {
        m_TargetEffect->OnFrameCall(a_Now, a_Elapsed);
        // A marker that has gone inactive also ends the camera's aim; the call does nothing when
        // the camera is not on a target.
        if (!GetTargetEffect()->IsActive())
            RestoreTargetCamera();
    }
    // The camera runs last, once the hero and its body have their places for this frame.
    if (m_Camera)
        m_Camera->OnFrameCall(a_Now, a_Elapsed);
}

void CKDPlayer::UpdateMotionState(int a_Now, float a_HeightAboveFloor)
{
    bool dropped = false;
    const int state = ChooseMotionState(a_Now, a_HeightAboveFloor, dropped);
    const bool changed = state != m_LastMotionState;
    m_LastMotionState = state;
    m_MotionState = state;
    // A shot under way keeps its motion until UpdateShot ends it or a hit clears m_Firing. A drop
    // gets "fall1" below, and "re-spawn" must not be replaced, as UpdateRespawn would start it
    // over.
    if (changed && !m_Firing && !dropped && !m_Respawning)
        StartMotion(a_Now, state);
    UpdateRespawn();
    UpdateShot(a_Now);
    if (m_MotionState != MS_JUMPING && !m_Jumping && (dropped || m_HintMotion == HINT_FALL))
        GetActor()->SetMotion("fall1", false, 1.5f);
}

int CKDPlayer::ChooseMotionState(int a_Now, float a_HeightAboveFloor, bool& a_Dropped)
{
    CKdPlayerProperties& properties = GetProperties();
    const CKdPlayerInput& input = GetInput();
    const float health = properties.GetHealth();
    // Example: with the mark at 100 and health at 80 the hero is hurt and the mark falls to 80, so
    // the next frame at 80 is no new hit.
    const bool hurt = health < m_LastHealth;
    // Healing raises the mark, so that the next hit counts as one.
    if (health > m_LastHealth)
        m_LastHealth = health;
    const bool dead = properties.IsDead();
    const bool inWater = (GetContentFlags() & CONTENTS_WATER) != 0;

    // Starts from the last state, which stays where no branch below picks another, as in the air
    // without a jump.
    int state = m_MotionState;
    if (dead || hurt || !IsControlEnabled() || m_CameraBlocked)
    {
        if (hurt)
        {
            m_LastHealth = health;
            m_Firing = false;
        }
        // In water there is no early return: a dead, hurt or held hero gets its state from the
        // input below.
        if (!inWater)
        {
            SwitchGlowOff();
            return dead ? MS_DEAD : (hurt ? MS_HURT : MS_STANDING);
        }
    }

    const kyVec3d movement = input.GetMovement();
    const bool onFloor = a_HeightAboveFloor <= 0.0f;
    if (input.IsJumping())
        state = MS_JUMPING;
    else
    {
        m_Jumping = false;
        if (input.IsMoving() && !input.IsStrafing() && movement.X == 0.0f)
        {
            // Negative Z is forward. Off the floor the walk is not picked and the earlier state
            // stays.
            if (onFloor)
                state = movement.Z < 0.0f ? MS_WALKING_FORWARD : MS_WALKING_BACKWARD;
        }
        else if (input.IsStrafing() || m_TargetFound != 0)
        {
            if (movement.X < 0.0f)
                state = MS_STRAFING_LEFT;
            else if (movement.X > 0.0f)
                state = MS_STRAFING_RIGHT;
        }
    }
    // Asked once a frame, because each call moves the height it compares with.
    a_Dropped = HasDroppedOffLedge();
    if (state == MS_HURT)
    {
        if (GetActor()->GetMotion().IsFinished())
            state = MS_STANDING;
    }
    else if (!input.IsMoving() && !m_Jumping && onFloor)
        state = MS_STANDING;
    // Fire overrides walking and jumping, but not a hit still playing, and needs at least one
    // skill.
    if (CZephApplication::Instance()->GetInput()->IsFirePressed() && state != MS_HURT &&
        properties.GetSkills() != 0)
    {
        SwitchGlowOn(a_Now);
        state = MS_FIRING;
    }
    // Checked last, so a drop replaces even the firing state; a jump is never taken for a drop.
    if (a_Dropped && state != MS_JUMPING && !m_Jumping)
        state = MS_DROPPED;
    return state;
}

void CKDPlayer::StartMotion(int a_Now, int a_State)
{
    if (const SMotion* motion = MotionOf(a_State))
        GetActor()->SetMotion(motion->m_Name, motion->m_Loop, motion->m_Speed);
    if (a_State == MS_JUMPING)
    {
        m_Jumping = true;
        // "jump2" replaces the "jump1" started just above, and the flag is used up.
        if (m_SuperJump)
        {
            GetActor()->SetMotion("jump2", true, 1.3f);
            m_SuperJump = false;
        }
    }
    else if (a_State == MS_FIRING)
        StartShot(a_Now);
}

void CKDPlayer::UpdateRespawn()
{
    if (!m_Respawning)
        return;
    CCharAnimActor* body = GetActor();
    // The motion's name tells how far the respawn is: the first call starts it, later ones wait,
    // and the one that finds it finished gives control back.
    if (body->GetMotion().GetMotionName() != "re-spawn")
        body->SetMotion("re-spawn", false, 1.0f);
    else if (body->GetMotion().IsFinished())
    {
        body->SetMotion("idle", true, 1.7f);
        EnableControl();
        m_MotionState = MS_STANDING;
        m_Respawning = false;
    }
}

void CKDPlayer::PlaceBody()
{
    CCharAnimActor* body = GetActor();
    kyVec3d feet = GetPosition();
    // Puts the body's origin at the bottom of the collision box: a position of Y 100 with a lowest
    // point of -50 gives 50.
    feet.Y += GetCollision().GetExtBox().Min.Y;
    const kyXForm3d xform = KdXFormFromForward(GetCamera()->GetXForm(), feet);
    if (body->IsHidden())
        return;
    body->SetXForm(xform);
}

bool CKDPlayer::HasDroppedOffLedge()
{
    FindFloor();
    const float height = GetHeightAboveFloor();
    if (height <= 0.0f)
        return false;
    // Example: 10 at the last probe and 95 now is 85 farther, a drop; the next probe compares with
    // 95. The first probe only sets the mark, and a hero on the floor leaves it unchanged.
    const bool dropped = m_LedgeHeightSeen && height - m_LastLedgeHeight > LEDGE_DROP;
    m_LastLedgeHeight = height;
    m_LedgeHeightSeen = true;
    return dropped;
}
