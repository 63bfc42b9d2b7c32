/*
 * Sets up a door from its entity and keeps its lock, its open flag in the world and the links of
 * its way points. CreateFromEntity builds the object and Init copies the entity's values;
 * PlaceAtEnd then puts the door at its starting end when it enters a sub level or is reset.
 * Commands do not move the door: they change the lock or set the state that asks for opening or
 * closing. Sounds are looked up by door type and kind of action.
 */
#include "ZephDoorModel.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexSillyParser.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBuiltinNames.h"
#include "ZephClock.h"
#include "ZephEngine.h"
#include "ZephSoundSystem.h"
#include "ZephWayPoint.h"

#include "World/kyWorld.h"

#include <iterator>

namespace
{
// Per door type: opening and closing, locking, unlocking.
const CZephSoundFileName* const MODULE_DoorSounds[][3] = {
    {nullptr, nullptr, nullptr},
    {&SOUND_OPEN_DOOR_NORMAL, &SOUND_LOCK_DOOR_NORMAL, &SOUND_UNLOCK_DOOR_NORMAL},
    {&SOUND_OPEN_DOOR_KEY, &SOUND_LOCK_DOOR_KEY, &SOUND_UNLOCK_DOOR_KEY},
    {&SOUND_OPEN_DOOR_SECRET, &SOUND_LOCK_DOOR_SECRET, &SOUND_UNLOCK_DOOR_SECRET},
    {&SOUND_OPEN_DOOR_TYPE4, &SOUND_LOCK_DOOR_TYPE4, &SOUND_UNLOCK_DOOR_TYPE4},
};
// Column numbers of MODULE_DoorSounds; they must follow the order of the entries in each row.
constexpr int MODULE_OPEN_SOUND = 0;
constexpr int MODULE_LOCK_SOUND = 1;
constexpr int MODULE_UNLOCK_SOUND = 2;

bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}
} // namespace

const CEntityName ENTITY_DOOR_MODEL("DoorModel");

// Gives back an object even when Init fails: the door is then disabled and the error reported, so
// a caller cannot take a non-null result as success.
CZephGO* CZephDoorModel::CreateFromEntity(const SZephDoorModelEntity* a_DoorModel)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_DoorModel != 0);
    auto* result = new CZephDoorModel(MakeObjectName(a_DoorModel->m_Name, "Door"));
    if (a_DoorModel->m_Debug != 0)
        result->SetDebug(true);
    result->SetEnabled(a_DoorModel->m_Enabled != 0);
    result->SetWexName(ZephEntityText(a_DoorModel->m_Name));
    if (!result->Init(a_DoorModel))
    {
        // Has to come after Init has failed, to override the enabled flag taken from the entity
        // above.
        result->SetEnabled(false);
        result->ReportError("Init() failed");
    }
    return result;
}

CZephDoorModel::CZephDoorModel(const std::string& a_Name) : CZephModel(a_Name), m_OpenedAt(ZEPHTIME_NONE)
{
}

CZephDoorModel::~CZephDoorModel() = default;

// Reset calls this again to undo changes made in play, such as an unlocked door, so each value
// must come from the entity and not from the current state.
bool CZephDoorModel::Init(const SZephDoorModelEntity* a_DoorModel)
{
    WEXASSERT(a_DoorModel != 0);
    const bool result = CZephModel::Init(a_DoorModel->m_Model, &a_DoorModel->m_Origin);
    m_DoorEntity = a_DoorModel;
    m_DoorType = a_DoorModel->m_DoorType;
    m_OpenOnTouch = a_DoorModel->m_OpenOnTouch != 0;
    m_OpenRange = a_DoorModel->m_OpenRange;
    m_StartOpen = a_DoorModel->m_StartOpen != 0;
    const std::string keyName = ZephEntityText(a_DoorModel->m_KeyName);
    // A key name that reads as a number, such as "12", is warned about and dropped, which leaves
    // the door without a key name; a word such as "RedKey" is kept.
    if (!keyName.empty() && WexStringToFloat(keyName, nullptr))
    {
        CZephApplication::ReportWarning(
            WexFormat("DoorModel '%s' needs keyname '%s' which is still a number.",
                      ZephEntityText(a_DoorModel->m_Name).c_str(), keyName.c_str()));
        m_KeyName.clear();
    }
    else
        m_KeyName = keyName;
    // Only a report: the key name stays in force. Type 0 has no sounds in the table, so the player
    // would hear nothing from such a door.
    if (!m_KeyName.empty() && m_DoorType == 0)
        ReportError("DoorType 0 shouldn't need key because it won't give clues.");
    // Written directly and not through SetIsLocked, so that setting up or resetting a door plays
    // no lock sound.
    m_IsLocked = a_DoorModel->m_Locked != 0;
    m_StayOpenTime = -1;
    // A negative time skips the conversion and leaves -1, while 2.5 becomes 2500 ms. The negated
    // comparison also lets a NaN through to the conversion, where a plain ">= 0" would pass over
    // it without a report.
    if (!(a_DoorModel->m_StayOpenTime < 0.0f) &&
        !CZephClock::FromSeconds(a_DoorModel->m_StayOpenTime, m_StayOpenTime))
        ReportError(WexFormat("StayOpenTime %f is out of range; %d ms is used", a_DoorModel->m_StayOpenTime,
                              m_StayOpenTime));
    if (a_DoorModel->m_Secret != 0)
        SetIsSecret(true);
    SetGroupName(ZephEntityText(a_DoorModel->m_Group));
    m_FirstFrame = true;
    return result;
}

const SZephDoorModelEntity& CZephDoorModel::Entity() const
{
    WEXASSERT(m_DoorEntity != 0);
    return *m_DoorEntity;
}

// Returns early when nothing changes, so locking a locked door again does not repeat the sound.
void CZephDoorModel::SetIsLocked(bool a_Locked)
{
    if (a_Locked == m_IsLocked)
        return;
    m_IsLocked = a_Locked;
    PlayTypeSound(a_Locked ? MODULE_LOCK_SOUND : MODULE_UNLOCK_SOUND, "SetIsLocked");
}

// The world is told only when the flag changes, so m_DoorIsOpen should be changed through this
// method wherever the world has to follow.
void CZephDoorModel::SetDoorOpen(bool a_Open)
{
    if (a_Open == m_DoorIsOpen)
        return;
    m_DoorIsOpen = a_Open;
    kyWorld_SetModelOpen(GetKyrrexWorld(), GetKyrrexModel(), a_Open);
}

// Null when the model's game object is not a door, so callers must check the result.
CZephDoorModel* CZephDoorModel::GetDoorModelOfModel(const kyWorld_Model* a_Model)
{
    WEXASSERT(a_Model != 0);
    return dynamic_cast<CZephDoorModel*>(GetGameObjectOfModel(a_Model));
}

void CZephDoorModel::AddControlledWayPoint(CZephWayPoint* a_WayPoint)
{
    WEXASSERT(a_WayPoint != 0);
    m_ControlledWayPoints.push_back(a_WayPoint);
    // Before the door is initialized its state means nothing yet, so the way point is only listed;
    // PlaceAtEnd later sets the links of all listed ones.
    if (!IsInitialized())
        return;
    // Only a fully open door lets the links through; one that is still opening or closing counts
    // as blocked.
    if (m_DoorState == DOOR_OPEN)
        a_WayPoint->OpenDoorLinks();
    else
        a_WayPoint->CloseDoorLinks();
}

void CZephDoorModel::UnblockWayPoints()
{
    for (CZephWayPoint* controlledWayPoint : m_ControlledWayPoints)
    {
        WEXASSERT(controlledWayPoint != 0);
        controlledWayPoint->OpenDoorLinks();
    }
}

void CZephDoorModel::BlockWayPoints()
{
    for (CZephWayPoint* controlledWayPoint : m_ControlledWayPoints)
    {
        WEXASSERT(controlledWayPoint != 0);
        controlledWayPoint->CloseDoorLinks();
    }
}

void CZephDoorModel::PlayDoorOpenSound()
{
    PlayTypeSound(MODULE_OPEN_SOUND, "PlayDoorOpenSound");
}

// Tells an unknown type from a silent one. Type 0 gives true with a null sound, while 5 or -1 lies
// outside the five rows and gives false, which PlayTypeSound reports as an error.
bool CZephDoorModel::GetTypeSound(int a_Column, const CZephSoundFileName*& a_Sound) const
{
    if (m_DoorType < 0 || m_DoorType >= static_cast<int>(std::size(MODULE_DoorSounds)))
        return false;
    a_Sound = MODULE_DoorSounds[m_DoorType][a_Column];
    return true;
}

void CZephDoorModel::PlayTypeSound(int a_Column, const char* a_Caller)
{
    const CZephSoundFileName* sound = nullptr;
    if (!GetTypeSound(a_Column, sound))
    {
        ReportError(WexFormat("CZephDoorModel::%s() : DoorType %d is not defined (door %s)", a_Caller,
                              m_DoorType, GetName().c_str()));
        return;
    }
    if (sound != nullptr)
        CZephEngine::Instance()->GetSoundSystem()->PlaySound(*sound, GetPosition(), false, true);
}

void CZephDoorModel::FireIfSet(int32_t a_Flag, const char* a_EventName)
{
    if (a_Flag != 0)
        FireScriptEvent(a_EventName);
}

void CZephDoorModel::Hide(bool a_Disable)
{
    // Saved first, because the next line overwrites the flag: a hidden door is marked open in the
    // world, and Show puts the saved value back.
    m_SavedDoorIsOpen = m_DoorIsOpen;
    SetDoorOpen(true);
    CZephModel::Hide(a_Disable);
}

void CZephDoorModel::Show()
{
    CZephModel::Show();
    SetDoorOpen(m_SavedDoorIsOpen);
}

// Jumps to the starting end without sounds or script events. Path time, state, world flag and way
// point links are set together, since a door that stands open with blocked links would mislead
// whatever uses the way points.
void CZephDoorModel::PlaceAtEnd()
{
    if (m_StartOpen)
    {
        MoveToTime(GetEndTime());
        m_DoorState = DOOR_OPEN;
        SetDoorOpen(true);
        UnblockWayPoints();
        return;
    }
    MoveToTime(GetStartTime());
    m_DoorState = DOOR_CLOSED;
    SetDoorOpen(false);
    BlockWayPoints();
}

void CZephDoorModel::Reset()
{
    m_FirstFrame = true;
    m_Touched = m_SavedDoorIsOpen = m_DoorIsOpen = false;
    m_OpenedAt = ZEPHTIME_NONE;
    // Must come before PlaceAtEnd, which reads the m_StartOpen set here. It asserts on a null
    // entity, so a door can be reset only after a first Init.
    Init(m_DoorEntity);
    PlaceAtEnd();
}

void CZephDoorModel::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // When the door leaves its sub level the new owner is null and the door keeps its position and
    // state.
    if (a_New.IsNotNull())
        PlaceAtEnd();
}

bool CZephDoorModel::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (MODULE_Is(a_Command, "Unlock") || MODULE_Is(a_Command, "Lock"))
    {
        // The outer test has left only two names, so "Lock" gives true and "Unlock" gives false.
        SetIsLocked(MODULE_Is(a_Command, "Lock"));
        return true;
    }
    if (MODULE_Is(a_Command, "open"))
    {
        // Sets only the state, without looking at m_IsLocked. A door that is closing is turned
        // round, while one that is fully open ignores the command.
        if (m_DoorState != DOOR_OPEN)
            m_DoorState = DOOR_START_OPENING;
        return true;
    }
    if (MODULE_Is(a_Command, "close"))
    {
        if (m_DoorState != DOOR_CLOSED)
            m_DoorState = DOOR_START_CLOSING;
        return true;
    }
    // The two names are only warned about, as they are easily confused with locking; the command
    // still reaches the base class below. Script calls come without a sender, hence the "NULL"
    // texts.
    const bool disable = MODULE_Is(a_Command, "disable");
    if (disable || MODULE_Is(a_Command, "enable"))
        CZephApplication::ReportWarning(
            WexFormat("WARNING: %s (%s) called \"%s\" on %s %s (%s). Might mean \"%s\".",
                      a_Sender ? a_Sender->GetName().c_str() : "NULL",
                      a_Sender ? a_Sender->GetWexName().c_str() : "NULL", disable ? "disable" : "enable",
                      WexGetClassName(*this).c_str(), GetName().c_str(), GetWexName().c_str(),
                      disable ? "Lock" : "Unlock"));
    return CZephModel::DoOnCommand(a_Command, a_Sender, a_Arguments);
}
