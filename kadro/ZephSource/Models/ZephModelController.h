#pragma once
// CZephModelController: plays the path of a world model by itself, once, looping, back
// and forth, or towards a path time that a script commands ("MoveTo" travels there,
// "SetTo" jumps there). It passes the motion's events to the script, may crush a player
// who blocks it and fires "OnTouchCommand" when the player touches it. Made from
// "ModelController" entities; the sub level owns it.

#include "ZephEntityList.h"
#include "ZephModel.h"

#include <cstdint>
#include <optional>

// The field record of a "ModelController" entity.
struct SZephModelControllerEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    kyWorld_Model* m_Model;
    int32_t m_Enabled;
    int32_t m_PlayerTest; // moves with the player test
    int32_t m_RepeatMode; // 0 to 3
    float m_InitialPosition;
    int32_t m_Debug;
    int32_t m_Unread44;
    const char* m_OnTouchCommand; // not empty: touching fires "OnTouchCommand"
    int32_t m_Unread52;
    float m_CrushDamagePerSecond;
};

// "ModelController"
extern const CEntityName ENTITY_MODEL_CONTROLLER;

// Repeat modes.
constexpr int MC_ONCE = 0;
constexpr int MC_LOOP = 1;
constexpr int MC_PING_PONG = 2;
constexpr int MC_TO_TARGET = 3;
constexpr int MC_INVALID = 4;

class CZephModelController : public CZephModel
{
public:
    static CZephGO* CreateFromEntity(const SZephModelControllerEntity* a_ModelController);

    explicit CZephModelController(const std::string& a_Name);
    ~CZephModelController() override;

    // False when the model cannot be bound or the repeat mode is invalid.
    bool Init(const SZephModelControllerEntity* a_ModelController);

    int GetRepeatMode() const { return m_RepeatMode; }
    float GetTargetTime() const { return m_TargetTime; }
    bool GetBackwards() const { return m_Backwards; }
    void Reset() override;

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnCollide(CZephGO* a_Other) override;
    // "MoveTo" and "SetTo" with one double; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;

private:
    // The new path time of this frame by the repeat mode, the events of the interval
    // passed; none for an invalid mode (reported, disabled).
    std::optional<float> Advance(float a_Dt);
    float AdvanceLoop(float a_Current, float a_Dt);
    float AdvancePingPong(float a_Current, float a_Dt);
    float AdvanceToTarget(float a_Current, float a_Dt);
    // The command's one double limited to the path; none after a report.
    std::optional<float> ReadTime(const char* a_Command, const CWSArgs& a_Arguments) const;

    const SZephModelControllerEntity* m_ControllerEntity = nullptr;
    bool m_Backwards = false;
    bool m_JumpToTarget = false;
    int m_RepeatMode = MC_ONCE;
    float m_TargetTime = -1.0f;
};
