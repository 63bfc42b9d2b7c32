#pragma once
// CKdCameraTriggerModel: a trigger volume of the level that also takes over the hero
// camera when it starts triggering: offset, fixed, watching or path modes, or back to
// following. Otherwise it is the framework's trigger (push, damage, secret, sub-level
// request, script events, code lock). Made from "CameraTrigger" entities; the sub level
// owns it. The camera is the sub level's "KdCamera"; the points are entity records.

#include "ZephTriggerModel.h"

#include "KdDop.h"

#include <cstdint>

// The field record of a "CameraTrigger" entity: the trigger's fields, then the camera's.
struct SKdCameraTriggerEntity
{
    SZephTriggerEntity m_Trigger;
    int32_t m_Unread76;
    int32_t m_CameraType; // 1 offset, 2 fixed, 3 watch, 4 path, others follow
    float m_HeightFactor;
    float m_DistanceFactor;
    float m_Pitch; // degrees
    const kyVec3d* m_CameraPosition;
    const kyVec3d* m_LookAt;
    int32_t m_Unread104[2];
    float m_Duration; // seconds
    int32_t m_Unread116;
    int32_t m_PositionCount;
    const kyVec3d* m_Positions[CKdDop::MAX_PATH_POINTS];
    int32_t m_TriggerOnEnable;
};

// "CameraTrigger"
extern const CEntityName ENTITY_CAMERA_TRIGGER;

class CKdCameraTriggerModel : public CZephTriggerModel
{
public:
    static CZephGO* CreateFromEntity(const SKdCameraTriggerEntity* a_Trigger);

    explicit CKdCameraTriggerModel(const std::string& a_Name);

    bool Init(const SKdCameraTriggerEntity* a_Trigger);
    // The entity's camera type on the sub level's hero camera; nothing without one.
    void ActivateCamera();
    void ActivateCamera(CKdDop& a_Camera);

protected:
    // "enable" with TriggerOnEnable starts triggering at once; the rest as the trigger.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // The camera first, then the trigger's start.
    void DoOnStartTriggering() override;

private:
    // Types 2 and 3 without a camera position: reported, back to following.
    bool HasCameraPosition(CKdDop& a_Camera);
    void FlyPath(CKdDop& a_Camera);

    const SKdCameraTriggerEntity* m_CameraEntity = nullptr;
};
