#pragma once
// CZephGO: the game object, the base of everything that lives in a sub level and takes
// part in the game. Its owner (the sub level) takes it in, links it into its lists
// through the three nodes the object carries, gives it frame and render calls while it
// is enabled, takes it out again and deletes it. The hooks (Do...) are reached only
// through the non-virtual wrappers, which trace and log an exception with the object's
// class and name before passing it on. Game objects are not counted: other objects hold
// them through their CZephObjectReference.

#include "ZephGOArguments.h"
#include "ZephGOScriptHandlers.h"
#include "ZephGOScriptMethods.h"
#include "ZephLifeTime.h"
#include "ZephObject.h"
#include "ZephSubLevel.h"

#include "Engine/kyVec3d.h"

#include <string>
#include <vector>

class CZephWSGameObject;

class CZephGO : public CZephObject
{
public:
    using OwnerPointer = CWexRCPointer<CZephSubLevel>;

    // The damage that destroys any object.
    static constexpr float DESTROY_DAMAGE = 100000000.0f;

    // A new object is disabled, visible and in no sub level. Callers pass a name made by
    // MakeObjectName; an empty one fails.
    explicit CZephGO(const std::string& a_Name);
    // Only an object that has left its sub level may be deleted. Children are detached,
    // not deleted, and the object takes itself out of its parent.
    ~CZephGO() override;

    // Slots 1 to 20, in this order; derived classes append theirs after them. The hooks
    // (Do...) are protected: other code reaches them through the wrappers below.
    virtual void Click(CZephGO* a_ClickedBy);

protected:
    virtual void DoOnFrameCall(int /*a_Now*/, int /*a_Elapsed*/) {}
    virtual void DoOnRender() {}
    virtual void DoOnCollide(CZephGO* /*a_Other*/) {}
    virtual void DoNothing() {}
    // True when the command is known. Derived classes test their own names first and
    // pass the others on.
    virtual bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments);
    virtual void DoOnDamage(float /*a_Amount*/, CZephGO* /*a_Attacker*/, const kyVec3d* /*a_Position*/) {}
    // Destruction is damage that nothing survives.
    virtual void DoOnDestroy(CZephGO* a_Destroyer, const kyVec3d* a_Position);
    virtual void DoOnAddChild(CZephGO* /*a_Child*/) {}
    // Runs while the child is still linked.
    virtual void DoOnRemoveChild(CZephGO* /*a_Child*/) {}

public:
    // Saves position and enabled state, parks the object far outside every level and
    // makes it invisible; disables it when asked. Nothing when hidden already.
    virtual void Hide(bool a_Disable);
    // Restores what Hide saved. Nothing when not hidden.
    virtual void Show();

protected:
    virtual void DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer /*a_New*/) {}
    // Once the sub level has loaded its world, objects and script.
    virtual void DoOnSubLevelReady() {}

public:
    // Whether the sub level keeps the object in its list by name.
    virtual bool GetIsRegisteredByName() { return true; }
    virtual bool GetAlwaysTrue() { return true; }
    virtual void ExecuteCommand(const std::string& a_Command);
    virtual kyVec3d GetPosition() = 0;
    virtual void SetPosition(const kyVec3d& a_Position) = 0;
    virtual const char* GetScriptClassName() { return "CZephScriptGameObject"; }

    // The wrappers: the only way to the hooks from outside the object.
    void OnFrameCall(int a_Now, int a_Elapsed);
    void OnRender();
    void OnCollide(CZephGO* a_Other);
    bool OnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments);
    void OnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position);
    void OnDestroy(CZephGO* a_Destroyer, const kyVec3d* a_Position);
    // Called by the owner with (none, itself) when the object joins it and (itself, none)
    // when it takes the object out.
    void OnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New);
    void CallDoOnSubLevelReady() { DoOnSubLevelReady(); }

    const std::string& GetName() const { return m_Name; }
    const std::string& GetWexName() const { return m_WexName; }
    // Fixed before the object joins a sub level; kept as a valid WexName.
    void SetWexName(const std::string& a_Name);
    const std::string& GetGroupName() const { return m_GroupName; }
    void SetGroupName(const std::string& a_GroupName) { m_GroupName = a_GroupName; }
    const std::string& GetOwnerName() const { return m_OwnerName; }
    void SetOwnerName(const std::string& a_OwnerName) { m_OwnerName = a_OwnerName; }

    bool TestSubLevel() const { return m_SubLevel.IsNotNull(); }
    // Asserts that the object belongs to one.
    OwnerPointer GetSubLevel() const;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool a_Enabled);
    bool GetScheduledForDestroy() const { return m_ScheduledForDestroy; }
    // The owner takes the object out and deletes it at the start of its next frame call.
    void ScheduleDestroy();
    bool GetVisible() const { return m_Visible; }
    // Only the flag: unlike Hide the object stays where it is.
    void SetVisible(bool a_Visible) { m_Visible = a_Visible; }
    bool GetHidden() const { return m_Hidden; }
    // The object's own trace switch.
    bool GetDebug() const { return m_Debug; }
    void SetDebug(bool a_Debug) { m_Debug = a_Debug; }
    bool GetTraceCommands() const { return m_TraceCommands; }
    void SetTraceCommands(bool a_TraceCommands) { m_TraceCommands = a_TraceCommands; }

    bool GetIsSecret() const { return m_IsSecret; }
    void SetIsSecret(bool a_IsSecret) { m_IsSecret = a_IsSecret; }
    bool GetSecretFound() const { return m_SecretFound; }
    // True only the first time, and only for a secret; counts the find in the sub level
    // and plays the secret-found sound.
    bool FoundSecret();
    // The same, by the name of the models that hold secrets.
    bool FindSecret() { return FoundSecret(); }

    // The script object of an object with a WexName; the sub level attaches it when the
    // object joins it. The object keeps it counted until it is deleted.
    void SetWSGameObject(const CWexRCPointer<CZephWSGameObject>& a_WSGameObject);
    CWexRCPointer<CZephWSGameObject> GetWSGameObjectPtr() const;
    CZephWSGameObject* GetWSGameObject() const { return m_WSGameObject.Get(); }

    // Answers from a cache that is measured on every 14th call; false while disabled.
    bool IsNearCamera();
    // The cached answer, not measured again.
    bool GetNearCamera() const { return m_NearCamera; }

    // Holds the frame-call hook back; a life time of 0 means no delay.
    void SetFrameCallDelay(int a_Delay)
    {
        m_FrameCallDelay = CZephLifeTime(a_Delay);
        m_HasFrameCallDelay = a_Delay != 0;
    }
    // The owner's bookkeeping of its frame calls; game milliseconds, -1 for none.
    int GetFirstFrameCallTime() const { return m_FirstFrameCallTime; }
    void SetFirstFrameCallTime(int a_Time) { m_FirstFrameCallTime = a_Time; }
    int GetLastFrameCallTime() const { return m_LastFrameCallTime; }
    void SetLastFrameCallTime(int a_Time) { m_LastFrameCallTime = a_Time; }
    // -1: a frame call in every time step.
    int GetFrameCallInterval() const { return m_FrameCallInterval; }
    void SetFrameCallInterval(int a_Interval) { m_FrameCallInterval = a_Interval; }

    // The nodes that the owner links into its lists.
    CZephGONode* GetListNode() { return &m_ListNode; }
    CZephGONode* GetActiveNode() { return &m_ActiveNode; }
    CZephGONode* GetRemoveNode() { return &m_RemoveNode; }

    // Parent and child links: a record of who belongs to whom, never ownership. The
    // member is the parent's own pointer to the child, emptied when the link ends.
    void AddChild(CZephGO* a_Child, CZephGO** a_ParentMember = nullptr);
    void RemoveChild(CZephGO* a_Child);
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    CZephGO* GetChild(int a_Index) const;
    // -1 when it is no child of this object.
    int GetChildIndex(const CZephGO* a_Child) const;
    CZephGO* GetParent() const;
    bool HasParent() const { return m_Parent != nullptr; }

    // "%s#%d" with a counter of the whole run.
    static std::string MakeNumberedName(const std::string& a_Name);
    // The numbered name, or the numbered prefix when the name is null or empty.
    static std::string MakeObjectName(const char* a_Name, const char* a_DefaultPrefix);
    // The words of letters, digits and underscores, joined by one space; reports what it
    // drops or changes.
    static std::string MakeValidWexName(const std::string& a_Name);
    // The same WexName without the reports.
    static std::string ConvertToWexName(const std::string& a_Name);
    // Tests: names are numbered from 0 again.
    static void ResetNameCounterForTests();

    // Script events: the handler of that name in the object's script class runs with the
    // object's script object. True when fired, or at once for an object without WexName;
    // false after an error line when it cannot be fired.
    bool FireScriptEvent(const std::string& a_EventName);
    bool CallScriptEvent(const std::string& a_EventName, const CWSArgs& a_Arguments);

    // Through the application, with the WexName (else the name) and the class.
    void ReportError(const std::string& a_Message) const;
    void ReportWarning(const std::string& a_Message) const;

private:
    void LinkNodes(const OwnerPointer& a_Old, const OwnerPointer& a_New);
    std::string GetClassName() const { return WexGetClassName(*this); }
    std::string CommandTraceLine(const char* a_Format, const std::string& a_Command, CZephGO* a_Sender,
                                 const CWSArgs& a_Arguments) const;
    bool IsCommandTraced(const CZephGO* a_Sender) const;
    bool ReportScriptEventError(const std::string& a_EventName, const char* a_Reason) const;
    // Runs the handler; an error that leaves it fails an assertion.
    void FireScriptHandler(CWSRuntimeUnit& a_Unit, CWSMethod* a_Handler, const std::string& a_EventName,
                           const CWSArgs& a_Arguments);
    // Runs the body; an exception is logged with the wrapper's name and passed on.
    template <class Body> auto Guarded(const char* a_Wrapper, Body a_Body);

    OwnerPointer m_SubLevel;
    CZephGONode m_ActiveNode;
    CZephGONode m_ListNode;
    CZephGONode m_RemoveNode;
    CZephGO* m_Parent = nullptr;
    CZephGO** m_ParentMemberToChild = nullptr;
    std::vector<CZephGO*> m_Children;
    bool m_ChildrenLocked = false;
    std::string m_Name;
    std::string m_WexName;
    bool m_Enabled = false;
    bool m_ScheduledForDestroy = false;
    std::string m_OwnerName;
    std::string m_GroupName;
    bool m_Visible = true;
    bool m_TraceCommands = false;
    bool m_Debug = false;
    bool m_IsSecret = false;
    bool m_SecretFound = false;
    CZephLifeTime m_FrameCallDelay{0};
    bool m_HasFrameCallDelay = false;
    CWexRCPointer<CZephWSGameObject> m_WSGameObject;
    CZephGOScriptHandlers m_ScriptHandlers;
    int m_FirstFrameCallTime = -1;
    int m_LastFrameCallTime = -1;
    int m_FrameCallInterval = -1;
    kyVec3d m_SavedPosition{0.0f, 0.0f, 0.0f};
    bool m_SavedEnabled = true;
    bool m_Hidden = false;
    bool m_NearCamera = false;
    int m_NearCameraCounter = 0;
    float m_NearCameraRadiusSquared;

public:
    // The method functions of the script class of game objects, ScriptMethod_AddCode and
    // so on: each passes the call on to the script object dispatcher under its own name.
    // clang-format off
#define ZEPH_GO_DECLARE_SCRIPT_METHOD(a_Name) \
    static CWSVnt ScriptMethod_##a_Name(int32_t a_Object, const CWSArgs& a_Arguments);
    ZEPH_GO_SCRIPT_METHODS(ZEPH_GO_DECLARE_SCRIPT_METHOD)
#undef ZEPH_GO_DECLARE_SCRIPT_METHOD
    // clang-format on
};
