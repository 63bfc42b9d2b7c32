// The door's state machine: its frame call and its reaction to the player's touch.
#include "ZephDoorModel.h"

#include "WexAssert.h"
#include "ZephBuiltinNames.h"
#include "ZephElevatorModel.h"
#include "ZephEngine.h"
#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"
#include "ZephSoundSystem.h"
#include "ZephText.h"

// A touch only sets m_Touched, and the next DoOnFrameCall acts on it in UpdateClosed. Touches in
// any state but DOOR_CLOSED are dropped, so they cannot reopen the door later.
void CZephDoorModel::DoOnCollide(CZephGO* a_Other)
{
    if (dynamic_cast<CZephPlayer*>(a_Other) == nullptr || m_DoorState != DOOR_CLOSED)
        return;
    if (m_OpenOnTouch)
        m_Touched = true;
    else if (Entity().m_ShowMessages != 0)
        ZephShowMessage(ZEPH_MESSAGE_DOOR_TOUCH_WONT_OPEN, "", false);
}

void CZephDoorModel::ResolveLinkedDoor()
{
    // Cleared before the early return, so the lookup and its error report are not repeated on each
    // frame call.
    m_FirstFrame = false;
    const SZephDoorModelEntity* linked = Entity().m_LinkedDoor;
    if (linked == nullptr)
        return;
    m_LinkedDoor = linked->m_Model ? GetDoorModelOfModel(linked->m_Model) : nullptr;
    if (m_LinkedDoor == nullptr)
        ReportError("LinkedDoor is no door; the link is ignored");
}

// Lock, key and elevator are tested in this order, and the first one that refuses leaves the state
// at DOOR_CLOSED.
void CZephDoorModel::UpdateClosed()
{
    if (!m_Touched && !IsPlayerNear(m_OpenRange))
        return;
    // A touch is good for one attempt, even a refused one. A player within m_OpenRange causes a
    // new attempt on each frame call.
    m_Touched = false;
    const bool showMessages = Entity().m_ShowMessages != 0;
    if (m_IsLocked)
    {
        // With messages off a locked door does not react at all: no script event, no text and no
        // sound.
        if (!showMessages)
            return;
        if (Entity().m_DoorIsLockedCommand != 0)
            FireScriptEvent("DoorIsLockedCommand");
        else
            ZephShowMessage(ZEPH_MESSAGE_DOOR_WONT_OPEN, "", false);
        // The player may stand near for many frames, so a sound that is still playing is not
        // started again.
        if (m_LockedSound.IsNull() || !m_LockedSound->IsPlaying())
            m_LockedSound = CZephEngine::Instance()->GetSoundSystem()->CreateSound(SOUND_ERROR, false);
        return;
    }
    if (!m_KeyName.empty())
    {
        CZephPlayer* player = GetPlayer();
        if (player == nullptr)
            return;
        if (!player->GetGameProperties()->HasKeyItem(m_KeyName))
        {
            if (showMessages)
                ZephShowMessage(ZEPH_MESSAGE_DOOR_NEEDS_KEY, "", false);
            return;
        }
    }
    // Without an elevator the door opens at once. If the elevator is elsewhere and not busy, the
    // door waits, and the elevator reads that state as its call. If it is busy, the door stays
    // closed.
    if (m_Elevator == nullptr || m_Elevator->IsAtDoor(this))
        m_DoorState = DOOR_START_OPENING;
    else if (!m_Elevator->GetIsBusy())
        m_DoorState = DOOR_WAIT_FOR_ELEVATOR;
}

void CZephDoorModel::UpdateOpen(int a_Now)
{
    // With m_StayOpenTime 3000 and m_OpenedAt 10000, the door is still kept open at 13000 and may
    // close at 13001. A near player delays closing but does not restart the time.
    const int openTime = GetTimeSince(a_Now, m_OpenedAt);
    if (m_StayOpenTime != -1 && openTime > m_StayOpenTime && !IsPlayerNear(m_OpenRange))
        m_DoorState = DOOR_START_CLOSING;
}

// Each call runs one state, and a new state takes effect on the next call. The start and end
// states therefore run their events and sounds once per movement.
void CZephDoorModel::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (m_FirstFrame)
        ResolveLinkedDoor();
    const SZephDoorModelEntity& entity = Entity();
    switch (m_DoorState)
    {
    case DOOR_CLOSED:
        UpdateClosed();
        break;
    case DOOR_WAIT_FOR_ELEVATOR:
        if (m_Elevator != nullptr && m_Elevator->IsAtDoor(this))
            m_DoorState = DOOR_START_OPENING;
        break;
    case DOOR_START_OPENING:
        FireIfSet(entity.m_DoorBeforeOpenCommand, "DoorBeforeOpenCommand");
        if (m_LinkedDoor != nullptr)
            m_LinkedDoor->Hide(true);
        SetDoorOpen(true);
        // FindSecret() stands first in the condition so that it runs even when messages are off.
        if (FindSecret() && entity.m_ShowMessages != 0)
            ZephShowMessage(ZEPH_MESSAGE_FOUND_SECRET_DOOR, "", false);
        PlayDoorOpenSound();
        m_DoorState = DOOR_OPENING;
        break;
    case DOOR_OPENING:
        if (StepTowards(GetEndTime(), a_Elapsed))
            m_DoorState = DOOR_OPENED;
        break;
    case DOOR_OPENED:
        FireIfSet(entity.m_DoorAfterOpenCommand, "DoorAfterOpenCommand");
        // Way points are released only when the door is fully open, and blocked again before it
        // starts to close.
        UnblockWayPoints();
        m_DoorState = DOOR_OPEN;
        m_OpenedAt = a_Now;
        break;
    case DOOR_OPEN:
        UpdateOpen(a_Now);
        break;
    case DOOR_START_CLOSING:
        FireIfSet(entity.m_DoorBeforeCloseCommand, "DoorBeforeCloseCommand");
        BlockWayPoints();
        PlayDoorOpenSound();
        m_DoorState = DOOR_CLOSING;
        break;
    case DOOR_CLOSING:
        if (StepTowards(GetStartTime(), a_Elapsed))
            m_DoorState = DOOR_CLOSED_AGAIN;
        break;
    case DOOR_CLOSED_AGAIN:
        FireIfSet(entity.m_DoorAfterCloseCommand, "DoorAfterCloseCommand");
        // The linked door returns only after this one has finished closing, so the two are not
        // shown together during the movement.
        if (m_LinkedDoor != nullptr)
            m_LinkedDoor->Show();
        SetDoorOpen(false);
        m_DoorState = DOOR_CLOSED;
        break;
    default:
        WEXASSERT_MSG(false, "Invalid FSM state");
    }
}
