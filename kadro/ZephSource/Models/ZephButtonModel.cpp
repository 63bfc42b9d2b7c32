/*
 * Runs a switch as a state machine that advances by at most one state per frame call. Touch, hits
 * and commands do not move the button; they only set a request flag, which UpdateResting consumes
 * when the button is at rest. A switch then passes through a start state with sound and event, a
 * movement state that lasts until the path time is reached, and a final state with the second
 * event. The off direction mirrors the on direction.
 */
#include "ZephButtonModel.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexTrace.h"
#include "ZephBuiltinNames.h"
#include "ZephEngine.h"
#include "ZephPlayer.h"
#include "ZephSoundSystem.h"
#include "ZephText.h"

namespace
{
bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}
} // namespace

const CEntityName ENTITY_BUTTON_MODEL("ButtonModel");

CZephButtonModel::CZephButtonModel(const std::string& a_Name) : CZephModel(a_Name)
{
}

CZephButtonModel::~CZephButtonModel() = default;

const SZephButtonModelEntity* CZephButtonModel::GetButtonModelEntity() const
{
    WEXASSERT(m_ButtonModelEntity != 0);
    return m_ButtonModelEntity;
}

// Also run by Reset, so it must stay repeatable: it copies the entity's values over whatever play
// has changed. The fields are filled even when the base class reports failure, and that result is
// passed on to the caller.
bool CZephButtonModel::Init(const SZephButtonModelEntity* a_ButtonModel)
{
    WEXASSERT(a_ButtonModel != 0);
    const bool result = CZephModel::Init(a_ButtonModel->m_Model, &a_ButtonModel->m_Origin);
    m_ButtonModelEntity = a_ButtonModel;
    m_ButtonType = a_ButtonModel->m_ButtonType;
    m_SwitchRange = a_ButtonModel->m_SwitchRange;
    m_SwitchOnTouch = a_ButtonModel->m_SwitchOnTouch != 0;
    m_SwitchOnHit = a_ButtonModel->m_SwitchOnHit != 0;
    m_StartOn = a_ButtonModel->m_StartOn != 0;
    if (a_ButtonModel->m_Secret != 0)
        SetIsSecret(true);
    SetEnabled(a_ButtonModel->m_Enabled != 0);
    SetGroupName(ZephEntityText(a_ButtonModel->m_Group));
    return result;
}

// Requests are a flag and not a queue: three requests before the next resting frame still cause
// one switch.
bool CZephButtonModel::RequestSwitch()
{
    const bool pending = m_SwitchRequested;
    m_SwitchRequested = true;
    return pending;
}

void CZephButtonModel::FireSwitchEvent(bool a_On, bool a_Before)
{
    if (a_Before)
        FireScriptEvent(a_On ? "SwitchOnCommand" : "SwitchOffCommand");
    else
        FireScriptEvent(a_On ? "AfterSwitchOnCommand" : "AfterSwitchOffCommand");
}

void CZephButtonModel::PlaySwitchSound()
{
    const CZephSoundFileName* const sounds[] = {&SOUND_SWITCH_PUSH_BUTTON, &SOUND_SWITCH_HANDLE,
                                                &SOUND_SWITCH_TRIGGER};
    // The check guards the array access below, where type 1 maps to index 0 and type 3 to index 2.
    // With another type the switch goes on without a sound.
    if (m_ButtonType < 1 || m_ButtonType > 3)
    {
        WexTrace("button type is not defined");
        return;
    }
    CZephEngine::Instance()->GetSoundSystem()->PlaySound(*sounds[m_ButtonType - 1], GetPosition(), false,
                                                         true);
}

void CZephButtonModel::Reset()
{
    m_SwitchRequested = false;
    m_TimesSwitched = 0;
    // Needs an earlier Init, as a null entity asserts. It comes before the lines below because it
    // sets m_StartOn again, which decides the end at which the button is placed.
    Init(m_ButtonModelEntity);
    MoveToTime(m_StartOn ? GetEndTime() : 0.0f);
    m_ButtonState = m_StartOn ? BS_ON : BS_OFF;
}

// Places a button that starts on at its end without sound or event. One that starts off needs
// nothing, as BS_OFF is the initial state.
void CZephButtonModel::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    if (a_New.IsNull() || !m_StartOn)
        return;
    MoveToTime(GetEndTime());
    m_ButtonState = BS_ON;
}

void CZephButtonModel::DoOnCollide(CZephGO* a_Other)
{
    // Touches during a movement are not remembered, unlike commands, whose request stays pending
    // until the button rests again.
    if (m_SwitchOnTouch && dynamic_cast<CZephPlayer*>(a_Other) != nullptr && IsResting())
        RequestSwitch();
}

void CZephButtonModel::DoOnHit(float /*a_Value*/)
{
    if (m_SwitchOnHit && IsResting())
        RequestSwitch();
}

bool CZephButtonModel::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                   const CWSArgs& a_Arguments)
{
    if (MODULE_Is(a_Command, "switch"))
    {
        RequestSwitch();
        return true;
    }
    if (MODULE_Is(a_Command, "SwitchOn") || MODULE_Is(a_Command, "SwitchOff"))
    {
        // IsOn is already true in BS_START_ON, so "SwitchOn" during the movement to on changes
        // nothing. "SwitchOff" at that moment leaves a request, and the button turns back once it
        // has reached BS_ON.
        if (IsOn() != MODULE_Is(a_Command, "SwitchOn"))
            RequestSwitch();
        return true;
    }
    return CZephModel::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CZephButtonModel::UpdateResting(int a_StartState)
{
    if (!m_SwitchRequested && !IsPlayerNear(m_SwitchRange))
        return;
    const int maxSwitchTimes = m_ButtonModelEntity->m_MaxSwitchTimes;
    // Each direction counts as one switch. With a limit of 1 the button goes on (0 < 1) and stays
    // there (1 < 1 fails); with 2 it can go on and off once.
    if (maxSwitchTimes <= 0 || m_TimesSwitched < maxSwitchTimes)
    {
        ++m_TimesSwitched;
        if (FindSecret())
            ZephShowMessage(ZEPH_MESSAGE_FOUND_SECRET, "", false);
        m_ButtonState = a_StartState;
    }
    // Cleared even when the limit refused the switch, so that no old request stays behind.
    m_SwitchRequested = false;
}

void CZephButtonModel::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    switch (m_ButtonState)
    {
    // A request seen here takes effect over several frames: this call only changes the state, the
    // next plays the sound and fires the event, and the one after that starts the movement.
    case BS_OFF:
        UpdateResting(BS_START_ON);
        break;
    case BS_START_ON:
        PlaySwitchSound();
        FireSwitchEvent(true, true);
        m_ButtonState = BS_SWITCHING_ON;
        break;
    case BS_SWITCHING_ON:
        if (StepTowards(GetEndTime(), a_Elapsed))
            m_ButtonState = BS_SWITCHED_ON;
        break;
    case BS_SWITCHED_ON:
        FireSwitchEvent(true, false);
        m_ButtonState = BS_ON;
        break;
    case BS_ON:
        UpdateResting(BS_START_OFF);
        break;
    case BS_START_OFF:
        PlaySwitchSound();
        FireSwitchEvent(false, true);
        m_ButtonState = BS_SWITCHING_OFF;
        break;
    case BS_SWITCHING_OFF:
        if (StepTowards(GetStartTime(), a_Elapsed))
            m_ButtonState = BS_SWITCHED_OFF;
        break;
    case BS_SWITCHED_OFF:
        // The state is set before the event, so anything the event runs at once finds the button
        // at rest.
        m_ButtonState = BS_OFF;
        FireSwitchEvent(false, false);
        break;
    default:
        WEXASSERT_MSG(false, "Invalid FSM state");
    }
}
