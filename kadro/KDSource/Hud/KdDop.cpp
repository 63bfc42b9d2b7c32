/*
 * Drives the level camera for the hero through a set of modes. The setters store a mode's
 * parameters and go through SwitchTo, which remembers the previous mode and raises m_ModeChanged;
 * the next DoOnFrameCall works out position and rotation for the current mode and copies them to
 * the engine's camera. If SwitchTo refuses, the setters leave the stored parameters as they were.
 * Each frame ends by saving angles and positions as the starting point of the next, and entering a
 * sub level resets the saved positions.
 */
#include "KdDop.h"
#include "WexNumber.h"

#include "WexAssert.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephPlayer.h"
#include "ZephPlayerFile.h"
#include "ZephPlayerInput.h"

#include <cmath>

namespace
{
constexpr const char* MODULE_Section = "KdCamera";
constexpr float MODULE_SmallBox = 0.88f;
constexpr float MODULE_LargeBox = 8.0f;

kyExtBox Cube(float a_Half)
{
    return kyExtBox{{-a_Half, -a_Half, -a_Half}, {a_Half, a_Half, a_Half}};
}

bool InModeRange(int a_Mode)
{
    return a_Mode >= CM_FOLLOW && a_Mode <= CM_LAST;
}
} // namespace

CKdDop::CKdDop(CZephPlayer* a_Player, const SKdHeroCameraView& a_View)
    : CZephGO("KdCamera"), m_Player(a_Player), m_View(a_View),
      m_TurnSpeedSetting("TurnSpeed", MODULE_Section, 2.0f, 0.0f, 1000.0f, ZephGetGameIniFileName()),
      m_TurnRatioSetting("TurnRatio", MODULE_Section, 0.75f, 0.0f, 100.0f, ZephGetGameIniFileName()),
      m_TurnDelaySetting("TurnDelay", MODULE_Section, 0.0f, 0.0f, 100000.0f, ZephGetGameIniFileName()),
      m_TAccDelaySetting("TAccDelay", MODULE_Section, 0.0f, 0.0f, 100000.0f, ZephGetGameIniFileName()),
      m_ViewDistanceSetting("ViewDistance", MODULE_Section, 180.0f, 0.0f, 100000.0f,
                            ZephGetGameIniFileName()),
      m_TurnSpeed(m_TurnSpeedSetting.GetFloat()), m_TurnRatio(m_TurnRatioSetting.GetFloat()),
      m_SmallBox(OwnerPointer(), Cube(MODULE_SmallBox)), m_LargeBox(OwnerPointer(), Cube(MODULE_LargeBox))
{
    SetEnabled(false);
}

CKdDop::~CKdDop() = default;

void CKdDop::ActivateLevelCamera()
{
    CZephEngine* engine = CZephEngine::Instance();
    const CZephEngine::CameraPointer camera = engine->GetLevelCamera();
    WEXASSERT(camera.IsNotNull());
    camera->ResetOffsetXForm();
    camera->SetPosition(kyVec3d{0.0f, 0.0f, 0.0f});
    camera->SetRotation(kyVec3d{0.0f, 0.0f, 0.0f});
    camera->UpdateXForm();
    engine->SetCurrentCamera(camera);
    m_LastPosition = kyVec3d{0.0f, 0.0f, 0.0f};
    // Taking the player's present place as the last one keeps the first frame from seeing a jump
    // out of the previous sub level.
    m_LastPlayerPosition = GetPlayerPosition();
    m_FollowPlayerPosition = m_LastPlayerPosition;
    m_ViewPreset = 0;
}

void CKdDop::SetViewPreset(int a_Index)
{
    // An index out of range leaves the current preset in place, whereas KdGetViewPreset would fall
    // back to preset 0.
    if (a_Index >= 0 && a_Index < KD_NR_VIEW_PRESETS)
        m_ViewPreset = a_Index;
}

bool CKdDop::SwitchTo(int a_Mode, bool a_AllowSame)
{
    // Repeating the current mode is refused unless the caller allows it, so a trigger that fires
    // again does not restart a running mode. Callers allow it when their parameters differ.
    if (!InModeRange(a_Mode) || (a_Mode == m_Mode && !a_AllowSame))
        return false;
    m_PreviousMode = m_Mode;
    m_Mode = a_Mode;
    m_ModeChanged = true;
    return true;
}

void CKdDop::SetCameraMode(int a_Mode)
{
    SwitchTo(a_Mode, false);
}

void CKdDop::RestoreCameraMode()
{
    const int old = m_Mode;
    m_Mode = m_PreviousMode;
    // Aiming is never remembered as the mode to go back to. After follow, aim and a restore, both
    // the current and the previous mode are follow.
    if (old != CM_AIM)
        m_PreviousMode = old;
    m_ModeChanged = true;
}

void CKdDop::SetCameraModeFor(int a_Mode, CZephGO* a_Object, int a_Value)
{
    // Read before SwitchTo overwrites it. Going from fixed to aim at A and then aim at B would
    // leave aim as the previous mode; putting the old value back below lets a restore return to
    // fixed.
    const int previous = m_PreviousMode;
    const bool fromAim = m_Mode == CM_AIM;
    // Aiming again counts as new only for another target; with the same target the call is refused
    // and a_Value is not stored.
    const bool again = a_Mode == CM_AIM && fromAim && a_Object != GetTarget();
    if (!SwitchTo(a_Mode, again))
        return;
    if (fromAim)
        m_PreviousMode = previous;
    SetTarget(a_Object);
    m_TargetValue = a_Value;
}

void CKdDop::SetOffsetMode(int a_Mode, float a_HeightFactor, float a_DistanceFactor, float a_PitchDegrees)
{
    // Compared exactly, so the smallest change of a factor restarts the offset mode while
    // identical values are ignored.
    const bool changed = m_OffsetParams.HeightFactor != a_HeightFactor ||
                         m_OffsetParams.DistanceFactor != a_DistanceFactor ||
                         m_OffsetParams.PitchDegrees != a_PitchDegrees;
    if (!SwitchTo(a_Mode, a_Mode == CM_OFFSET && changed))
        return;
    m_OffsetParams = {a_HeightFactor, a_DistanceFactor, a_PitchDegrees};
}

void CKdDop::SetFixedMode(int a_Mode, const kyVec3d& a_Position, const kyVec3d& a_LookAt, float a_Seconds,
                          bool a_Flag)
{
    // In fixed mode only a new position restarts the hold; a call that changes just the look-at
    // point or the duration is refused.
    const bool moved = !kyVec3d_Compare(&m_FixedPosition, &a_Position, 0.0f);
    if (!SwitchTo(a_Mode, a_Mode == CM_FIXED && moved))
        return;
    m_FixedPosition = a_Position;
    m_LookAt = a_LookAt;
    m_Duration = WexToInt(a_Seconds * 1000.0f);
    m_FixedFlag = a_Flag;
}

void CKdDop::SetWatchMode(int a_Mode, const kyVec3d& a_Position, CZephGO* a_Object, float a_Seconds,
                          bool a_Flag)
{
    // The position is shared with the fixed mode. While already watching, a new object at the same
    // position is not taken over.
    const bool moved = !kyVec3d_Compare(&m_FixedPosition, &a_Position, 0.0f);
    if (!SwitchTo(a_Mode, a_Mode == CM_WATCH && moved))
        return;
    m_FixedPosition = a_Position;
    SetTarget(a_Object);
    m_Duration = WexToInt(a_Seconds * 1000.0f);
    m_FixedFlag = a_Flag;
}

void CKdDop::SetPathMode(int a_Mode, CZephGO* a_Object, float a_Seconds, bool a_Flag)
{
    // A flight under way is not restarted by a second call; its target, duration and path stay.
    if (!SwitchTo(a_Mode, false))
        return;
    SetTarget(a_Object);
    m_Duration = WexToInt(a_Seconds * 1000.0f);
    m_FixedFlag = a_Flag;
    // A flight waits for its own path.
    m_PathValid = false;
}

void CKdDop::SetPath(int a_Count, const PathPoints& a_Points)
{
    m_PathCount = a_Count;
    // A count below 1 leaves no point to fly to: the flight ends on its first frame.
    if (m_Mode != CM_PATH || !m_ModeChanged || a_Count > MAX_PATH_POINTS || a_Count < 1)
        return;
    m_PathValid = true;
    m_Path = a_Points;
}

CZephGO* CKdDop::GetTarget() const
{
    return m_Target.IsNull() ? nullptr : CZephObjectReference::GetGO(m_Target);
}

void CKdDop::SetTarget(CZephGO* a_Object)
{
    // The target is held through its reference object, not by a plain pointer, and null clears it.
    // GetTarget may therefore answer null, in which case GetTargetPosition uses the player's
    // position.
    m_Target = a_Object ? a_Object->GetReference() : CWexRCPointer<CZephObjectReference>();
}

kyVec3d CKdDop::GetTargetPosition() const
{
    CZephGO* target = GetTarget();
    return target ? target->GetPosition() : GetPlayerPosition();
}

kyVec3d CKdDop::GetPlayerPosition() const
{
    return m_Player->GetPosition();
}

bool CKdDop::IsMoving() const
{
    const CZephPlayerInput* input = m_Player->GetPlayerInput();
    return input && input->IsMoving();
}

void CKdDop::UpdateAnchor()
{
    const kyExtBox& box = m_Player->GetCollision().GetExtBox();
    m_Anchor = GetPlayerPosition();
    // Lowers the anchor to the underside of the player's box: at height 100 with a box minimum of
    // -40 it lies at 60.
    m_Anchor.Y += box.Min.Y;
    m_PlayerSize = m_Player->GetCollision().GetSize();
}

void CKdDop::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    if (!TestSubLevel())
        return;
    UpdateAnchor();
    SAngles angles{m_Rotation.X, m_LastYaw};
    switch (m_Mode)
    {
    case CM_FIXED:
    case CM_WATCH:
        // The hold time starts with the first frame in the mode, not at the setter's call.
        if (m_ModeChanged)
        {
            m_Elapsed = 0;
            m_ModeChanged = false;
        }
        HoldFixed(a_Elapsed);
        // The saved heading is a quarter turn ahead of the camera's own yaw, hence the half pi.
        angles = {m_Rotation.X, m_Rotation.Y + 1.5707964f};
        break;
    case CM_AIM:
        angles = Aim(a_Elapsed);
        // The wall test comes before the player test, here and when following. The fixed, watch
        // and path cases call neither, so their positions must be placed clear of walls in the
        // level.
        KeepOutOfWalls();
        KeepOutOfPlayer();
        break;
    case CM_PATH:
        if (m_ModeChanged)
        {
            m_Elapsed = 0;
            m_PathIndex = 0;
        }
        angles = FlyPath(a_Elapsed);
        break;
    // Follow and offset share this branch, as does any mode without a case of its own.
    default:
        angles = Follow(a_Elapsed);
        KeepOutOfWalls();
        KeepOutOfPlayer();
        break;
    }
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetLevelCamera();
    camera->ResetOffsetXForm();
    camera->SetPosition(m_Position);
    camera->SetRotation(m_Rotation);
    camera->UpdateXForm();
    // Normalized before saving so that the angles do not grow over many turns.
    m_LastYaw = WexNormalizeAngle(angles.Heading);
    m_LastPitch = WexNormalizeAngle(angles.Pitch);
    m_LastPosition = m_Position;
    m_LastPlayerPosition = GetPlayerPosition();
}

void CKdDop::DoOnRender()
{
    CZephApplication* application = CZephApplication::FindInstance();
    if (!application || application->GetRenderBoundingBoxes().GetInt() == 0)
        return;
    m_SmallBox.Render(m_StoredPosition, kyRGBA{100.0f, 100.0f, 255.0f, 0.0f});
    m_LargeBox.Render(m_StoredPosition, kyRGBA{100.0f, 100.0f, 255.0f, 255.0f});
}

void CKdDop::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // The boxes are made without a sub level and get theirs here, also when it is null; the camera
    // is reset only when there is a new one.
    m_SmallBox.SetSubLevel(a_New);
    m_LargeBox.SetSubLevel(a_New);
    if (a_New.IsNotNull())
        ActivateLevelCamera();
}
