/*
 * Keeps a game object's state in step with the sub level that holds it. The enabled and
 * scheduled-for-destroy flags belong to the object, while the sub level is told of them through
 * the object's own list nodes. Without a sub level a change only sets the flag, and LinkNodes
 * passes it on when the object enters one. Hiding, the secret counter and the camera distance test
 * build on the same state.
 */
#include "ZephGO.h"

#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBuiltinNames.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephSoundSystem.h"
#include "ZephSoundSystemInstance.h"
#include "ZephWSGameObject.h"

namespace
{
// Squared radii of the near-camera test: 1000 units on a low-end computer, else 1600.
constexpr float MODULE_NEAR_RADIUS_SQUARED_LOW_END = 1000000.0f;
constexpr float MODULE_NEAR_RADIUS_SQUARED = 2560000.0f;
// The near-camera test measures on every 14th call.
constexpr int MODULE_NEAR_CAMERA_CALLS = 13;
// Where Hide parks an object: far outside every level.
constexpr float MODULE_PARKING_COORDINATE = -999999.0f;
} // namespace

CZephGO::CZephGO(const std::string& a_Name) : m_Name(a_Name)
{
    WEXASSERT(m_Name.length() > 0);
    // The nodes point back to this object so that a sub level walking its lists can get from a
    // node to its owner.
    m_ActiveNode.m_Object = this;
    m_ListNode.m_Object = this;
    m_RemoveNode.m_Object = this;
    const bool lowEnd = CZephApplication::Instance()->GetIsLowEndPC().GetInt() != 0;
    m_NearCameraRadiusSquared = lowEnd ? MODULE_NEAR_RADIUS_SQUARED_LOW_END : MODULE_NEAR_RADIUS_SQUARED;
}

CZephGO::~CZephGO()
{
    // The object must have left its sub level before deletion, or the level's lists could still
    // hold nodes that die with it.
    WEXASSERT(m_SubLevel == 0);
    const bool trace = GET_GLOBAL_SETTING_DebugParentChild().GetInt() != 0;
    // Takes the front child each time instead of iterating, because RemoveChild changes the list;
    // the loop ends only if that call really takes the child out.
    while (!m_Children.empty())
    {
        CZephGO* child = m_Children.front();
        if (trace)
            WexTrace("CZephGO::~CZephGO(): parent %s removes child %s", m_Name.c_str(),
                     child->GetName().c_str());
        RemoveChild(child);
    }
    if (m_Parent)
    {
        if (trace)
            WexTrace("CZephGO::~CZephGO(): child %s removes itself from parent %s", m_Name.c_str(),
                     m_Parent->GetName().c_str());
        m_Parent->RemoveChild(this);
    }
}

void CZephGO::Click(CZephGO* a_ClickedBy)
{
    if (GET_GLOBAL_SETTING_DebugCommand().GetInt() != 0)
        WexTrace("Object \"%s\" performs Click by object \"%s\" without result\n",
                 a_ClickedBy ? a_ClickedBy->GetName().c_str() : "<null>", m_Name.c_str());
}

void CZephGO::ExecuteCommand(const std::string& a_Command)
{
    if (GET_GLOBAL_SETTING_DebugCommand().GetInt() != 0)
        WexTrace("Object \"%s\" executes command \"%s\"\n", m_Name.c_str(), a_Command.c_str());
}

void CZephGO::Hide(bool a_Disable)
{
    // A second Hide must not get past here: it would save the parking place as the position and a
    // disabled state as the one to restore.
    if (m_Hidden)
        return;
    m_SavedPosition = GetPosition();
    m_SavedEnabled = m_Enabled;
    if (a_Disable)
        SetEnabled(false);
    m_Visible = false;
    SetPosition({MODULE_PARKING_COORDINATE, MODULE_PARKING_COORDINATE, MODULE_PARKING_COORDINATE});
    m_Hidden = true;
}

void CZephGO::Show()
{
    if (!m_Hidden)
        return;
    // Restores what Hide saved, so any position or enabled state set while the object was hidden
    // is lost.
    SetEnabled(m_SavedEnabled);
    m_Visible = true;
    SetPosition(m_SavedPosition);
    m_Hidden = false;
}

CZephGO::OwnerPointer CZephGO::GetSubLevel() const
{
    WEXASSERT(m_SubLevel.IsNotNull());
    return m_SubLevel;
}

void CZephGO::SetEnabled(bool a_Enabled)
{
    // Returning on an unchanged value keeps the node from being added to or taken from the sub
    // level's active objects twice.
    if (a_Enabled == m_Enabled)
        return;
    m_Enabled = a_Enabled;
    if (m_SubLevel.IsNotNull())
        m_SubLevel->SetGameObjectActive(&m_ActiveNode, a_Enabled);
}

void CZephGO::ScheduleDestroy()
{
    if (m_ScheduledForDestroy)
        return;
    // Nothing is deleted here; the sub level is only handed the remove node, so an object may call
    // this from its own frame call.
    m_ScheduledForDestroy = true;
    if (m_SubLevel.IsNotNull())
        m_SubLevel->SetGameObjectToRemove(&m_RemoveNode, true);
}

bool CZephGO::FoundSecret()
{
    // Counts a secret once: later calls, and objects that are no secret, give false. The first
    // find needs a sub level, as GetSubLevel asserts one.
    if (m_SecretFound || !m_IsSecret)
        return false;
    const OwnerPointer subLevel = GetSubLevel();
    m_SecretFound = true;
    subLevel->AddSecretFound();
    if (CZephSoundSystem* soundSystem = ZephFindSoundSystem())
        soundSystem->CreateSound(SOUND_SECRET_FOUND, false, 1.0f);
    return true;
}

bool CZephGO::IsNearCamera()
{
    if (!m_Enabled)
        return false;
    // Between measurements the last answer is returned, so it can be up to 13 calls old. Calls on
    // a disabled object return earlier and do not advance the counter.
    if (++m_NearCameraCounter > MODULE_NEAR_CAMERA_CALLS)
    {
        m_NearCameraCounter = 0;
        const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
        const kyVec3d position = GetPosition();
        kyVec3d offset;
        kyVec3d_Subtract(&camera, &position, &offset);
        // Comparing squares saves a square root. An offset of (1000, 0, 1200) gives 2440000, which
        // is near under the limit of 2560000 but not under the low-end one of 1000000.
        m_NearCamera = kyVec3d_DotProduct(&offset, &offset) < m_NearCameraRadiusSquared;
    }
    return m_NearCamera;
}

// Moves the nodes between sub levels without touching the flags; either side may be null, for
// entering or leaving. The same node serves both levels, so it is taken from the old one before
// the new one gets it.
void CZephGO::LinkNodes(const OwnerPointer& a_Old, const OwnerPointer& a_New)
{
    if (m_Enabled)
    {
        if (a_Old.IsNotNull())
            a_Old->SetGameObjectActive(&m_ActiveNode, false);
        if (a_New.IsNotNull())
            a_New->SetGameObjectActive(&m_ActiveNode, true);
    }
    if (m_ScheduledForDestroy)
    {
        if (a_Old.IsNotNull())
            a_Old->SetGameObjectToRemove(&m_RemoveNode, false);
        if (a_New.IsNotNull())
            a_New->SetGameObjectToRemove(&m_RemoveNode, true);
    }
}

void CZephGO::ReportError(const std::string& a_Message) const
{
    CZephApplication::ReportError(WexFormat("'%s': error: %s (%s)",
                                            (m_WexName.empty() ? m_Name : m_WexName).c_str(),
                                            a_Message.c_str(), GetClassName().c_str()));
}

void CZephGO::ReportWarning(const std::string& a_Message) const
{
    CZephApplication::ReportWarning(WexFormat("'%s': warning: %s (%s)",
                                              (m_WexName.empty() ? m_Name : m_WexName).c_str(),
                                              a_Message.c_str(), GetClassName().c_str()));
}
