#pragma once
// CZephPlayer: the framework's player, the one game object of a sub level that the user
// steers. Its position is the eye point; an axis-aligned box reaching EyeHeight below it
// is moved through the world by its own collision response in one of four move states.
// The player owns its input, game properties, HUD and communicator (made through the
// factory slots the game fills) and the list of models it touched; it holds its camera
// counted. The sub level owns the player.

#include "ZephBoundingBox.h"
#include "ZephCamera.h"
#include "ZephGO.h"

#include "Engine/kyVec3d.h"

#include <string>
#include <vector>

class CZephCommunicator;
class CZephHUD;
class CZephPlayerGameProperties;
class CZephPlayerInput;
struct kyWorld_Model;

// Move states.
constexpr int PMS_WALKING = 0;
constexpr int PMS_STEPPING_UP = 1;
constexpr int PMS_JUMPING = 2; // also falling
constexpr int PMS_DEBUG = 4;   // ignores collisions

// The height margin of steps: one centimetre in world units.
float ZephGetStepMargin();
// "player is WALKING" and the like; "player is in unknown move state" for any other value.
const char* ZephGetMoveStateText(int a_MoveState);

class CZephPlayer : public CZephGO
{
public:
    using CameraPointer = CWexRCPointer<CZephCamera>;

    // What MoveAndSlide met: how many planes, and of which kinds.
    struct SSlideResult
    {
        int Planes = 0;
        bool Floor = false;
        bool Ceiling = false;
        bool Wall = false;
    };

    // Reads the movement constants and loads the current player's key bindings; the
    // companions come with Init.
    CZephPlayer();
    ~CZephPlayer() override;
    CZephPlayer(const CZephPlayer&) = delete;
    CZephPlayer& operator=(const CZephPlayer&) = delete;

    // Right after construction: the companions through the factory slots, then PlaceAt.
    void Init(const kyVec3d& a_Position, float a_Heading);
    // The input is reset and takes the heading, in the unit the input reads it.
    void PlaceAt(const kyVec3d& a_Position, float a_Heading);
    // The player of the sub level from its first "PlayerStart" entity (else its first
    // "DeathMatchStart", else the origin), made by the game and set as its player.
    static CZephPlayer* CreateFromEntity(const CWexRCPointer<CZephSubLevel>& a_SubLevel);

    kyVec3d GetPosition() override { return m_Position; }
    // Also moves the camera, when there is one.
    void SetPosition(const kyVec3d& a_Position) override;

    // Assert that they are there.
    CZephPlayerGameProperties* GetGameProperties() const;
    CZephHUD* GetHUD() const;
    CZephPlayerInput* GetPlayerInput() const { return m_PlayerInput; }
    bool IsInitialized() const { return m_Initialized; }
    const CZephBoundingBox& GetCollision() const { return m_BoundingBox; }
    const CameraPointer& GetCamera() const { return m_Camera; }
    // The eye point above a floor point.
    static kyVec3d GetRaisedPosition(const kyVec3d& a_Position);
    // The view heading plus a quarter turn, in [-pi, pi).
    float GetYaw() const;
    int GetMoveState() const { return m_MoveState; }
    bool IsJumping() const { return m_MoveState == PMS_JUMPING; }
    bool IsDead() const;
    const kyVec3d& GetAirVelocity() const { return m_AirVelocity; }
    const kyVec3d& GetCurrentVelocity() const { return m_CurrentVelocity; }
    float GetJumpSpeed() const { return m_JumpSpeed; }
    unsigned GetContentFlags() const { return m_ContentFlags; }

    // Tests the box straight down 1000 units from the position.
    void FindFloor();
    // 1000 when nothing was found.
    float GetHeightAboveFloor() const { return m_HeightAboveFloor; }
    bool IsFloorObject(const CZephGO* a_GameObject) const { return a_GameObject == m_FloorObject; }

    // One TryMove from the position, stored with SetPosition; true when the whole move
    // was made. Moving models carry the player with it.
    bool MoveBy(const kyVec3d& a_Move);
    void AddHeading(float a_Angle);
    // Whether the box was inside the model's world model after the last step.
    bool IsTouchingModel(const kyWorld_Model* a_Model) const;
    // Metres per second.
    void AddExternalVelocity(float a_X, float a_Y, float a_Z);
    void RemoveExternalVelocity(float a_X, float a_Y, float a_Z);
    void AddViewShake(const kyVec3d& a_Angles);
    const kyVec3d& GetViewShake() const { return m_ViewShake; }
    void EnableControl() { m_ControlEnabled = true; }
    void DisableControl() { m_ControlEnabled = false; }
    bool IsControlEnabled() const { return m_ControlEnabled; }

    // The movement step (velocity in units per second, dt in seconds): moves the box
    // from a_Position in the current move state and answers where it ends.
    virtual kyVec3d DoMove(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt);
    // Slides the box from a_Position along a_Direction over up to a_MaxHitPlanes (at
    // most 3) planes; a result that points backwards is dropped. a_Direction stays.
    SSlideResult MoveAndSlide(int a_MaxHitPlanes, kyVec3d& a_Position, const kyVec3d& a_Direction);
    // True when the whole move was made; else the position is the impact, the direction
    // what is left of the move and the normal that of the plane hit. Tells what it hit.
    bool TryMove(kyVec3d& a_Position, kyVec3d& a_Direction, kyVec3d& a_Normal);
    // Tell every overlapping actor (model) of the collision; false when one of them
    // should have stopped the player.
    bool CheckInsideActors(const kyVec3d& a_Position);
    bool CheckInsideModels(const kyVec3d& a_Position);

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    void DoOnCollide(CZephGO* a_Other) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

    // Answers whether the game's own set-up succeeded.
    virtual bool DoInit() { return true; }
    virtual void DoHandleInput(int /*a_Now*/, int /*a_Elapsed*/, CZephPlayerInput* /*a_Previous*/,
                               CZephPlayerInput* /*a_Current*/)
    {
    }
    // The game's companions, owned by the player from then on.
    virtual CZephPlayerInput* DoCreatePlayerInput() = 0;
    virtual CZephPlayerGameProperties* DoCreateGameProperties() = 0;
    virtual CZephHUD* DoCreateHUD(CZephPlayer* a_Player) = 0;

    // The game's tuning of the movement step: the ground move covers this many times the
    // wished velocity.
    virtual float DoGetGroundMoveFactor() const { return 1.0f; }
    // Called at the start of every air move, before gravity: the game may change the air
    // velocity and scale the horizontal part of this move (1 keeps it).
    virtual void DoOnAirMove(kyVec3d& /*a_AirVelocity*/, float& /*a_HorizontalFactor*/) {}

    void SetCamera(const CameraPointer& a_Camera);
    // Landing, jump and loop sounds and landing damage come with the hero.
    void OnMoveStateChange(int /*a_OldState*/, int /*a_NewState*/, unsigned /*a_OldContents*/,
                           unsigned /*a_NewContents*/, float /*a_Dt*/)
    {
    }

private:
    kyVec3d DoMoveWalking(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt);
    kyVec3d DoMoveSteppingUp(const kyVec3d& a_Position, float a_Dt);
    kyVec3d DoMoveJumping(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt);
    kyVec3d DoMoveDebug(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt);
    // Tries a step up over what R reported as a wall; true when one was found, with a_W
    // at the start of the climb.
    bool TryStep(const kyVec3d& a_Direction, kyVec3d& a_W);
    // The wished velocity of this frame in world units per second.
    kyVec3d GetWishedVelocity() const;
    void ChooseSpeeds();
    void UpdateContents();
    void UpdateCamera();
    void TraceState(const char* a_Title, const kyVec3d& a_Position, const kyVec3d& a_Direction) const;

    CZephPlayerInput* m_PlayerInput = nullptr;
    bool m_Initialized = false;
    int m_MoveState = PMS_WALKING;
    bool m_ControlEnabled = false;
    unsigned m_ContentFlags = 0;
    CameraPointer m_Camera;
    kyVec3d m_ViewShake{0.0f, 0.0f, 0.0f};
    int m_ViewShakeHalfLife = 200;
    kyVec3d m_StepUp;
    kyVec3d m_StepDown;
    kyVec3d m_AirVelocity{0.0f, 0.0f, 0.0f};
    kyVec3d m_CurrentVelocity{0.0f, 0.0f, 0.0f};
    float m_ForwardSpeed = 0.0f;
    float m_OtherSpeed = 0.0f;
    float m_JumpSpeed;
    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
    std::vector<kyWorld_Model*> m_TouchedModels;
    kyVec3d m_ExternalVelocity{0.0f, 0.0f, 0.0f};
    float m_StepTopY = 0.0f;
    kyVec3d m_StepDir{0.0f, 0.0f, 0.0f};
    CZephBoundingBox m_BoundingBox;
    CZephPlayerGameProperties* m_GameProperties = nullptr;
    CZephHUD* m_HUD = nullptr;
    CZephCommunicator* m_Communicator = nullptr;
    std::string m_PlayerName;
    CZephGO* m_FloorObject = nullptr;
    float m_HeightAboveFloor = 1000.0f;
};
