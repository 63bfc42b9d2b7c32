/*
 * Lets a level trigger switch the hero camera's mode according to its entity record.
 * CreateFromEntity builds the object and has Init keep a pointer to the record, which is not
 * copied and so must outlive the trigger. When triggering starts, or on an "enable" command that
 * asks for it, ActivateCamera looks the camera up in the sub level and calls the mode setter for
 * the record's type. Records lacking a needed camera position or path point put the camera back to
 * following.
 */
#include "KdCameraTriggerModel.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexTrace.h"
#include "ZephPlayer.h"
#include "ZephSubLevel.h"

#include <algorithm>

namespace
{
constexpr const char* MODULE_CAMERA_NAME = "KdCamera";
} // namespace

const CEntityName ENTITY_CAMERA_TRIGGER("CameraTrigger");

CZephGO* CKdCameraTriggerModel::CreateFromEntity(const SKdCameraTriggerEntity* a_Trigger)
{
    WEXTRACE_SCOPE();
    auto* trigger = new CKdCameraTriggerModel(
        MakeObjectName(a_Trigger ? a_Trigger->m_Trigger.m_Name : nullptr, "CameraTrigger"));
    WEXASSERT(trigger != 0);
    // The callback captures local variables by reference, so it may only be run during this call.
    // A null record is passed on as null, and Init asserts against it.
    trigger->SetUpFromEntity(a_Trigger ? &a_Trigger->m_Trigger : nullptr,
                             [&] { return trigger->Init(a_Trigger); });
    return trigger;
}

CKdCameraTriggerModel::CKdCameraTriggerModel(const std::string& a_Name) : CZephTriggerModel(a_Name)
{
}

bool CKdCameraTriggerModel::Init(const SKdCameraTriggerEntity* a_Trigger)
{
    WEXASSERT(a_Trigger != 0);
    m_CameraEntity = a_Trigger;
    return CZephTriggerModel::Init(&a_Trigger->m_Trigger);
}

void CKdCameraTriggerModel::ActivateCamera()
{
    const OwnerPointer subLevel = GetSubLevel();
    // The cast makes an object of that name but another class count as no camera.
    CKdDop* camera =
        subLevel.IsNull() ? nullptr : dynamic_cast<CKdDop*>(subLevel->FindGameObject(MODULE_CAMERA_NAME));
    if (camera != nullptr)
        ActivateCamera(*camera);
    else if (GetDebug())
        WexTrace("Trigger %s finds no hero camera", GetName().c_str());
}

void CKdCameraTriggerModel::ActivateCamera(CKdDop& a_Camera)
{
    WEXASSERT(m_CameraEntity != 0);
    const SKdCameraTriggerEntity& entity = *m_CameraEntity;
    switch (entity.m_CameraType)
    {
    case 1:
        a_Camera.SetOffsetMode(CM_OFFSET, entity.m_HeightFactor, entity.m_DistanceFactor, entity.m_Pitch);
        return;
    case 2:
        if (!HasCameraPosition(a_Camera))
            return;
        // A missing look-at point is reported but does not stop the mode, unlike a missing
        // position; the origin is passed instead.
        if (entity.m_LookAt == nullptr)
            ReportError("CKdCameraTriggerModel::ActivateCamera() : No target pos specified");
        a_Camera.SetFixedMode(CM_FIXED, *entity.m_CameraPosition,
                              entity.m_LookAt ? *entity.m_LookAt : kyVec3d{0.0f, 0.0f, 0.0f},
                              entity.m_Duration, false);
        return;
    case 3:
        if (HasCameraPosition(a_Camera))
            a_Camera.SetWatchMode(CM_WATCH, *entity.m_CameraPosition, GetPlayer(), entity.m_Duration, false);
        return;
    case 4:
        FlyPath(a_Camera);
        return;
    default:
        a_Camera.SetCameraMode(CM_FOLLOW);
    }
}

bool CKdCameraTriggerModel::HasCameraPosition(CKdDop& a_Camera)
{
    if (m_CameraEntity->m_CameraPosition != nullptr)
        return true;
    ReportError("CKdCameraTriggerModel::ActivateCamera() : No cam pos specified");
    a_Camera.SetCameraMode(CM_FOLLOW);
    return false;
}

void CKdCameraTriggerModel::FlyPath(CKdDop& a_Camera)
{
    // Unset positions are skipped: the path holds the set ones in their order.
    CKdDop::PathPoints points{};
    int set = 0;
    // Positions of null, A, null, B end up as A, B with set at 2.
    for (const kyVec3d* position : m_CameraEntity->m_Positions)
        if (position != nullptr)
            points[set++] = *position;
    if (set == 0)
    {
        ReportError("CKdCameraTriggerModel::ActivateCamera() : No camera script positions specified");
        a_Camera.SetCameraMode(CM_FOLLOW);
        return;
    }
    // The record's count may exceed the points really set: 5 with 2 set gives 2. A smaller count
    // cuts the path short, so 1 with 2 set flies to the first only.
    const int count = std::min(m_CameraEntity->m_PositionCount, set);
    // No point to fly to: the flight is over at once.
    if (count < 1)
    {
        a_Camera.SetCameraMode(CM_FOLLOW);
        return;
    }
    // The mode must be set before the path: SetPathMode marks any earlier path invalid, and
    // SetPath takes points only in path mode while the mode change is still pending.
    a_Camera.SetPathMode(CM_PATH, GetPlayer(), m_CameraEntity->m_Duration, false);
    a_Camera.SetPath(count, points);
}

void CKdCameraTriggerModel::DoOnStartTriggering()
{
    ActivateCamera();
    CZephTriggerModel::DoOnStartTriggering();
}

bool CKdCameraTriggerModel::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                        const CWSArgs& a_Arguments)
{
    // The base handles the command first, so the exhausted test below sees the trigger as that
    // left it. The record is read without a null test, so Init must have run before an "enable"
    // arrives.
    const bool result = CZephTriggerModel::DoOnCommand(a_Command, a_Sender, a_Arguments);
    if (WexCompareNoCase(a_Command, "enable") == CR_EQUAL && m_CameraEntity->m_TriggerOnEnable != 0 &&
        !IsExhausted())
    {
        ForceStartTriggering();
        ActivateCamera();
    }
    return result;
}
