#pragma once
// CZephModel: the game object of one movable BSP model of a sub level's world. It binds
// itself to the engine world model (as the model's user data) and to path 0 of the
// model's motion, moves the model along that path by path time and keeps the player
// consistent while it moves: the player is pushed, carried and turned, or the move is
// refused and may crush him. Doors, elevators, buttons, controllers and triggers drive
// the path time from their frame calls; the base has no frame behaviour. The world owns
// the engine model and its motion; the model only points at them.

#include "ZephGO.h"

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

#include <string>

class CZephPlayer;
struct kyMotion;
struct kyPath;
struct kyWorld;
struct kyWorld_Model;

class CZephModel : public CZephGO
{
public:
    explicit CZephModel(const std::string& a_Name);
    ~CZephModel() override;

    // Binds the world model and its path; false after a report. A model that binds is
    // enabled.
    bool Init(kyWorld_Model* a_Model, const kyVec3d* a_Position);
    kyWorld_Model* GetKyrrexModel() const { return m_KyrrexModel; }
    // The game object bound to the world model; null when none was bound.
    static CZephGO* GetGameObjectOfModel(const kyWorld_Model* a_Model);

    float GetTime() const { return m_Time; }
    float GetStartTime() const { return m_StartTime; }
    float GetEndTime() const { return m_EndTime; }
    bool IsInitialized() const { return m_Initialized; }
    void SetInitialPosition(float a_Time) { m_InitialPosition = a_Time; }
    // The path's transform at a_Time; the identity without a path.
    kyXForm3d GetPathTransform(float a_Time) const;
    // Puts the world model at a_Time without regard to the player.
    void MoveToTime(float a_Time);
    // Moves with the player test; false when the player blocks the move (crush damage is
    // dealt then). a_Elapsed is the frame's game milliseconds.
    bool TryMoveToTime(float a_Time, int a_Elapsed);
    // Whether the player stands within a_Range of the origin (vertically within his box).
    bool IsPlayerNear(float a_Range) const;
    // Passes the motion's events between the two times to the script.
    void FirePathEvents(float a_From, float a_To);
    // A projectile's hit: "OnHitCommand", then DoOnHit.
    void OnHit(float a_Value);
    const kyVec3d& GetCarryVelocity() const { return m_CarryVelocity; }
    // The player's floor probe found the model underfoot at its present path time.
    void NoteStoodOn() { m_StoodOnTime = m_Time; }
    // The carry velocity while the model has moved since the player last found it
    // underfoot; zero once it stands still, though the carry velocity stays.
    kyVec3d GetVelocity() const;
    // Tells the engine only when the flag changes.
    void SetOpen(bool a_Open);
    void SetCrushDamagePerSecond(float a_Damage) { m_CrushDamagePerSecond = a_Damage; }
    float GetCrushDamagePerSecond() const { return m_CrushDamagePerSecond; }

    // The world model's translation plus its pivot, and its inverse.
    kyVec3d GetPosition() override;
    void SetPosition(const kyVec3d& a_Position) override;
    // Opens the area connection while hidden; Show restores it.
    void Hide(bool a_Disable) override;
    void Show() override;

    // The initial path time when it lies on the path, else the start time (reported).
    virtual void ApplyInitialPosition();
    virtual void Reset();

protected:
    // "Reset"; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Applies the initial position when the model joins a sub level.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    // The model's box and pivot while bounding boxes are drawn.
    void DoOnRender() override;
    virtual void DoOnHit(float /*a_Value*/) {}

    // The sub level's engine world; asserts that both are there.
    kyWorld* GetKyrrexWorld() const;
    // The sub level's player, or null.
    CZephPlayer* GetPlayer() const;
    // One frame's step of path time towards a_Target with the player test; true once
    // the target was reached.
    bool StepTowards(float a_Target, int a_Elapsed);
    // "DebugModel" and the object's debug flag are both on.
    bool IsModelTraced() const;
    float GetInitialPosition() const { return m_InitialPosition; }
    // Milliseconds from a_Then to a_Now; 0, with a_Then set to a_Now, when either is
    // ZEPHTIME_NONE.
    static int GetTimeSince(int a_Now, int& a_Then);

private:
    // The player's carry of a successful move: turned with the model and moved with it
    // (or to where the model pushed him).
    kyVec3d CarryPlayer(CZephPlayer& a_Player, const kyXForm3d& a_Old, const kyXForm3d& a_New, bool a_Pushed,
                        const kyVec3d& a_PushedTo);

    kyMotion* m_Motion = nullptr;
    kyPath* m_Path = nullptr;
    float m_Time = 0.0f;
    bool m_IsOpen = false;
    bool m_SavedIsOpen = false;
    kyWorld_Model* m_KyrrexModel = nullptr;
    float m_EndTime = 0.0f;
    float m_StartTime = 0.0f;
    float m_InitialPosition = 0.0f;
    kyVec3d m_Origin{0.0f, 0.0f, 0.0f};
    bool m_Initialized = false;
    float m_CrushDamagePerSecond = 0.0f;
    kyVec3d m_CarryVelocity{0.0f, 0.0f, 0.0f};
    float m_StoodOnTime = 0.0f;
};

// The text of an entity's text field: empty for null.
inline std::string ZephEntityText(const char* a_Text)
{
    return a_Text ? a_Text : "";
}
