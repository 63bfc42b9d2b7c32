#pragma once
// CZephDoorModel: a door of a level, a model whose path runs from closed (start time) to
// open (end time). It opens when the player comes near or touches it, on "open", or when
// the elevator it serves stands at it; it stays open for a while, can be locked or want a
// key item, plays the sounds of its door type, fires the door script events, hides a
// linked door while it is open and links or unlinks the editor links of the way points
// it controls as it opens or closes. The sub level owns the door; the way-point system
// owns the way points and the door only points at them.

#include "ZephEntityList.h"
#include "ZephModel.h"
#include "ZephSound.h"

#include <cstdint>
#include <string>
#include <vector>

class CZephElevatorModel;
class CZephWayPoint;
class CZephSoundFileName;

// The field record of a "DoorModel" entity.
struct SZephDoorModelEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    kyWorld_Model* m_Model;
    int32_t m_DoorType; // 0 to 4: the sounds
    int32_t m_StartOpen;
    int32_t m_OpenOnTouch;
    float m_StayOpenTime; // seconds; below 0 never closes by itself
    float m_OpenRange;
    const char* m_KeyName;
    int32_t m_Secret;
    int32_t m_Enabled;
    int32_t m_Locked;
    int32_t m_Debug;
    // Non-zero fires the script event of the field's name.
    int32_t m_DoorBeforeOpenCommand;
    int32_t m_DoorAfterOpenCommand;
    int32_t m_DoorBeforeCloseCommand;
    int32_t m_DoorAfterCloseCommand;
    int32_t m_DoorIsLockedCommand;
    int32_t m_Unread;
    int32_t m_ShowMessages;
    const SZephDoorModelEntity* m_LinkedDoor; // hidden while this door is open
};

// "DoorModel"
extern const CEntityName ENTITY_DOOR_MODEL;

// Door states.
constexpr int DOOR_CLOSED = 1;
constexpr int DOOR_WAIT_FOR_ELEVATOR = 2;
constexpr int DOOR_START_OPENING = 3;
constexpr int DOOR_OPENING = 4;
constexpr int DOOR_OPENED = 5;
constexpr int DOOR_OPEN = 6;
constexpr int DOOR_START_CLOSING = 7;
constexpr int DOOR_CLOSING = 8;
constexpr int DOOR_CLOSED_AGAIN = 9;

class CZephDoorModel : public CZephModel
{
public:
    using SoundPointer = CWexRCPointer<CZephSound>;

    // The factory function; the door is made also when binding fails (then disabled).
    static CZephGO* CreateFromEntity(const SZephDoorModelEntity* a_DoorModel);

    explicit CZephDoorModel(const std::string& a_Name);
    ~CZephDoorModel() override;

    bool Init(const SZephDoorModelEntity* a_DoorModel);

    int GetDoorState() const { return m_DoorState; }
    bool IsClosed() const { return m_DoorState == DOOR_CLOSED; }
    bool IsWaitingForElevator() const { return m_DoorState == DOOR_WAIT_FOR_ELEVATOR; }
    void SetElevator(CZephElevatorModel* a_Elevator) { m_Elevator = a_Elevator; }
    bool GetIsLocked() const { return m_IsLocked; }
    // Plays the lock or unlock sound when the flag changes.
    void SetIsLocked(bool a_Locked);
    bool GetDoorIsOpen() const { return m_DoorIsOpen; }
    // Tells the engine only when the flag changes.
    void SetDoorOpen(bool a_Open);
    const SoundPointer& GetLockedSound() const { return m_LockedSound; }
    const std::string& GetKeyName() const { return m_KeyName; }

    // The door bound to the world model; null (reported by the caller) when its game
    // object is no door.
    static CZephDoorModel* GetDoorModelOfModel(const kyWorld_Model* a_Model);
    // The way point's editor links follow the door from now on, starting with its state.
    void AddControlledWayPoint(CZephWayPoint* a_WayPoint);
    int GetControlledWayPointCount() const { return static_cast<int>(m_ControlledWayPoints.size()); }
    void UnblockWayPoints();
    void BlockWayPoints();
    void PlayDoorOpenSound();

    // The linked door's area connection is opened while it is hidden.
    void Hide(bool a_Disable) override;
    void Show() override;
    void Reset() override;

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnCollide(CZephGO* a_Other) override;
    // "Unlock", "Lock", "open", "close"; "disable" and "enable" warn first.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Placed open or closed at the ends of its path.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // The closed door's reaction to the player: lock, key, elevator.
    void UpdateClosed();
    void UpdateOpen(int a_Now);
    void PlaceAtEnd();
    // The sound of the door type from the column; false for an undefined type.
    bool GetTypeSound(int a_Column, const CZephSoundFileName*& a_Sound) const;
    void PlayTypeSound(int a_Column, const char* a_Caller);
    void FireIfSet(int32_t a_Flag, const char* a_EventName);
    void ResolveLinkedDoor();
    const SZephDoorModelEntity& Entity() const;

    bool m_DoorIsOpen = false;
    bool m_SavedDoorIsOpen = false;
    int m_DoorState = DOOR_CLOSED;
    bool m_Touched = false;
    bool m_IsLocked = false;
    bool m_StartOpen = false;
    int m_StayOpenTime = -1;
    int m_OpenedAt;
    bool m_OpenOnTouch = true;
    float m_OpenRange = 0.0f;
    const SZephDoorModelEntity* m_DoorEntity = nullptr;
    CZephElevatorModel* m_Elevator = nullptr;
    int m_DoorType = 0;
    SoundPointer m_LockedSound;
    CZephDoorModel* m_LinkedDoor = nullptr;
    bool m_FirstFrame = true;
    std::string m_KeyName;
    std::vector<CZephWayPoint*> m_ControlledWayPoints;
};
