#pragma once
// CZephElevatorModel: a lift between two doors, a model whose path runs from the door at
// its beginning (start time) to the door at its end (end time). It rests at an end until
// the player stands on it at the beginning or the other door waits for it, plays a
// looping sound while it moves and lets the doors open only while it stands at them. The
// sub level owns the elevator and its doors; the elevator only points at them.

#include "ZephEntityList.h"
#include "ZephModel.h"
#include "ZephSound.h"

#include <cstdint>

class CZephDoorModel;
struct SZephDoorModelEntity;

// The field record of an "ElevatorModel" entity.
struct SZephElevatorModelEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    const SZephDoorModelEntity* m_DoorAtBegin;
    const SZephDoorModelEntity* m_DoorAtEnd;
    kyWorld_Model* m_Model;
    int32_t m_ElevatorType; // 1 or 2: the moving sound
    int32_t m_StartAtEnd;
    float m_WaitTime; // seconds at an end before it may leave
};

// "ElevatorModel"
extern const CEntityName ENTITY_ELEVATOR_MODEL;

// Elevator states.
constexpr int ES_AT_BEGIN = 1;
constexpr int ES_START_TO_END = 2;
constexpr int ES_MOVING_TO_END = 3;
constexpr int ES_ARRIVED_AT_END = 4;
constexpr int ES_AT_END = 5;
constexpr int ES_START_TO_BEGIN = 6;
constexpr int ES_MOVING_TO_BEGIN = 7;
constexpr int ES_ARRIVED_AT_BEGIN = 8;

class CZephElevatorModel : public CZephModel
{
public:
    using SoundPointer = CWexRCPointer<CZephSound>;

    // The factory function; the elevator is made also when binding fails (then disabled).
    static CZephGO* CreateFromEntity(const SZephElevatorModelEntity* a_ElevatorModel);

    explicit CZephElevatorModel(const std::string& a_Name);
    ~CZephElevatorModel() override;

    // Binds the model and both doors, and tells the doors; false after a report when the
    // model or a door is missing.
    bool Init(const SZephElevatorModelEntity* a_ElevatorModel);

    int GetElevatorState() const { return m_ElevatorState; }
    // Whether it rests at that door.
    bool IsAtDoor(const CZephDoorModel* a_Door) const;
    bool GetIsBusy() const { return m_IsBusy; }
    const SoundPointer& GetMovingSound() const { return m_MovingSound; }
    void PlayMovingSound();
    void StopMovingSound();
    void Reset() override;

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnCollide(CZephGO* a_Other) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // The door of the record's door field; null after a report when there is none.
    CZephDoorModel* FindDoor(const SZephDoorModelEntity* a_Door, const char* a_Field) const;

    int m_ElevatorState = ES_AT_BEGIN;
    bool m_StartRequested = false;
    bool m_IsBusy = false;
    bool m_StartAtEnd = false;
    int m_WaitTime = -1;
    int m_ArrivedAt;
    const SZephElevatorModelEntity* m_ElevatorEntity = nullptr;
    CZephDoorModel* m_DoorAtBegin = nullptr;
    CZephDoorModel* m_DoorAtEnd = nullptr;
    int m_ElevatorType = 0;
    SoundPointer m_MovingSound;
};
