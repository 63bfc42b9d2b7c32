#pragma once
// CKdDop: the hero's third-person camera, a disabled game object whose frame step the
// hero calls at the end of its own frame. Each frame it places the engine wrapper's level
// camera by its mode: following the hero with one of three view presets (5, 6, 11),
// aiming at a target (9), fixed or watching (7, 8) and flying a path (10). Standing, it
// keeps a line of sight to the hero; moving, it keeps out of walls. The camera reads the
// hero through the framework's player and a two-member view; it owns neither, and only
// points at its target object.

#include "KdCameraMath.h"

#include "WexFloatSetting.h"
#include "ZephBoundingBox.h"
#include "ZephGO.h"
#include "ZephObjectReference.h"

#include <array>

class CZephPlayer;

// Camera modes.
constexpr int CM_FOLLOW = 5;
constexpr int CM_OFFSET = 6;
constexpr int CM_FIXED = 7;
constexpr int CM_WATCH = 8;
constexpr int CM_AIM = 9;
constexpr int CM_PATH = 10;
constexpr int CM_LAST = 11;

// The hero's motion state while it fires, in which the camera does not follow.
constexpr int KD_MOTION_STATE_FIRING = 15;

// What the camera reads of the hero besides the framework's player: whether a trigger
// camera holds it (its m_CameraBlocked) and its motion state (its m_MotionState). Either
// pointer may be null: not blocked, motion state 0.
struct SKdHeroCameraView
{
    const bool* CameraBlocked = nullptr;
    const int* MotionState = nullptr;
};

class CKdDop : public CZephGO
{
public:
    static constexpr int MAX_PATH_POINTS = 10;
    using PathPoints = std::array<kyVec3d, MAX_PATH_POINTS>;

    // Named "KdCamera"; declares the five settings of section "KdCamera" of the game
    // settings file (out-of-range values clamped) and switches its own frame calls off.
    CKdDop(CZephPlayer* a_Player, const SKdHeroCameraView& a_View);
    ~CKdDop() override;

    // The level camera becomes the engine's current one, at the origin; preset 0.
    void ActivateLevelCamera();
    // 0, 1 or 2; others are ignored.
    void SetViewPreset(int a_Index);
    int GetViewPreset() const { return m_ViewPreset; }

    int GetCameraMode() const { return m_Mode; }
    int GetPreviousCameraMode() const { return m_PreviousMode; }
    // Ignored for the current mode and outside 5..11.
    void SetCameraMode(int a_Mode);
    void RestoreCameraMode();
    // Also mode 9 again for another object; from 9 the previous mode stays.
    void SetCameraModeFor(int a_Mode, CZephGO* a_Object, int a_Value);
    void SetOffsetMode(int a_Mode, float a_HeightFactor, float a_DistanceFactor, float a_PitchDegrees);
    void SetFixedMode(int a_Mode, const kyVec3d& a_Position, const kyVec3d& a_LookAt, float a_Seconds,
                      bool a_Flag);
    void SetWatchMode(int a_Mode, const kyVec3d& a_Position, CZephGO* a_Object, float a_Seconds, bool a_Flag);
    void SetPathMode(int a_Mode, CZephGO* a_Object, float a_Seconds, bool a_Flag);
    // Taken only right after a switch to mode 10 and for at most ten points.
    void SetPath(int a_Count, const PathPoints& a_Points);
    // The points of the path taken; 0 without one.
    int GetPathCount() const { return m_PathValid ? m_PathCount : 0; }
    const PathPoints& GetPath() const { return m_Path; }

    // What the last frame computed.
    const kyVec3d& GetCameraPosition() const { return m_Position; }
    const kyVec3d& GetCameraRotation() const { return m_Rotation; }
    bool IsHolding() const { return m_Holding; }
    bool IsFollowing() const { return m_Following; }

    kyVec3d GetPosition() override { return m_StoredPosition; }
    void SetPosition(const kyVec3d& a_Position) override { m_StoredPosition = a_Position; }

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // The pitch and heading a step reports.
    struct SAngles
    {
        float Pitch;
        float Heading;
    };

    // Accepts a switch to a new mode in 5..11; false when it is refused.
    bool SwitchTo(int a_Mode, bool a_AllowSame);
    void UpdateAnchor();
    kyVec3d GetPlayerPosition() const;
    bool IsMoving() const;

    SAngles Follow(int a_Elapsed);
    SAngles Aim(int a_Elapsed);
    void HoldFixed(int a_Elapsed);
    SAngles FlyPath(int a_Elapsed);
    // The view row of a step: offset mode's, or the preset's row for what the hero does.
    SKdViewRow ChooseFollowRow();
    // m_Position = the anchor raised and set back by the row's factors along the heading.
    void PlaceBehind(float a_Heading, float a_HeightFactor, float a_DistanceFactor);
    void MoveTowards(int a_Elapsed, bool a_TableSpeed);
    // The target while it lives, else null.
    CZephGO* GetTarget() const;
    void SetTarget(CZephGO* a_Object);
    // The target's position, the player's without a target.
    kyVec3d GetTargetPosition() const;

    void KeepPlayerInView();
    bool FindClearSpot(float a_Start, float a_Limit, float a_Step);
    void KeepOutOfWalls();
    // A camera that a wall stopped in or close beside the hero's body rises straight
    // over his head, as far as the room lets it, so that it never looks out through him.
    void KeepOutOfPlayer();
    // A line query of the camera's sub level; true when nothing is in the way.
    bool IsLineClear(const kyVec3d& a_From, const kyVec3d& a_To) const;

    CZephPlayer* m_Player;
    SKdHeroCameraView m_View;
    CWexFloatSetting m_TurnSpeedSetting;
    CWexFloatSetting m_TurnRatioSetting;
    CWexFloatSetting m_TurnDelaySetting;
    CWexFloatSetting m_TAccDelaySetting;
    CWexFloatSetting m_ViewDistanceSetting;
    float m_TurnSpeed;
    float m_TurnRatio;
    CZephBoundingBox m_SmallBox;
    CZephBoundingBox m_LargeBox;

    kyVec3d m_StoredPosition{0.0f, 0.0f, 0.0f};
    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
    kyVec3d m_Rotation{0.0f, 0.0f, 0.0f};
    float m_LastPitch = 0.0f;
    float m_LastYaw = 0.0f;
    kyVec3d m_LastPosition{0.0f, 0.0f, 0.0f};
    kyVec3d m_LastPlayerPosition{0.0f, 0.0f, 0.0f};
    // The player's position as the previous Follow saw it.
    kyVec3d m_FollowPlayerPosition{0.0f, 0.0f, 0.0f};
    kyVec3d m_Anchor{0.0f, 0.0f, 0.0f};
    kyVec3d m_PlayerSize{0.0f, 0.0f, 0.0f};

    int m_Mode = CM_FOLLOW;
    int m_PreviousMode = CM_FOLLOW;
    bool m_ModeChanged = true;
    int m_ViewPreset = 0;
    bool m_Following = false;
    bool m_WasFollowing = false;
    bool m_Bumped = false;
    bool m_Holding = false;
    kyVec3d m_HoldPosition{0.0f, 0.0f, 0.0f};

    SKdViewRow m_OffsetParams{0.0f, 0.0f, 0.0f};
    kyVec3d m_FixedPosition{0.0f, 0.0f, 0.0f};
    kyVec3d m_LookAt{0.0f, 0.0f, 0.0f};
    CWexRCPointer<CZephObjectReference> m_Target;
    int m_TargetValue = 0;
    bool m_FixedFlag = false;
    int m_Duration = 0;
    int m_Elapsed = 0;
    PathPoints m_Path{};
    int m_PathCount = 0;
    int m_PathIndex = 0;
    bool m_PathValid = false;
};
