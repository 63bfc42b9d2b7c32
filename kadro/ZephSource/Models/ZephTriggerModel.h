#pragma once
// CZephTriggerModel: a volume of a level (a world model the player can stand in) that
// reacts to the player entering and leaving it: it fires "CommandOnEnter" and
// "CommandOnLeave", pushes the player while he is inside, damages him per second, can
// reveal a secret and can ask the game for another sub level. Scripts trigger it too,
// directly or through a code lock. Made from "Trigger" entities; the sub level owns it.

#include "ZephEntityList.h"
#include "ZephModel.h"

#include <cstdint>
#include <string>

// The field record of a "Trigger" entity.
struct SZephTriggerEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    int32_t m_Unread20;
    kyWorld_Model* m_Model;
    kyVec3d m_Speed; // metres per second added to the player while he is inside
    const char* m_SubLevel;
    const char* m_EnterText;
    const char* m_LeaveText;
    int32_t m_MaxTriggerTimes; // 0 or less: no limit
    int32_t m_MinTriggerTimes; // below 0: at once
    int32_t m_Enabled;
    int32_t m_Secret;
    int32_t m_Debug;
    float m_DamagePerSecond;
};

// "Trigger"
extern const CEntityName ENTITY_TRIGGER;

// Trigger states.
constexpr int TS_NOT_TRIGGERED = 0;
constexpr int TS_START_TRIGGERING = 1;
constexpr int TS_TRIGGERED = 2;
constexpr int TS_STOP_TRIGGERING = 3;

class CZephTriggerModel : public CZephModel
{
public:
    static CZephGO* CreateFromEntity(const SZephTriggerEntity* a_Trigger);

    explicit CZephTriggerModel(const std::string& a_Name);
    ~CZephTriggerModel() override;

    bool Init(const SZephTriggerEntity* a_Trigger);
    const SZephTriggerEntity* GetTriggerEntity() const;
    int GetTriggerState() const { return m_TriggerState; }
    int GetTimesTriggered() const { return m_TimesTriggered; }
    // 0 "CommandOnEnter", 1 "CommandOnLeave".
    void SendTriggerCommand(int a_Kind);
    // Triggers on a script's demand within the trigger limits; the state stays.
    void TriggerByCommand(CZephGO* a_Sender);

    // The entity's origin; a trigger does not move.
    kyVec3d GetPosition() override;
    void SetPosition(const kyVec3d& /*a_Position*/) override {}
    void Reset() override;

    // Whether a sub-level name of level data may be asked for: "next", "nextsave",
    // "restart" or a bare world-file name that exists in the levels folder.
    static bool IsValidSubLevelRequest(const std::string& a_Name);

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // "ResetCode", "AddCode", "trigger", "enable", "disable"; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // The trigger takes no initial position.
    void DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer /*a_New*/) override {}

    virtual void DoOnNotTriggered() {}
    virtual void DoOnStartTriggering();
    virtual void DoOnTriggered(int a_Elapsed);
    virtual void DoOnStopTriggering();

private:
    bool IsPlayerInside() const;
    bool IsExhausted() const;
    // Counts a trigger; true when the minimum is reached.
    bool CountTrigger();
    // "%s %s (%s) <a_What> by %s (%s)" with the class, names and the sender's names.
    void TraceCommand(const char* a_What, CZephGO* a_Sender) const;
    bool OnCode(const char* a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments);
    void RequestSubLevel();

    const SZephTriggerEntity* m_TriggerEntity = nullptr;
    int m_TriggerState = TS_NOT_TRIGGERED;
    int m_TimesTriggered = 0;
    std::string m_Code;
    std::string m_CodeSoFar;
};
