/*
 * Sends commands to game objects through OnCommand and checks the object's state, the trace and
 * the error log. A command reaches the derived DoOnCommand first and falls through to the base
 * class, whose false result means that nobody knew it. The test objects record their hook calls in
 * m_Calls and run m_OnHook when it is set, which lets a test throw from inside a hook. Tests that
 * read the trace turn on the matching debug switch first.
 */
#include "ZephGOTest.h"

#include "WexException.h"
#include "WexTraceCapture.h"
#include "ZephDebugSwitches.h"

#include <string>

namespace
{
const CWSArgs NO_ARGUMENTS;
} // namespace

// A door that knows "open" and passes every other command on to the base.
class CZephTestDoor : public CZephTestGO
{
public:
    using CZephTestGO::CZephTestGO;

    // Set only by the "open" command, to show that the door handled it itself.
    bool m_Opened = false;

protected:
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override
    {
        // Runs before the command is looked at, so a throwing hook also interrupts "open", which
        // would otherwise return without reaching the base class.
        if (m_OnHook)
            m_OnHook();
        // This comparison is case-sensitive, unlike the one for the base commands: "Open" would be
        // passed on.
        if (a_Command == "open")
        {
            m_Opened = true;
            return true;
        }
        return CZephTestGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
    }
};

using ZephGOCommandTest = ZephGOTest;

TEST_F(ZephGOCommandTest, BaseCommandsMatchWithoutRegardToCase)
{
    // The state before the command and the state expected after it. The "show" rows start hidden
    // and get back the enabled state they had: true stays true and false stays false.
    struct SCase
    {
        const char* m_Command;
        bool m_EnabledBefore;
        bool m_HiddenBefore;
        bool m_Enabled;
        bool m_Visible;
    };
    const SCase cases[] = {
        {"enable", false, false, true, true},  {"ENABLE", false, false, true, true},
        {"Enable", false, false, true, true},  {"disable", true, false, false, true},
        {"DisAble", true, false, false, true}, {"hide", true, false, false, false},
        {"HIDE", true, false, false, false},   {"show", true, true, true, true},
        {"sHoW", false, true, false, true},
    };
    int index = 0;
    for (const SCase& c : cases)
    {
        // The running index gives the objects different names, Door#0 to Door#8, since they all
        // join the same owner.
        CZephTestGO* object = Add(new CZephTestGO("Door#" + std::to_string(index++)));
        object->SetEnabled(c.m_EnabledBefore);
        // Hide(false) keeps the enabled state, so a row can start hidden but enabled. The "hide"
        // command in contrast disables the object as well.
        if (c.m_HiddenBefore)
            object->Hide(false);
        EXPECT_TRUE(object->OnCommand(c.m_Command, nullptr, NO_ARGUMENTS)) << c.m_Command;
        EXPECT_EQ(object->GetEnabled(), c.m_Enabled) << c.m_Command;
        EXPECT_EQ(object->GetVisible(), c.m_Visible) << c.m_Command;
    }
}

TEST_F(ZephGOCommandTest, DerivedCommandsComeFirstAndTheRestFallThrough)
{
    CZephTestDoor* door = Add(new CZephTestDoor("Door#0"));
    EXPECT_TRUE(door->OnCommand("open", nullptr, NO_ARGUMENTS));
    EXPECT_TRUE(door->m_Opened);
    EXPECT_TRUE(door->OnCommand("Enable", nullptr, NO_ARGUMENTS));
    EXPECT_TRUE(door->GetEnabled());
    EXPECT_FALSE(door->OnCommand("close", nullptr, NO_ARGUMENTS));
    // The whole word has to match: "enabled" begins with a known command and is still unknown.
    EXPECT_FALSE(door->OnCommand("enabled", nullptr, NO_ARGUMENTS));
}

TEST_F(ZephGOCommandTest, DestroyIsDamageThatNothingSurvives)
{
    SwitchOn(GET_GLOBAL_SETTING_DebugDamage());
    CZephTestGO* object = Add(new CZephTestGO("Bat#0"));
    // Starts after the object has joined, so that only the lines of the command are compared.
    CWexTraceCapture capture;
    EXPECT_TRUE(object->OnCommand("Destroy", nullptr, NO_ARGUMENTS));
    // The command had neither sender nor place. The recorded call writes both as "none", the trace
    // writes them as NULL.
    EXPECT_EQ(object->m_Calls.back(), "damage 100000000.000000 by none at none");
    EXPECT_EQ(Lines(capture), (std::vector<std::string>{
                                  "GO NULL destroys GO Bat#0 at NULL",
                                  "GO NULL does 100000000.000000 damage to GO Bat#0 at NULL",
                              }));
    // The base ignores damage: the object lives on, in its sub level.
    EXPECT_TRUE(object->TestSubLevel());
    // "Destroy" only deals damage. Scheduling the removal is left to a class that reacts to the
    // damage.
    EXPECT_FALSE(object->GetScheduledForDestroy());

    // Drops the two lines of the destroy command, so that the next comparison sees the hit alone.
    capture.Clear();
    CZephTestGO* hero = Add(new CZephTestGO("Hero#1"));
    const kyVec3d where{1.5f, 0.0f, -2.0f};
    object->OnDamage(2.5f, hero, &where);
    EXPECT_EQ(Lines(capture),
              (std::vector<std::string>{
                  "GO Hero#1 does 2.500000 damage to GO Bat#0 at [ 1.500000, 0.000000, -2.000000 ]"}));
}

TEST_F(ZephGOCommandTest, CommandsAreTracedOnlyForFlaggedObjectsWithTheSwitchOn)
{
    // A trace needs the switch and at least one flag, on the target or on the sender. The fourth
    // row has both flags and stays silent because the switch is off.
    struct SCase
    {
        bool m_TargetFlag;
        bool m_SenderFlag;
        bool m_Switch;
        bool m_Traced;
    };
    const SCase cases[] = {
        {false, false, true, false}, {true, false, true, true},    {false, true, true, true},
        {true, true, false, false},  {false, false, false, false},
    };
    for (const SCase& c : cases)
    {
        GET_GLOBAL_SETTING_DebugCommand().SetValue(c.m_Switch ? "1" : "0");
        CZephTestGO target("Door#0");
        CZephTestGO sender("Button#1");
        target.SetTraceCommands(c.m_TargetFlag);
        sender.SetTraceCommands(c.m_SenderFlag);
        CWexTraceCapture capture;
        target.OnCommand("enable", &sender, NO_ARGUMENTS);
        target.OnCommand("jump", &sender, NO_ARGUMENTS);
        // "enable" is known and gives one line; "jump" gives a second line for the failed lookup.
        // An empty argument list leaves two spaces between the brackets.
        const std::vector<std::string> traced{
            "Sending Command enable(  ) to Door#0 (CZephTestGO) by Button#1 (CZephTestGO)",
            "Sending Command jump(  ) to Door#0 (CZephTestGO) by Button#1 (CZephTestGO)",
            "UNKNOWN Command jump sent to Door#0 (CZephTestGO) by Button#1 (CZephTestGO)",
        };
        EXPECT_EQ(Lines(capture), c.m_Traced ? traced : std::vector<std::string>{})
            << c.m_TargetFlag << c.m_SenderFlag << c.m_Switch;
    }
}

TEST_F(ZephGOCommandTest, TheCommandTraceShowsTheArgumentsAndAMissingSender)
{
    SwitchOn(GET_GLOBAL_SETTING_DebugCommand());
    CZephTestGO target("Lift#0");
    target.SetTraceCommands(true);
    CWexTraceCapture capture;
    target.OnCommand("MoveTo", nullptr, CWSArgs{CWSVnt(3), CWSVnt(2.5)});
    // Only the first line is compared, because a command that nobody handles is followed by an
    // UNKNOWN line, as "jump" is above.
    EXPECT_EQ(Lines(capture).front(),
              "Sending Command MoveTo( 3, 2.500000e+00 ) to Lift#0 (CZephTestGO) by NULL (NULL)");
}

TEST_F(ZephGOCommandTest, WrappersLogAnExceptionWithClassAndNameAndPassItOn)
{
    struct SCase
    {
        // Serves both as the label of the row and as the method name searched for in the log.
        const char* m_Wrapper;
        // The second object is needed by OnCollide alone, which does not accept null.
        std::function<void(CZephTestGO&, CZephTestGO&)> m_Call;
    };
    const SCase cases[] = {
        {"OnFrameCall", [](CZephTestGO& a_Object, CZephTestGO&) { a_Object.OnFrameCall(100, 10); }},
        {"OnRender", [](CZephTestGO& a_Object, CZephTestGO&) { a_Object.OnRender(); }},
        {"OnCollide", [](CZephTestGO& a_Object, CZephTestGO& a_Other) { a_Object.OnCollide(&a_Other); }},
        {"OnCommand",
         [](CZephTestGO& a_Object, CZephTestGO&) { a_Object.OnCommand("open", nullptr, NO_ARGUMENTS); }},
        {"OnDamage", [](CZephTestGO& a_Object, CZephTestGO&) { a_Object.OnDamage(1.0f, nullptr, nullptr); }},
        {"OnDestroy", [](CZephTestGO& a_Object, CZephTestGO&) { a_Object.OnDestroy(nullptr, nullptr); }},
        {"OnSubLevelChange",
         [](CZephTestGO& a_Object, CZephTestGO&) { a_Object.OnSubLevelChange(nullptr, nullptr); }},
    };
    for (const SCase& c : cases)
    {
        CZephTestDoor object("Door#0");
        CZephTestGO other("Bat#1");
        object.m_OnHook = [] { throw CWexException("hook failed"); };
        // The log grows over the loop, so its earlier length is used to cut out what this call
        // added.
        const std::string before = ErrorLog();
        try
        {
            c.m_Call(object, other);
            ADD_FAILURE() << c.m_Wrapper << " passed nothing on";
        }
        catch (const CWexException& e)
        {
            EXPECT_EQ(e.GetText(), "hook failed") << c.m_Wrapper;
        }
        const std::string added = ErrorLog().substr(before.size());
        // Two entries are expected, one naming CZephGO and one naming the object's real class,
        // CZephTestDoor, although the call went through a CZephTestGO reference. They differ in
        // the case of the first letter, so one entry cannot satisfy both searches.
        EXPECT_NE(added.find(std::string("caught exception during CZephGO::") + c.m_Wrapper + "()"),
                  std::string::npos)
            << added;
        EXPECT_NE(added.find(std::string("Caught exception during CZephTestDoor::") + c.m_Wrapper +
                             "() (name Door#0)"),
                  std::string::npos)
            << added;
    }
}

TEST_F(ZephGOCommandTest, ACollisionNeedsAnotherObject)
{
    CZephTestGO object("Bat#0");
    CZephTestGO other("Hero#1");
    object.OnCollide(&other);
    EXPECT_EQ(object.m_Calls, std::vector<std::string>{"collide Hero#1"});
    // The wrapper asserts on null, so a collision hook need not expect a missing partner.
    EXPECT_WEXASSERT(object.OnCollide(nullptr), "a_GO != 0");
}
