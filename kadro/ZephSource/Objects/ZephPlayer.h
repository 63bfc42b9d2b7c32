#pragma once
// CZephPlayer: the framework's player, the one game object of a sub level that the user
// steers. Its position is the eye point; an axis-aligned box reaching EyeHeight below it
// is moved through the world by its own collision response in one of four move states.
// The player owns its input, game properties, HUD and communicator (made through the
// factory slots the game fills) and the list of models it touched; it holds its camera
// counted. The sub level owns the player.

#include "ZephBoundingBox.h"
#include "ZephBoundingBoxHolder.h"
#include "ZephCamera.h"
#include "ZephGO.h"
#include "ZephLifeTime.h"
#include "ZephPlayerSoundNames.h"
#include "ZephSound.h"
#include "ZephWayPointId.h"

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

class CZephPlayer : public CZephGO, public CZephBoundingBoxHolder
{
public:
    using CameraPointer = CWexRCPointer<CZephCamera>;
    using SoundPointer = CWexRCPointer<CZephSound>;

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
    // The name of the player settings file's "PlayerName".
    const std::string& GetPlayerName() const { return m_PlayerName; }
    CZephHUD* GetHUD() const;
    CZephCommunicator* GetCommunicator() const;
    CZephPlayerInput* GetPlayerInput() const { return m_PlayerInput; }
    bool IsInitialized() const { return m_Initialized; }
    const CZephBoundingBox& GetCollision() const { return m_BoundingBox; }
    // The box that the collision queries' player sweep meets, about the eye point.
    const CZephBoundingBox& GetBoundingBox() const override { return m_BoundingBox; }
    const CameraPointer& GetCamera() const { return m_Camera; }
    // The eye point above a floor point.
    static kyVec3d GetRaisedPosition(const kyVec3d& a_Position);
    // The view heading plus a quarter turn, in [-pi, pi).
    float GetYaw() const;
    int GetMoveState() const { return m_MoveState; }
    bool IsJumping() const { return m_MoveState == PMS_JUMPING; }
    bool IsDead() const;
    bool IsRespawnRequested() const { return m_RespawnRequested; }
    // The last hurt voice; null before the first.
    const SoundPointer& GetHurtSound() const { return m_HurtSound; }
    // True for 5000 ms of frame time after DoKill.
    bool IsJustPlaced() const { return m_JustPlaced; }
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
    // The push that trigger areas give, in metres per second.
    void AddExternalVelocity(float a_X, float a_Y, float a_Z);
    void RemoveExternalVelocity(float a_X, float a_Y, float a_Z);
    void AddViewShake(const kyVec3d& a_Angles);
    // The same four under their other names.
    bool IsInModel(const kyWorld_Model* a_Model) const { return IsTouchingModel(a_Model); }
    void AddPush(float a_X, float a_Y, float a_Z) { AddExternalVelocity(a_X, a_Y, a_Z); }
    void RemovePush(float a_X, float a_Y, float a_Z) { RemoveExternalVelocity(a_X, a_Y, a_Z); }
    void AddViewTilt(const kyVec3d& a_Angles) { AddViewShake(a_Angles); }
    const kyVec3d& GetViewTilt() const { return m_ViewTilt; }
    void EnableControl() { m_ControlEnabled = true; }
    void DisableControl() { m_ControlEnabled = false; }
    bool IsControlEnabled() const { return m_ControlEnabled; }

    // Puts the player back at a floor point with full health (a clock-direction heading).
    virtual void DoKill(const kyVec3d& a_Position, float a_Heading);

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
    // The same three under their other names.
    SSlideResult SlideMove(int a_MaxHitPlanes, kyVec3d& a_Position, const kyVec3d& a_Direction)
    {
        return MoveAndSlide(a_MaxHitPlanes, a_Position, a_Direction);
    }
    bool CollideWithActors(const kyVec3d& a_Position) { return CheckInsideActors(a_Position); }
    bool CollideWithModels(const kyVec3d& a_Position) { return CheckInsideModels(a_Position); }

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    void DoOnCollide(CZephGO* a_Other) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;
    void DoOnDestroy(CZephGO* a_Destroyer, const kyVec3d* a_Position) override;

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
    // Once a dead player's death sequence has run out: asks for a respawn once a key is
    // pressed, through the world object's script or by restarting the sub level.
    virtual void DoRespawn();
    // A hit from an attacker away from the origin tilts the view (unless invulnerable)
    // and tells the HUD where it came from; the health stays.
    void ReactToHit(float a_Amount, CZephGO* a_Attacker);
    // The air and current velocities become zero.
    void StopMoving();
    // The game's sound-file names of the player; null plays no player sounds.
    virtual const SZephPlayerSoundNames* DoGetSoundNames() const { return nullptr; }

    void SetCamera(const CameraPointer& a_Camera);
    // Landing and jump sounds, landing damage and the loop sound.
    void OnMoveStateChange(int a_OldState, int a_NewState, unsigned a_OldContents, unsigned a_NewContents,
                           float a_Dt);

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
    // Places the camera at the eye with the view angles, half the box depth back.
    void UpdateCamera(const kyVec3d& a_Angles);

    // A repeating cycle: its phase and the fractional part it had before its last advance.
    struct SCycle
    {
        float Phase = 0.0f;
        float LastFraction = 0.0f;
    };
    // Advances the phase by a_Rate cycles per second; true when it crossed a quarter.
    static bool AdvanceCycle(SCycle& a_Cycle, int a_Elapsed, float a_Rate);
    // Footsteps by the walking speed, one sound per quarter cycle.
    void UpdateRunLoop(int a_Elapsed);
    void UpdateBreathLoop(int a_Elapsed);
    // The head bob of the cycle that ran, plus the decaying view tilt.
    kyVec3d GetViewWobble(int a_Elapsed);
    // Takes a cursor on the nearest free way point within 100 units, giving back the last.
    void UpdateOccupiedWayPoint(const kyVec3d& a_Position);
    void TraceState(const char* a_Title, const kyVec3d& a_Position, const kyVec3d& a_Direction) const;
    // The frame's death handling: the placed count, the death sequence or the upright view.
    void UpdateDeath(int a_Now, int a_Elapsed);
    void StartDeathSequence();
    // 0 at death, 1 once the dying phase has run out.
    float GetDyingProgress() const;
    // The view sinks while dying: the part of EyeHeight to take off the camera offset.
    float GetDyingSink() const;
    void DealContentsDamage(unsigned a_ContentBit, float a_PerSecond, int a_Elapsed);
    void DealDeadlyDamage(int a_Elapsed);
    void DealOozeDamage(int a_Elapsed);
    // The landing's sound and damage by the impact speed; the air velocity stops.
    void Land(const CZephSoundFileName* a_LandingSound);
    void UpdateLoopSound();
    // Plays a sound of the game's table once; nothing for a null name.
    SoundPointer PlayOnce(const CZephSoundFileName* a_FileName, float a_Volume) const;

    CZephPlayerInput* m_PlayerInput = nullptr;
    bool m_Initialized = false;
    int m_MoveState = PMS_WALKING;
    bool m_ControlEnabled = false;
    unsigned m_ContentFlags = 0;
    CameraPointer m_Camera;
    bool m_LeftFoot = true;
    SCycle m_RunCycle;
    bool m_BreathIn = true;
    SCycle m_BreathCycle;
    // Turns, 0 to below 1.
    float m_WobblePhase = 0.0f;
    kyVec3d m_ViewTilt{0.0f, 0.0f, 0.0f};
    int m_ViewTiltHalfLife = 200;
    kyVec3d m_StepUp;
    kyVec3d m_StepDown;
    kyVec3d m_AirVelocity{0.0f, 0.0f, 0.0f};
    kyVec3d m_CurrentVelocity{0.0f, 0.0f, 0.0f};
    float m_ForwardSpeed = 0.0f;
    float m_OtherSpeed = 0.0f;
    float m_JumpSpeed;
    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
    std::vector<kyWorld_Model*> m_TouchedModels;
    kyVec3d m_Push{0.0f, 0.0f, 0.0f};
    float m_StepTopY = 0.0f;
    kyVec3d m_StepDir{0.0f, 0.0f, 0.0f};
    CZephBoundingBox m_BoundingBox;
    CZephPlayerGameProperties* m_GameProperties = nullptr;
    CZephHUD* m_HUD = nullptr;
    CZephCommunicator* m_Communicator = nullptr;
    std::string m_PlayerName;
    CZephWayPointId m_OccupiedWayPointId;
    CZephGO* m_FloorObject = nullptr;
    float m_HeightAboveFloor = 1000.0f;
    CZephLifeTime m_DyingTime{ZEPHTIME_NONE};
    CZephLifeTime m_DeadTime{ZEPHTIME_NONE};
    SoundPointer m_HurtSound;
    CZephLifeTime m_HurtPause{0};
    SoundPointer m_LoopSound;
    const CZephSoundFileName* m_LoopSoundFileName = nullptr;
    bool m_RespawnRequested = false;
    int m_PlacedTime = 0;
    bool m_JustPlaced = false;
    bool m_DeathSequenceStarted = false;
    bool m_WaitingForRespawn = false;
    // All content bits at the position, of which m_ContentFlags keeps water and ooze.
    unsigned m_RawContents = 0;
    // |y| of the last air step's movement when it hit planes, else 1: sliding landings
    // hurt less.
    float m_ImpactFactor = 1.0f;
};
