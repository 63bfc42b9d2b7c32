// The wrappers through which other code reaches a game object's hooks. All but the
// render call open a trace scope; every one logs an exception that leaves the hook,
// with the object's class and name, and passes it on unchanged.

#include "ZephGO.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"

namespace
{
// The pointer leads into the object's own name and is good only while that object lives; the
// callers here use it at once in a trace.
const char* MODULE_NameOf(const CZephGO* a_Object)
{
    return a_Object ? a_Object->GetName().c_str() : "NULL";
}

// A position of 1, 2, 3 gives "[ 1.000000, 2.000000, 3.000000 ]".
std::string MODULE_PositionText(const kyVec3d* a_Position)
{
    if (a_Position == nullptr)
        return "NULL";
    return WexFormat("[ %f, %f, %f ]", a_Position->X, a_Position->Y, a_Position->Z);
}

bool MODULE_IsDamageTraced()
{
    return GET_GLOBAL_SETTING_DebugDamage().GetInt() != 0;
}
} // namespace

// The return type follows the body: bool for OnCommand, nothing for the others. Since it is
// deduced, this definition must stand before the wrappers that use it.
template <class Body> auto CZephGO::Guarded(const char* a_Wrapper, Body a_Body)
{
    try
    {
        return a_Body();
    }
    catch (...)
    {
        // Wrappers nest, and each one logs its own two lines: an exception from DoOnDamage during
        // a base destroy command passes OnDamage, OnDestroy and OnCommand and leaves six lines.
        WexLogError(__FILE__, __LINE__, WexFormat("caught exception during CZephGO::%s()", a_Wrapper));
        WexLogError(__FILE__, __LINE__,
                    WexFormat("Caught exception during %s::%s() (name %s)", GetClassName().c_str(), a_Wrapper,
                              m_Name.c_str()));
        // A bare throw keeps the exception's type, so a quit request raised deep in a hook can
        // still be recognised further up.
        throw;
    }
}

void CZephGO::OnFrameCall(int a_Now, int a_Elapsed)
{
    WEXTRACE_SCOPE();
    Guarded("OnFrameCall",
            [&]
            {
                // While the delay is alive the hook is skipped, and the skipped time is not made
                // up later: the first call that gets through receives only its own a_Elapsed.
                if (m_HasFrameCallDelay && m_FrameCallDelay.IsAlive(a_Now))
                    return;
                DoOnFrameCall(a_Now, a_Elapsed);
            });
}

void CZephGO::OnRender()
{
    Guarded("OnRender", [&] { DoOnRender(); });
}

void CZephGO::OnCollide(CZephGO* a_GO)
{
    WEXTRACE_SCOPE();
    Guarded("OnCollide",
            [&]
            {
                // Checked inside the guarded body, so an assertion that throws is logged with this
                // object's class and name.
                WEXASSERT(a_GO != 0);
                DoOnCollide(a_GO);
            });
}

bool CZephGO::IsCommandTraced(const CZephGO* a_Sender) const
{
    // One flag is enough, on the receiver or on the sender, but the global switch must be on as
    // well. A sender with the flag set thus has its commands traced at receivers without it.
    const bool flagged = m_TraceCommands || (a_Sender && a_Sender->m_TraceCommands);
    return flagged && GET_GLOBAL_SETTING_DebugCommand().GetInt() != 0;
}

bool CZephGO::OnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    WEXTRACE_SCOPE();
    return Guarded("OnCommand",
                   [&]
                   {
                       // Decided once before the hook runs, so a command that changes the trace
                       // flags cannot split the pair of trace lines.
                       const bool traced = IsCommandTraced(a_Sender);
                       // Class names are looked up only for a trace.
                       const std::string senderClass = traced && a_Sender ? a_Sender->GetClassName() : "NULL";
                       if (traced)
                           WexTrace("Sending Command %s( %s ) to %s (%s) by %s (%s)", a_Command.c_str(),
                                    ZephWSArgumentsToString(a_Arguments).c_str(), m_Name.c_str(),
                                    GetClassName().c_str(), MODULE_NameOf(a_Sender), senderClass.c_str());
                       const bool known = DoOnCommand(a_Command, a_Sender, a_Arguments);
                       if (!known && traced)
                           WexTrace("UNKNOWN Command %s sent to %s (%s) by %s (%s)", a_Command.c_str(),
                                    m_Name.c_str(), GetClassName().c_str(), MODULE_NameOf(a_Sender),
                                    senderClass.c_str());
                       return known;
                   });
}

void CZephGO::OnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position)
{
    WEXTRACE_SCOPE();
    Guarded("OnDamage",
            [&]
            {
                if (MODULE_IsDamageTraced())
                    WexTrace("GO %s does %f damage to GO %s at %s", MODULE_NameOf(a_Attacker), a_Amount,
                             m_Name.c_str(), MODULE_PositionText(a_Position).c_str());
                DoOnDamage(a_Amount, a_Attacker, a_Position);
            });
}

void CZephGO::OnDestroy(CZephGO* a_Destroyer, const kyVec3d* a_Position)
{
    WEXTRACE_SCOPE();
    Guarded("OnDestroy",
            [&]
            {
                if (MODULE_IsDamageTraced())
                    WexTrace("GO %s destroys GO %s at %s", MODULE_NameOf(a_Destroyer), m_Name.c_str(),
                             MODULE_PositionText(a_Position).c_str());
                DoOnDestroy(a_Destroyer, a_Position);
            });
}

void CZephGO::DoOnDestroy(CZephGO* a_Destroyer, const kyVec3d* a_Position)
{
    // Calls the wrapper, not the hook, so the damage gets its own trace and exception log. With
    // damage traced, a destroy shows a "destroys" line and then one with 100000000.000000 damage.
    OnDamage(DESTROY_DAMAGE, a_Destroyer, a_Position);
}

void CZephGO::OnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    WEXTRACE_SCOPE();
    Guarded("OnSubLevelChange",
            [&]
            {
                // The nodes are linked and the pointer is set before the hook, so on joining the
                // hook can already use GetSubLevel. On leaving, m_SubLevel is empty by then and
                // the hook reaches the former sub level only through a_Old.
                LinkNodes(a_Old, a_New);
                m_SubLevel = a_New;
                DoOnSubLevelChange(a_Old, a_New);
                // Counted on joining only, and after the hook, so a hook that marks the object as
                // secret is still in time. SetIsSecret on an object already in a sub level adds
                // nothing to the count.
                if (a_New.IsNotNull() && m_IsSecret)
                    a_New->AddSecret();
            });
}
