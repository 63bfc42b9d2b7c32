#pragma once
// CZephButtonModel: a switch of a level (push button, handle, trigger plate), a model
// whose path runs from off (start time) to on (end time). The player's nearness or touch,
// a hit, or the commands "switch", "SwitchOn" and "SwitchOff" switch it; each switch plays
// the sound of its button type and fires a script event before and after the movement.
// The number of switches may be limited. The game derives its own button from it and
// makes it from "ButtonModel" entities.

#include "ZephEntityList.h"
#include "ZephModel.h"

#include <cstdint>

// The field record of a "ButtonModel" entity, as far as the framework reads it.
struct SZephButtonModelEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    kyWorld_Model* m_Model;
    int32_t m_ButtonType; // 1 to 3: the switch sound
    int32_t m_StartOn;
    int32_t m_Enabled;
    int32_t m_SwitchOnHit;
    int32_t m_SwitchOnTouch;
    float m_SwitchRange;      // 0 or less: no switching by nearness
    int32_t m_MaxSwitchTimes; // 0 or less: no limit
    int32_t m_GameFields[5];  // the game's
    int32_t m_Secret;
};

// "ButtonModel"
extern const CEntityName ENTITY_BUTTON_MODEL;

// Button states.
constexpr int BS_OFF = 1;
constexpr int BS_START_ON = 2;
constexpr int BS_SWITCHING_ON = 3;
constexpr int BS_SWITCHED_ON = 4;
constexpr int BS_ON = 5;
constexpr int BS_START_OFF = 6;
constexpr int BS_SWITCHING_OFF = 7;
constexpr int BS_SWITCHED_OFF = 8;

class CZephButtonModel : public CZephModel
{
public:
    explicit CZephButtonModel(const std::string& a_Name);
    ~CZephButtonModel() override;

    // Binds the button; the entity's enabled flag decides after the binding.
    bool Init(const SZephButtonModelEntity* a_ButtonModel);

    int GetButtonState() const { return m_ButtonState; }
    int GetTimesSwitched() const { return m_TimesSwitched; }
    // States 2 to 5.
    bool IsOn() const { return m_ButtonState >= BS_START_ON && m_ButtonState <= BS_ON; }
    // Sets the pending request; answers whether one was pending already.
    bool RequestSwitch();
    void FireSwitchEvent(bool a_On, bool a_Before);
    void PlaySwitchSound();
    void Reset() override;

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnCollide(CZephGO* a_Other) override;
    // "switch", "SwitchOn", "SwitchOff"; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    void DoOnHit(float a_Value) override;

    // Asserts that Init gave it.
    const SZephButtonModelEntity* GetButtonModelEntity() const;

private:
    bool IsResting() const { return m_ButtonState == BS_OFF || m_ButtonState == BS_ON; }
    // A resting button starts to switch on a request or the player's nearness, while the
    // limit allows; the request is dropped either way.
    void UpdateResting(int a_StartState);

    int m_ButtonState = BS_OFF;
    bool m_SwitchRequested = false;
    bool m_StartOn = false;
    bool m_SwitchOnHit = false;
    bool m_SwitchOnTouch = true;
    float m_SwitchRange = 0.0f;
    const SZephButtonModelEntity* m_ButtonModelEntity = nullptr;
    int m_ButtonType = 0;
    int m_TimesSwitched = 0;
};
