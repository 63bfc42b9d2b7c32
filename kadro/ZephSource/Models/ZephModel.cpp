/*
 * Binds a game object to a model of the Kyrrex world and places it along the model's motion path,
 * where a time stands for a position. Init checks the model and reads the time range of the path;
 * placement then goes through MoveToTime, which needs a sub level with a world. The initial
 * placement therefore happens when the object enters a sub level. Derived classes build on the
 * helpers for player distance, elapsed time and the open flag, while path events and hits are
 * passed on to the script.
 */
#include "ZephModel.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngineObjects.h"
#include "ZephPlayer.h"

#include "Actor/kyMotion.h"
#include "Actor/kyPath.h"
#include "World/kyWorld.h"

#include <cmath>

CZephModel::CZephModel(const std::string& a_Name) : CZephGO(a_Name)
{
}

CZephModel::~CZephModel() = default;

// The model gets its pointer to this object only after all checks have passed, so a failed Init
// leaves the user data as it was. A null model is reported, but a null position is a caller's
// error and asserts.
bool CZephModel::Init(kyWorld_Model* a_Model, const kyVec3d* a_Position)
{
    WEXTRACE_SCOPE();
    WEXASSERT_MSG(a_Position != NULL, "can not init a model at NULL position");
    m_KyrrexModel = a_Model;
    if (m_KyrrexModel == nullptr)
    {
        ReportError(WexFormat("Model at (%i,%i,%i) has no Kyrrex model", static_cast<int>(a_Position->X),
                              static_cast<int>(a_Position->Y), static_cast<int>(a_Position->Z)));
        return false;
    }
    m_Motion = kyWorld_GetModelMotion(m_KyrrexModel);
    if (m_Motion == nullptr)
    {
        // A model without a motion is valid. It gets the range 0 to 1 and no path, so each time in
        // it gives the identity transform. A motion without a path is an error.
        m_Path = nullptr;
        m_StartTime = 0.0f;
        m_EndTime = 1.0f;
    }
    else
    {
        m_Path = kyMotion_GetPath(m_Motion, 0);
        if (m_Path == nullptr)
        {
            ReportError("motion does not have a path");
            return false;
        }
        if (!kyPath_GetTimeExtents(m_Path, &m_StartTime, &m_EndTime))
        {
            ReportError("kyPath_GetTimeExtents() fails");
            return false;
        }
        // Written as a negated comparison so that NaN is refused along with empty and reversed
        // ranges. A path from 2 to 2 has length 0 and fails.
        if (!(m_EndTime - m_StartTime > 0.0f))
        {
            ReportError("Model has invalid start - endtime");
            return false;
        }
    }
    m_Origin = *a_Position;
    kyWorld_SetModelUserData(m_KyrrexModel, this);
    m_Initialized = true;
    SetEnabled(true);
    return true;
}

CZephGO* CZephModel::GetGameObjectOfModel(const kyWorld_Model* a_Model)
{
    WEXASSERT(a_Model != 0);
    return ZephGetGameObjectOfKyrrexModel(a_Model);
}

// Without a path the result is the identity transform for any time.
kyXForm3d CZephModel::GetPathTransform(float a_Time) const
{
    kyXForm3d xform;
    kyXForm3d_SetIdentity(&xform);
    if (m_Path != nullptr)
        kyPath_Sample(m_Path, a_Time, &xform);
    return xform;
}

// Replaces the whole transform, including a translation set through SetPosition. It fires no path
// events; that is left to FirePathEvents.
void CZephModel::MoveToTime(float a_Time)
{
    const kyXForm3d xform = GetPathTransform(a_Time);
    kyWorld_SetModelXForm(GetKyrrexWorld(), m_KyrrexModel, &xform);
    m_Time = a_Time;
}

bool CZephModel::IsPlayerNear(float a_Range) const
{
    // A range of 0 or less means never near, which leaves a door with such a range to be opened by
    // touch.
    CZephPlayer* player = a_Range > 0.0f ? GetPlayer() : nullptr;
    if (player == nullptr)
        return false;
    const kyVec3d p = player->GetPosition();
    const kyVec3d s = player->GetCollision().GetSize();
    // The range widens only X and Z, while the height must differ by less than the player's own
    // size. With s.X 30 and a range of 100, the X distance must be below 130. The distance is
    // taken from m_Origin, which does not follow the model along its path.
    return std::fabs(m_Origin.Y - p.Y) < s.Y && std::fabs(m_Origin.X - p.X) < s.X + a_Range &&
           std::fabs(m_Origin.Z - p.Z) < s.Z + a_Range;
}

void CZephModel::FirePathEvents(float a_From, float a_To)
{
    if (m_Motion == nullptr)
        return;
    // Sets the time span from which the loop below fetches events until none is left.
    kyMotion_BeginEvents(m_Motion, a_From, a_To);
    float time = 0.0f;
    const char* text = nullptr;
    while (kyMotion_NextEvent(m_Motion, &time, &text))
    {
        if (IsModelTraced())
            WexTrace("Model %s (%s): Event %s occurs at %f", GetName().c_str(), GetWexName().c_str(),
                     text ? text : "", time);
        CallScriptEvent("MotionCommand", {CWSVnt(text), CWSVnt(static_cast<double>(time))});
    }
}

void CZephModel::OnHit(float a_Value)
{
    // The script hears of the hit before the derived class reacts to it in DoOnHit.
    CallScriptEvent("OnHitCommand", {CWSVnt(static_cast<double>(a_Value)), CWSVnt(int32_t{0})});
    DoOnHit(a_Value);
}

void CZephModel::SetOpen(bool a_Open)
{
    // The engine is told only about changes, so repeated calls with the same value cost nothing.
    if (a_Open == m_IsOpen)
        return;
    m_IsOpen = a_Open;
    kyWorld_SetModelOpen(GetKyrrexWorld(), m_KyrrexModel, a_Open);
}

// The position is the translation plus the model's pivot. With a pivot X of 100 and a translation
// X of 5 the result is 105, and SetPosition(105) gives the translation 5 again.
kyVec3d CZephModel::GetPosition()
{
    kyXForm3d xform;
    kyVec3d pivot{0.0f, 0.0f, 0.0f};
    kyWorld* world = GetKyrrexWorld();
    kyWorld_GetModelXForm(world, m_KyrrexModel, &xform);
    kyWorld_GetModelPivot(world, m_KyrrexModel, &pivot);
    kyVec3d position;
    kyVec3d_Add(&xform.Translation, &pivot, &position);
    return position;
}

void CZephModel::SetPosition(const kyVec3d& a_Position)
{
    // The inverse of GetPosition, so that Hide and Show put the model back where it was.
    kyXForm3d xform;
    kyVec3d pivot{0.0f, 0.0f, 0.0f};
    kyWorld* world = GetKyrrexWorld();
    // The current transform is read first because only its translation is replaced; the rotation
    // has to survive.
    kyWorld_GetModelXForm(world, m_KyrrexModel, &xform);
    kyWorld_GetModelPivot(world, m_KyrrexModel, &pivot);
    kyVec3d_Subtract(&a_Position, &pivot, &xform.Translation);
    kyWorld_SetModelXForm(world, m_KyrrexModel, &xform);
}

void CZephModel::Hide(bool a_Disable)
{
    // Saved before SetOpen(true) changes the flag, so that Show can bring back the earlier value.
    m_SavedIsOpen = m_IsOpen;
    SetOpen(true);
    CZephGO::Hide(a_Disable);
}

void CZephModel::Show()
{
    CZephGO::Show();
    SetOpen(m_SavedIsOpen);
}

void CZephModel::ApplyInitialPosition()
{
    // Both ends of the range are allowed. With a range of 0 to 1, an initial position of 1.5 is
    // reported and the model is placed at 0.
    if (m_StartTime <= m_InitialPosition && m_InitialPosition <= m_EndTime)
    {
        MoveToTime(m_InitialPosition);
        return;
    }
    ReportError(WexFormat("Invalid InitialPosition %f", m_InitialPosition));
    MoveToTime(m_StartTime);
}

void CZephModel::Reset()
{
    m_StartTime = m_EndTime = m_InitialPosition = m_Time = 0.0f;
    m_IsOpen = m_SavedIsOpen = false;
    m_Origin = kyVec3d{0.0f, 0.0f, 0.0f};
    m_CarryVelocity = kyVec3d{0.0f, 0.0f, 0.0f};
    const kyVec3d origin = m_Origin;
    // Init reads the time range from the path again. ApplyInitialPosition compares against that
    // range, so it has to follow.
    Init(m_KyrrexModel, &origin);
    ApplyInitialPosition();
}

bool CZephModel::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    // The name is matched without regard to case. Reset is virtual, so a door or an elevator runs
    // its own version here.
    if (WexCompareNoCase(a_Command, "Reset") == CR_EQUAL)
    {
        Reset();
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CZephModel::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // Nothing is placed on leaving, because MoveToTime needs the world of the sub level.
    if (a_New.IsNotNull())
        ApplyInitialPosition();
}

// Draws only when the bounding box setting is on: a blue box for the model and a small magenta
// cube of 6 units at its pivot.
void CZephModel::DoOnRender()
{
    if (CZephApplication::Instance()->GetRenderBoundingBoxes().GetInt() == 0 || m_KyrrexModel == nullptr)
        return;
    kyWorld* world = GetKyrrexWorld();
    kyVec3d pivot{0.0f, 0.0f, 0.0f};
    kyExtBox box = {};
    kyWorld_GetModelPivot(world, m_KyrrexModel, &pivot);
    kyWorld_GetModelBox(world, m_KyrrexModel, &box.Min, &box.Max);
    constexpr float shrink = 128.0f;
    // Each side is moved inwards by 128 units, so X limits of -200 and 200 are drawn as -72 and
    // 72.
    box.Min = kyVec3d{box.Min.X + shrink, box.Min.Y + shrink, box.Min.Z + shrink};
    box.Max = kyVec3d{box.Max.X - shrink, box.Max.Y - shrink, box.Max.Z - shrink};
    CZephBoundingBox(GetSubLevel(), box).Render(pivot, kyRGBA{0.0f, 0.0f, 255.0f, 255.0f});
    const kyExtBox mark = {{-3.0f, -3.0f, -3.0f}, {3.0f, 3.0f, 3.0f}};
    CZephBoundingBox(GetSubLevel(), mark).Render(pivot, kyRGBA{255.0f, 0.0f, 255.0f, 255.0f});
}

// May be called only while the object is in a sub level that has a world.
kyWorld* CZephModel::GetKyrrexWorld() const
{
    const OwnerPointer subLevel = GetSubLevel();
    WEXASSERT(subLevel->HasKyrrexWorld());
    return subLevel->GetKyrrexWorld();
}

// Gives null when the sub level's player is no CZephPlayer, so callers have to test the result.
// The object must be in a sub level.
CZephPlayer* CZephModel::GetPlayer() const
{
    return dynamic_cast<CZephPlayer*>(GetSubLevel()->GetPlayer());
}

// Tracing needs both the global setting and the debug flag of this object.
bool CZephModel::IsModelTraced() const
{
    return GET_GLOBAL_SETTING_DebugModel().GetInt() != 0 && GetDebug();
}

int CZephModel::GetTimeSince(int a_Now, int& a_Then)
{
    // An unset time starts the measurement: with a_Then unset and a_Now 500 the result is 0 and
    // a_Then becomes 500, so a call at 800 gives 300. The caller's variable is changed through the
    // reference.
    if (a_Now == ZEPHTIME_NONE || a_Then == ZEPHTIME_NONE)
    {
        a_Then = a_Now;
        return 0;
    }
    // Time must not run backwards between calls, or callers would compare a negative duration with
    // their wait times.
    WEXASSERT(a_Now >= a_Then);
    return a_Now - a_Then;
}
