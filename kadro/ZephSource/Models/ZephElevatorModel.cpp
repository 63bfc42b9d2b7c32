/*
 * Drives a lift through a cycle of eight states, one per frame call, and coordinates it with its
 * two doors. Neither side commands the other: the elevator reads whether a door is closed or
 * waiting, and the doors read IsAtDoor and GetIsBusy before they open. Init has to find both doors
 * before frame calls may run, because the resting states use the door pointers without a test. A
 * touch by the player is only recorded, and the next frame call decides on it.
 */
#include "ZephElevatorModel.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephBuiltinNames.h"
#include "ZephClock.h"
#include "ZephDoorModel.h"
#include "ZephEngine.h"
#include "ZephPlayer.h"
#include "ZephSoundSystem.h"

const CEntityName ENTITY_ELEVATOR_MODEL("ElevatorModel");

CZephGO* CZephElevatorModel::CreateFromEntity(const SZephElevatorModelEntity* a_ElevatorModel)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_ElevatorModel != 0);
    auto* result = new CZephElevatorModel(MakeObjectName(a_ElevatorModel->m_Name, "ElevatorModel"));
    result->SetWexName(ZephEntityText(a_ElevatorModel->m_Name));
    result->SetGroupName(ZephEntityText(a_ElevatorModel->m_Group));
    if (!result->Init(a_ElevatorModel))
    {
        result->SetEnabled(false);
        result->ReportError("Init() failed");
    }
    return result;
}

CZephElevatorModel::CZephElevatorModel(const std::string& a_Name)
    : CZephModel(a_Name), m_ArrivedAt(ZEPHTIME_NONE)
{
}

CZephElevatorModel::~CZephElevatorModel() = default;

// A null record, a record without a model and a model whose object is no door all end in the same
// report, which names the field at fault.
CZephDoorModel* CZephElevatorModel::FindDoor(const SZephDoorModelEntity* a_Door, const char* a_Field) const
{
    CZephDoorModel* door = a_Door != nullptr && a_Door->m_Model != nullptr
                               ? CZephDoorModel::GetDoorModelOfModel(a_Door->m_Model)
                               : nullptr;
    if (door == nullptr)
        ReportError(WexFormat("%s of elevator %s is no door", a_Field, GetName().c_str()));
    return door;
}

// Reset calls this again, so it has to set everything that is taken from the record.
bool CZephElevatorModel::Init(const SZephElevatorModelEntity* a_ElevatorModel)
{
    WEXASSERT(a_ElevatorModel != 0);
    bool result = CZephModel::Init(a_ElevatorModel->m_Model, &a_ElevatorModel->m_Origin);
    m_ElevatorEntity = a_ElevatorModel;
    m_ElevatorType = a_ElevatorModel->m_ElevatorType;
    m_StartAtEnd = a_ElevatorModel->m_StartAtEnd != 0;
    if (!CZephClock::FromSeconds(a_ElevatorModel->m_WaitTime, m_WaitTime))
        ReportError(
            WexFormat("WaitTime %f is out of range; %d ms is used", a_ElevatorModel->m_WaitTime, m_WaitTime));
    // Level data that names no door disables the elevator instead of stopping the run.
    m_DoorAtBegin = FindDoor(a_ElevatorModel->m_DoorAtBegin, "DoorAtBegin");
    m_DoorAtEnd = FindDoor(a_ElevatorModel->m_DoorAtEnd, "DoorAtEnd");
    if (m_DoorAtBegin == nullptr || m_DoorAtEnd == nullptr)
    {
        // Both pointers are cleared even if one door was found, so testing m_DoorAtBegin alone
        // tells whether the pair is bound.
        m_DoorAtBegin = m_DoorAtEnd = nullptr;
        // CZephModel::Init enables the object when it succeeds, so a missing door has to disable
        // it again afterwards.
        SetEnabled(false);
        return false;
    }
    // Through this pointer each door asks whether the elevator stands at it before opening.
    m_DoorAtBegin->SetElevator(this);
    m_DoorAtEnd->SetElevator(this);
    return result;
}

// Only the two resting states count. In ES_ARRIVED_AT_END the answer for m_DoorAtEnd is still
// false; it becomes true after the frame call that stops the sound and enters ES_AT_END.
bool CZephElevatorModel::IsAtDoor(const CZephDoorModel* a_Door) const
{
    return (a_Door == m_DoorAtBegin && m_ElevatorState == ES_AT_BEGIN) ||
           (a_Door == m_DoorAtEnd && m_ElevatorState == ES_AT_END);
}

void CZephElevatorModel::PlayMovingSound()
{
    const CZephSoundFileName* sound = nullptr;
    if (m_ElevatorType == 1)
        sound = &SOUND_MOVE_ELEVATOR_HUMAN;
    else if (m_ElevatorType == 2)
        sound = &SOUND_MOVE_ELEVATOR_RIRIZIV;
    else
        ReportError(WexFormat("Elevator %s has invalid type", GetName().c_str()));
    // The old sound is stopped before the pointer is overwritten, since a looping sound would not
    // end by itself. This happens for an invalid type too, which then leaves the elevator silent.
    StopMovingSound();
    if (sound != nullptr)
        m_MovingSound = CZephEngine::Instance()->GetSoundSystem()->CreateSound(*sound, true);
}

// May be called when nothing plays; the pointer is cleared so that a second call does nothing.
void CZephElevatorModel::StopMovingSound()
{
    if (m_MovingSound.IsNull())
        return;
    m_MovingSound->Stop();
    m_MovingSound = nullptr;
}

void CZephElevatorModel::Reset()
{
    m_ArrivedAt = ZEPHTIME_NONE;
    m_WaitTime = -1;
    m_StartRequested = m_IsBusy = false;
    // Init reads m_StartAtEnd from the record again, so the placement below has to come after it.
    Init(m_ElevatorEntity);
    StopMovingSound();
    MoveToTime(m_StartAtEnd ? GetEndTime() : 0.0f);
    m_ElevatorState = m_StartAtEnd ? ES_AT_END : ES_AT_BEGIN;
}

void CZephElevatorModel::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    // The looping sound must not play on after the elevator has left its sub level.
    if (a_Old.IsNotNull())
        StopMovingSound();
    if (a_New.IsNotNull() && m_StartAtEnd)
    {
        MoveToTime(GetEndTime());
        m_ElevatorState = ES_AT_END;
    }
}

void CZephElevatorModel::DoOnCollide(CZephGO* a_Other)
{
    if (dynamic_cast<CZephPlayer*>(a_Other) == nullptr || m_DoorAtBegin == nullptr)
        return;
    // Busy means that the player touches the elevator while it is between its resting states. A
    // door that is asked to open meanwhile does not start waiting for it. The frame call clears
    // the flag at either end.
    m_IsBusy = m_ElevatorState != ES_AT_BEGIN && m_ElevatorState != ES_AT_END;
    // A ride starts only from the beginning and behind a closed door. At the end no request is
    // needed, because the elevator goes back by itself.
    if (m_ElevatorState == ES_AT_BEGIN && m_DoorAtBegin->IsClosed())
        m_StartRequested = true;
}

void CZephElevatorModel::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    switch (m_ElevatorState)
    {
    case ES_AT_BEGIN:
        m_IsBusy = false;
        // A request made too early is dropped, not kept; the player has to touch the elevator
        // again. With m_WaitTime 2000 and arrival at 5000, a request at 7000 is dropped and one at
        // 7001 counts. Before the first arrival GetTimeSince starts the wait at the current time.
        if (GetTimeSince(a_Now, m_ArrivedAt) <= m_WaitTime || !m_DoorAtBegin->IsClosed())
            m_StartRequested = false;
        if (m_StartRequested || m_DoorAtEnd->IsWaitingForElevator())
        {
            m_ElevatorState = ES_START_TO_END;
            m_StartRequested = false;
        }
        break;
    case ES_START_TO_END:
        // The start state lasts one call, so the sound is created once per ride and not on each
        // step.
        PlayMovingSound();
        m_ElevatorState = ES_MOVING_TO_END;
        break;
    case ES_MOVING_TO_END:
        if (StepTowards(GetEndTime(), a_Elapsed))
            m_ElevatorState = ES_ARRIVED_AT_END;
        break;
    case ES_ARRIVED_AT_END:
        StopMovingSound();
        m_ElevatorState = ES_AT_END;
        m_ArrivedAt = a_Now;
        break;
    case ES_AT_END:
        m_IsBusy = false;
        // The return trip starts when the wait is over, or sooner if the door at the beginning is
        // waiting. In both cases the door at the end must be closed first.
        if ((GetTimeSince(a_Now, m_ArrivedAt) > m_WaitTime || m_DoorAtBegin->IsWaitingForElevator()) &&
            m_DoorAtEnd->IsClosed())
            m_ElevatorState = ES_START_TO_BEGIN;
        break;
    case ES_START_TO_BEGIN:
        PlayMovingSound();
        m_ElevatorState = ES_MOVING_TO_BEGIN;
        break;
    case ES_MOVING_TO_BEGIN:
        if (StepTowards(GetStartTime(), a_Elapsed))
            m_ElevatorState = ES_ARRIVED_AT_BEGIN;
        break;
    case ES_ARRIVED_AT_BEGIN:
        StopMovingSound();
        m_ElevatorState = ES_AT_BEGIN;
        m_ArrivedAt = a_Now;
        break;
    default:
        WEXASSERT_MSG(false, "Invalid FSM state");
    }
}
