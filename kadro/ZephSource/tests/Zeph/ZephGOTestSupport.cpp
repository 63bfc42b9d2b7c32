/*
 * Turns the hooks of a game object into lines of text that a test can compare, and gives the tests
 * an owner that loads a world, steps its active objects and searches its lists. The hooks defined
 * here format their arguments and hand the line to one recorder, which runs the test's callback
 * before it stores the line. The fixture makes the script environment and a new owner before a
 * test, and afterwards lets the owner go before the application.
 */
#include "ZephGOTest.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephGame.h"

void CZephTestGO::Record(const std::string& a_Call)
{
    // The callback runs before the push, so a hook that throws leaves no entry, and calls recorded
    // from inside the callback stand ahead of the call that caused them.
    if (m_OnHook)
        m_OnHook();
    m_Calls.push_back(a_Call);
}

void CZephTestGO::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    Record("frame " + std::to_string(a_Now) + " " + std::to_string(a_Elapsed));
}

void CZephTestGO::DoOnCollide(CZephGO* a_Other)
{
    Record("collide " + a_Other->GetName());
}

void CZephTestGO::DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position)
{
    Record(WexFormat("damage %f by %s at %s", a_Amount, a_Attacker ? a_Attacker->GetName().c_str() : "none",
                     a_Position ? "a position" : "none"));
}

void CZephTestGO::DoOnAddChild(CZephGO* a_Child)
{
    Record("add child " + a_Child->GetName());
}

void CZephTestGO::DoOnRemoveChild(CZephGO* a_Child)
{
    Record(
        WexFormat("remove child %s (linked %d)", a_Child->GetName().c_str(), a_Child->HasParent() ? 1 : 0));
}

void CZephTestGO::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    Record(WexFormat("sub level change %s to %s", a_Old.IsNull() ? "none" : "owner",
                     a_New.IsNull() ? "none" : "owner"));
}

bool CZephTestOwner::LoadWorld()
{
    // The result is kept until the script environment is made, so that a failed load still creates
    // it.
    const bool loaded = CreateWorldFromFile();
    CZephApplication::Instance()->GetGame()->CreateScriptEnv();
    return loaded;
}

void CZephTestOwner::Step(int a_Now, int a_Elapsed)
{
    CZephGOIterator active = GetActiveObjectIterator();
    for (CZephGO* object = active.First(); object; object = active.Next())
        object->OnFrameCall(a_Now, a_Elapsed);
}

bool CZephTestOwner::Contains(const CZephGOList& a_List, const CZephGO* a_Object)
{
    for (const CZephGONode* node = a_List.GetHead(); node; node = node->m_Next)
        if (node->m_Object == a_Object)
            return true;
    return false;
}

void ZephGOTest::SetUp()
{
    CZephTest::SetUp();
    // Game objects read the low-end switch through the application; the sub level
    // declares objects with a WexName in the game's script environment.
    CZephApplication::Instance()->GetGame()->CreateScriptEnv();
    CZephGO::ResetNameCounterForTests();
    m_Owner = new CZephTestOwner();
}

void ZephGOTest::TearDown()
{
    // The application is freed only after the owner is gone, because game objects read settings
    // through it.
    m_Owner->Exit();
    m_Owner = CWexRCPointer<CZephTestOwner>();
    if (CZephApplication* application = CZephApplication::FindInstance())
        CZephApplication::FreeInstance(*application);
    CZephTest::TearDown();
}

std::string ZephGOTest::ErrorLog() const
{
    return m_Game.ReadFile(WexGetErrorLogName()).value_or("");
}

std::vector<std::string> ZephGOTest::Lines(const CWexTraceCapture& a_Capture)
{
    std::vector<std::string> lines;
    for (std::string line : a_Capture.Lines())
    {
        // Removes at most one line end; the check for empty comes first because back() on an empty
        // string is undefined.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
