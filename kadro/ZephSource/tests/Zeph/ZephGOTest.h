#pragma once
// Test support of the game-object tests: a game object that records its hooks, and an
// owner that takes objects in, steps their frame calls and deletes them, as the sub
// level does.

#include "WexSetting.h"
#include "ZephGO.h"
#include "ZephTest.h"

#include <functional>
#include <string>
#include <vector>

class CZephTestGO : public CZephGO
{
public:
    explicit CZephTestGO(const std::string& a_Name) : CZephGO(a_Name) {}

    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

    // Each hook first runs this when set (to throw, or to call back into the object).
    std::function<void()> m_OnHook;
    std::vector<std::string> m_Calls;
    kyVec3d m_Position{1.0f, 2.0f, 3.0f};

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override { Record("render"); }
    void DoOnCollide(CZephGO* a_Other) override;
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;
    void DoOnAddChild(CZephGO* a_Child) override;
    void DoOnRemoveChild(CZephGO* a_Child) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    void Record(const std::string& a_Call);
};

// A sub level that also steps its active objects directly.
class CZephTestOwner : public CZephSubLevel
{
public:
    CZephTestOwner() : CZephSubLevel("SubLevel1_1") {}

    // The world phase of the load and the game's new link table, which need no engine
    // wrapper; false when the world file does not load.
    bool LoadWorld();

    // One frame-call step for the active objects, newest first.
    void Step(int a_Now, int a_Elapsed = 0);

    static bool Contains(const CZephGOList& a_List, const CZephGO* a_Object);
};

class ZephGOTest : public CZephTest
{
protected:
    void SetUp() override;
    // The owner goes first, with the objects still in it.
    void TearDown() override;

    // Takes the object in (the owner deletes it).
    template <class T> T* Add(T* a_Object)
    {
        m_Owner->AddGameObject(a_Object);
        return a_Object;
    }

    // The current error log of the run.
    std::string ErrorLog() const;
    // The captured trace lines without their line ends.
    static std::vector<std::string> Lines(const class CWexTraceCapture& a_Capture);
    // Switches a debug switch of section "Debug" on.
    static void SwitchOn(CWexSetting& a_Switch) { a_Switch.SetValue("1"); }

    CWexRCPointer<CZephTestOwner> m_Owner;
};
