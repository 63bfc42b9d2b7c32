// The level script of a sub level: game objects and groups declared to the game's link
// table, method calls of the script reaching them as commands, script events of game
// objects reaching the script's handlers, and the ways a script fails to load.
#include "ZephGOTest.h"

#include "WexFormat.h"
#include "WexTraceCapture.h"
#include "WorldFiles.h"
#include "WSAssembler.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephGame.h"
#include "ZephQuitException.h"
#include "ZephTestApplication.h"
#include "ZephWSGameObject.h"
#include "ZephWSGroupObject.h"

#include "crt/Rand.h"
#include "host/StopSignal.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

namespace
{
// Every command that reached a scripted object, in the order they came, as
// "Name.command(arguments)".
std::vector<std::string> MODULE_Commands;
} // namespace

// Outside the anonymous namespace: its class name shows in the error lines.
class CZephScriptedTestGO : public CZephTestGO
{
public:
    using CZephTestGO::CZephTestGO;

    // Runs after a command was noted, when set.
    std::function<void()> m_OnCommand;

protected:
    // The command is noted first, then the hook runs, then the base class carries the command out.
    // A hook that throws thus leaves its command in the list but keeps it from taking effect.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override
    {
        MODULE_Commands.push_back(GetName() + "." + a_Command + "(" + ZephWSArgumentsToString(a_Arguments) +
                                  ")");
        if (m_OnCommand)
            m_OnCommand();
        return CZephTestGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
    }
};

namespace
{

// The script class of game objects as a level script declares it, written as the
// events use it; the link table declares it as "CzephScriptGameObject".
const std::string MODULE_ScriptClass = "class CZephScriptGameObject\n"
                                       "    programmethod void ENABLE()\n"
                                       "    programmethod void Hide()\n"
                                       "    programmethod void Show()\n"
                                       "    programmethod void Fire(int a, double b, string c, "
                                       "CZephScriptGameObject d)\n"
                                       "    programmethod void SetRadius(double radius)\n"
                                       "    programmethod CZephScriptGameObject GetOne()\n";

// The sub level looks for its script beside its world, under the world's name with this extension,
// so this path has to match the world file name given in SetUp.
const char* const MODULE_SCRIPT_FILE = "Levels/Level1_1.wso";

// The tests enter a sub level before its script exists, add objects by hand, then assemble a
// listing and load it. What the script does to the objects is read back from the command list, the
// trace and the error log.
class ZephScriptTest : public ZephGOTest
{
protected:
    void SetUp() override
    {
        ZephGOTest::SetUp();
        // The list is a global of the test program, so commands of an earlier test would otherwise
        // be counted in this one.
        MODULE_Commands.clear();
        m_Game.WriteFile("Levels/Level1_1.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
        m_Owner->SetWorldFileName(".\\Levels\\Level1_1.bsp");
    }

    void TearDown() override
    {
        // The setting outlives a single test. Switching it off here also covers a test that an
        // ASSERT ended early.
        GET_GLOBAL_SETTING_DebugScript().SetValue("0");
        ZephGOTest::TearDown();
    }

    CZephGame& Game() const { return *CZephApplication::Instance()->GetGame(); }

    // An object of the sub level; empty names stay unset.
    CZephScriptedTestGO* AddScripted(const std::string& a_Name, const std::string& a_WexName = "",
                                     const std::string& a_Group = "")
    {
        // Both names are set before Add, so the object already carries them when it joins the sub
        // level.
        auto* object = new CZephScriptedTestGO(a_Name);
        object->SetWexName(a_WexName);
        object->SetGroupName(a_Group);
        return Add(object);
    }

    // The load as far as the script goes, without the engine wrapper's bitmaps and
    // actors: the world, the link table, the groups and the script.
    bool LoadUpToTheScript()
    {
        if (!m_Owner->LoadWorld())
            return false;
        // The groups have to be in the link table before the script loads, because the script's
        // object statements are linked against it by name.
        m_Owner->DeclareGroupObjects();
        // The result is dropped on purpose: a missing script makes no failed load, and the callers
        // that need one check the script unit themselves.
        m_Owner->LoadScript();
        return true;
    }
    // Loads the sub level while its script is not there yet, so that objects can be
    // added as the loading adds them; then declares the groups and loads the listing
    // as the level's script.
    void EnterWithoutScript() { ASSERT_TRUE(LoadUpToTheScript()); }
    void WriteScript(const std::string& a_Listing) const
    {
        // The string is built from the byte range, not from a C string, so zero bytes inside the
        // assembled script do not cut it short.
        const std::vector<uint8_t> bytes = CWSAssembleBytes(a_Listing);
        m_Game.WriteFile(MODULE_SCRIPT_FILE, std::string(bytes.begin(), bytes.end()));
    }
    void LoadScript(const std::string& a_Listing)
    {
        WriteScript(a_Listing);
        // EnterWithoutScript has declared the groups once already, but objects added since then
        // may have brought new ones that the script refers to.
        m_Owner->DeclareGroupObjects();
        ASSERT_TRUE(m_Owner->LoadScript());
    }

    // The message of the assertion that the statement fails with "false".
    static std::string FailureMessage(const std::function<void()>& a_Statement)
    {
        // Only a failed assertion is caught; another exception, such as a quit, passes through to
        // the test. A statement that fails no assertion is itself reported as a failure, and the
        // empty string returned then keeps the caller's comparison from crashing.
        try
        {
            a_Statement();
        }
        catch (const CWexTestAssertion& assertion)
        {
            EXPECT_EQ(assertion.GetExpression(), "false");
            return assertion.GetMessage();
        }
        ADD_FAILURE() << "no assertion failed";
        return "";
    }
};

TEST_F(ZephScriptTest, TheEnvironmentDeclaresTheMethodsAnewForEverySubLevel)
{
    // A game has no script environment until CreateScriptEnv has run, and asking for it before
    // that is an assertion, not an empty table.
    CZephTestGame fresh;
    EXPECT_WEXASSERT(fresh.GetScriptEnv(), "m_ScriptEnv!=0");

    SwitchOn(GET_GLOBAL_SETTING_DebugScript());
    CWexTraceCapture capture;
    Game().CreateScriptEnv();
    const std::vector<std::string> lines = Lines(capture);
    // One line is traced for each declared method, so the 53 lines also give the first part of the
    // count checked below.
    ASSERT_EQ(lines.size(), 53u);
    EXPECT_EQ(lines.front(), "Declare method 'AddCode', class CzephScriptGameObject");
    EXPECT_EQ(lines[12], "Declare method 'GetOne', class CzephScriptGameObject");
    EXPECT_EQ(lines.back(), "Declare method 'Unlock', class CzephScriptGameObject");
    // The methods, then the framework's 18 natives, untraced; the hero's natives are the
    // game's to add.
    constexpr size_t DECLARED = 53u + 18u;
    EXPECT_EQ(Game().GetScriptEnv().GetCount(), DECLARED);
    EXPECT_NE(Game().GetScriptEnv().FindGlobal(LINK_FUNCTION, "KillPlayer"), nullptr);
    EXPECT_NE(Game().GetScriptEnv().FindGlobal(LINK_FUNCTION, "ShowMissions"), nullptr);
    EXPECT_EQ(Game().GetScriptEnv().FindGlobal(LINK_FUNCTION, "StartCutScene"), nullptr);
    // Names are found whatever their case: the class is declared as "CzephScriptGameObject" but
    // asked for with a capital Z, and the methods are spelled in mixed ways as well.
    for (const char* method : {"close", "SWITCH", "playvictorynone", "Unlock"})
        EXPECT_NE(Game().GetScriptEnv().FindInClass(LINK_METHOD, "CZephScriptGameObject", method), nullptr)
            << method;

    AddScripted("Door", "Door1", "Doors");
    // Door1 and its group Doors add one entry each, taking the table from 71 to 73.
    m_Owner->DeclareGroupObjects();
    EXPECT_EQ(Game().GetScriptEnv().GetCount(), DECLARED + 2u) << "the object and its group";
    // Creating the environment again starts a fresh table. A script of the next sub level can
    // therefore not link to an object that went with the previous one.
    Game().CreateScriptEnv();
    EXPECT_EQ(Game().GetScriptEnv().GetCount(), DECLARED) << "the previous sub level's objects are gone";
    EXPECT_EQ(Game().GetScriptEnv().FindGlobal(LINK_OBJECT, "Door1"), nullptr);
}

TEST_F(ZephScriptTest, ObjectsAndGroupsAreDeclaredUnderTheirNames)
{
    EnterWithoutScript();
    SwitchOn(GET_GLOBAL_SETTING_DebugScript());
    CWexTraceCapture capture;
    CZephScriptedTestGO* door = AddScripted("Door", "Door1", "Doors");
    // This group differs from "Doors" in case only, so it joins that group and no second one is
    // declared. The hyphen in "Lights-1" below ends the usable part of that name, and Post, with
    // neither name, declares nothing.
    AddScripted("Gate", "", "DOORS");
    AddScripted("Lamp", "Lamp", "Lights-1");
    AddScripted("Post");
    m_Owner->DeclareGroupObjects();

    ASSERT_NE(door->GetWSGameObject(), nullptr);
    EXPECT_EQ(door->GetWSGameObject()->GetGameObject(), door);
    EXPECT_EQ(door->GetWSGameObject()->GetDescription(), "CZephWSGameObject 'Door1'");
    EXPECT_EQ(door->GetWSGameObject()->GetUseCount(), 2) << "held by the object and the sub level";
    EXPECT_EQ(m_Owner->FindGameObject("Gate")->GetWSGameObject(), nullptr) << "no WexName, no script object";
    std::vector<std::string> declared;
    // The address at the end of a line changes from run to run, so it is cut off before comparing.
    // A line without one is kept whole.
    for (const std::string& line : Lines(capture))
        if (line.starts_with("Declare "))
            declared.push_back(line.substr(0, line.find(", address")));
    EXPECT_EQ(declared,
              (std::vector<std::string>{"Declare game-object 'Door1'", "Declare game-object 'Lamp'",
                                        "Declare group-object 'Doors'", "Declare group-object 'Lights'"}))
        << "the group is named as first met; an invalid group name is cut to its valid words";

    const CWSLinkTable& table = Game().GetScriptEnv();
    // The entry's pointer is really a handle, a number that FindByHandle turns back into the
    // script object. The lookup in small letters finds "Door1" all the same.
    const auto* object = static_cast<const CWSLinkObject*>(table.FindGlobal(LINK_OBJECT, "door1"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(CZephWSObject::FindByHandle(object->GetPointer()), door->GetWSGameObject());
    const auto* group = static_cast<const CWSLinkObject*>(table.FindGlobal(LINK_OBJECT, "Doors"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(CZephWSObject::FindByHandle(group->GetPointer())->GetDescription(),
              "CZephWSGroupObject 'Doors'");
    EXPECT_NE(group->GetPointer(), 0) << "never the nil object";

    // The handle is copied out first, so the checks after Exit need nothing from the link table.
    // They show that a stale handle finds no object, and that a call through it fails an
    // assertion.
    const int handle = object->GetPointer();
    m_Owner->Exit();
    // The one reference left is the fixture's own. Script objects that still held the sub level
    // would keep the two alive together.
    EXPECT_EQ(m_Owner->GetUseCount(), 1) << "the script objects let the sub level go";
    EXPECT_EQ(CZephWSObject::FindByHandle(handle), nullptr);
    EXPECT_WEXASSERT(CZephWSObject::CallMethod(handle, {}, "CZephGO", "enable"), "wsObj != 0");
}

TEST_F(ZephScriptTest, TheScriptsMethodCallsBecomeCommandsOfObjectsAndGroups)
{
    EnterWithoutScript();
    AddScripted("Door", "Door1", "Doors");
    AddScripted("Lamp", "Lamp");
    AddScripted("Gate", "", "DOORS");
    SwitchOn(GET_GLOBAL_SETTING_DebugScript());
    CWexTraceCapture capture;
    // Arguments are pushed from left to right and the object called comes last: Fire gets 3, 2.5,
    // "Gate" and Door1, and is called on Lamp. A result moved to SINK is thrown away. OnLoad runs
    // inside the load, so the commands are there as soon as LoadScript returns.
    LoadScript(MODULE_ScriptClass + "end\n"
                                    "object CZephScriptGameObject Door1\n"
                                    "object CZephScriptGameObject Lamp\n"
                                    "object CZephScriptGameObject Doors\n"
                                    "function void OnLoad()\n"
                                    "    PUSH Door1\n"
                                    "    MOV SINK, CALL CZephScriptGameObject.ENABLE\n"
                                    "    PUSH Doors\n"
                                    "    MOV SINK, CALL CZephScriptGameObject.Hide\n"
                                    "    PUSH 3\n"
                                    "    PUSH 2.5\n"
                                    "    PUSH \"Gate\"\n"
                                    "    PUSH Door1\n"
                                    "    PUSH Lamp\n"
                                    "    MOV SINK, CALL CZephScriptGameObject.Fire\n"
                                    "    PUSH Lamp\n"
                                    "    MOV SINK, CALL CZephScriptGameObject.GetOne\n"
                                    "    RET\n"
                                    "end\n");
    // The script writes ENABLE, but the command carries the link table's spelling, "enable". Gate
    // was added after Door, so it gets the group's Hide first. The string is split inside the
    // question marks because two of them followed by a closing bracket form a trigraph.
    EXPECT_EQ(MODULE_Commands, (std::vector<std::string>{"Door.enable()", "Gate.Hide()", "Door.Hide()",
                                                         "Lamp.Fire(3, 2.500000e+00, Gate, ??"
                                                         "?)",
                                                         "Lamp.GetOne()"}))
        << "the declared spelling; group members newest first, also without WexName; arguments unchanged";
    // The command did not just arrive: the base class carried it out, on an object the script
    // could not have named by itself.
    EXPECT_TRUE(m_Owner->FindGameObject("Gate")->GetHidden());
    EXPECT_NE(m_Owner->GetWSUnit(), nullptr);

    std::vector<std::string> calls;
    for (const std::string& line : Lines(capture))
        if (line.starts_with("Script call "))
            calls.push_back(line);
    // The trace names the game's class CZephGO, not the script's. Gate has no WexName, which
    // leaves the gap of two spaces in its line.
    EXPECT_EQ(
        calls,
        (std::vector<std::string>{
            "Script call CZephGO::enable(  ) on single object Door1 (class CZephScriptedTestGO)",
            "Script call CZephGO::Hide(  ) to group Doors, member game-object  (class CZephScriptedTestGO)",
            "Script call CZephGO::Hide(  ) to group Doors, member game-object Door1 (class "
            "CZephScriptedTestGO)",
            "Script call CZephGO::Fire( 3, 2.500000e+00, Gate, ??"
            "? ) on single object Lamp (class "
            "CZephScriptedTestGO)",
            "Script call CZephGO::GetOne(  ) on single object Lamp (class CZephScriptedTestGO)"}));
}

TEST_F(ZephScriptTest, GetOnePicksAMemberByTheRandomSequence)
{
    EnterWithoutScript();
    // Door and Gate are the candidates: the trailing blank of "Doors " falls away when the name is
    // made a WexName. Hatch differs in case, and Post has no WexName and so no script object.
    AddScripted("Door", "Door1", "Doors");
    AddScripted("Hatch", "Hatch", "doors");
    AddScripted("Gate", "Gate", "Doors ");
    AddScripted("Lamp", "Lamp", "Lights");
    AddScripted("Post", "", "Posts");
    // The groups are made directly, not through the link table, so that DoCall can be tested
    // without a script. "Windows" has no member at all.
    const CWexRCPointer<CZephWSGroupObject> doors(CZephWSGroupObject::Create(m_Owner.Get(), "Doors"));
    const CWexRCPointer<CZephWSGroupObject> lights(CZephWSGroupObject::Create(m_Owner.Get(), "Lights"));
    const CWexRCPointer<CZephWSGroupObject> posts(CZephWSGroupObject::Create(m_Owner.Get(), "Posts"));
    const CWexRCPointer<CZephWSGroupObject> empty(CZephWSGroupObject::Create(m_Owner.Get(), "Windows"));

    // Of the two members whose group name has the group's case, newest first, the one at
    // rand() % 2; "doors" belongs to the group's commands but is not picked.
    crt::srand(7);
    // The first draw shows which number is coming, and seeding again rewinds the sequence so that
    // GetOne draws the same one. With two candidates an even number picks Gate, the newer, and an
    // odd one picks Door.
    const int first = crt::rand();
    crt::srand(7);
    const CWSVnt picked = doors->DoCall({}, "CZephGO", "GetOne");
    ASSERT_EQ(picked.GetType(), VT_OBJECT);
    const std::vector<std::string> members{"Gate", "Door"};
    EXPECT_EQ(CZephWSObject::FindByHandle(picked.IntField()),
              m_Owner->FindGameObject(members[static_cast<size_t>(first % 2)])->GetWSGameObject())
        << "members match by their group name made a WexName, case counting";
    EXPECT_TRUE(doors->IsMember(*m_Owner->FindGameObject("Hatch")));
    EXPECT_FALSE(doors->IsMember(*m_Owner->FindGameObject("Hatch"), true));

    // Seeded again, so that the draw after the call tells whether the call used one up. If GetOne
    // drew a number for a single member, later random choices in the game would shift.
    crt::srand(7);
    const CWSVnt only = lights->DoCall({}, "CZephGO", "GetOne");
    EXPECT_EQ(CZephWSObject::FindByHandle(only.IntField()),
              m_Owner->FindGameObject("Lamp")->GetWSGameObject());
    EXPECT_EQ(crt::rand(), first) << "one member takes no random number";

    // Two kinds of nothing are kept apart: a group whose member has no script object answers with
    // an object of handle 0, while a group without members, below, answers with no value at all.
    const CWSVnt nobody = posts->DoCall({}, "CZephGO", "GetOne");
    EXPECT_EQ(nobody.GetType(), VT_OBJECT);
    EXPECT_EQ(nobody.IntField(), 0) << "a member without script object gives the nil object";

    SwitchOn(GET_GLOBAL_SETTING_DebugScript());
    CWexTraceCapture capture;
    // An empty group is no script error. The call is traced as failed, with its arguments, and
    // returns without value whether it is GetOne or a command.
    EXPECT_EQ(empty->DoCall({CWSVnt(int32_t(1))}, "CZephGO", "GetOne").GetType(), VT_VOID);
    EXPECT_EQ(empty->DoCall({}, "CZephGO", "enable").GetType(), VT_VOID);
    EXPECT_EQ(Lines(capture),
              (std::vector<std::string>{
                  "Script call CZephGO::GetOne( 1 ) FAILS on group Windows: no members (anymore)",
                  "Script call CZephGO::enable(  ) FAILS on group Windows: no members (anymore)"}));
    EXPECT_TRUE(MODULE_Commands.empty()) << "GetOne sends no command";
}

TEST_F(ZephScriptTest, AGroupCallStopsAtTheMemberWhoseCommandThrows)
{
    CZephScriptedTestGO* first = AddScripted("First", "", "Doors");
    CZephScriptedTestGO* second = AddScripted("Second", "", "Doors");
    AddScripted("Third", "", "Doors");
    // Members are served newest first, so Third has been hidden by the time Second throws.
    // Second's command is noted because noting comes before the hook, and First, the oldest, is
    // not reached.
    second->m_OnCommand = [] { throw std::runtime_error("jammed"); };
    const CWexRCPointer<CZephWSGroupObject> doors(CZephWSGroupObject::Create(m_Owner.Get(), "Doors"));
    EXPECT_THROW(doors->DoCall({}, "CZephGO", "Hide"), std::runtime_error);
    EXPECT_EQ(MODULE_Commands, (std::vector<std::string>{"Third.Hide()", "Second.Hide()"}));
    EXPECT_FALSE(first->GetHidden());
}

TEST_F(ZephScriptTest, EventsOfGameObjectsRunTheScriptsHandlers)
{
    EnterWithoutScript();
    CZephScriptedTestGO* door = AddScripted("Door", "Door1");
    CZephScriptedTestGO* lamp = AddScripted("Lamp", "Lamp");
    CZephScriptedTestGO* post = AddScripted("Post");
    // The handlers belong to the script class, not to one object, so Door1 and Lamp share them,
    // although the listing declares no object named Lamp. OnHitCommand passes its own argument on
    // to the object that fired, and OnTouchCommand names Door1 whoever fires it.
    LoadScript(MODULE_ScriptClass + "    method void OnHitCommand(double amount, int zero)\n"
                                    "        PUSH amount\n"
                                    "        PUSH self\n"
                                    "        MOV SINK, CALL CZephScriptGameObject.SetRadius\n"
                                    "        RET\n"
                                    "    end\n"
                                    "    method void OnTouchCommand()\n"
                                    "        PUSH Door1\n"
                                    "        MOV SINK, CALL CZephScriptGameObject.ENABLE\n"
                                    "        RET\n"
                                    "    end\n"
                                    "    method void PickupCommand()\n"
                                    "        local int n\n"
                                    "        BINOP n = 1 DIV 0\n"
                                    "        RET\n"
                                    "    end\n"
                                    "end\n"
                                    "object CZephScriptGameObject Door1\n");

    {
        // Tracing is on for this one event, so the captured lines are exactly its course: the
        // attempt, the handler found, the handler's own call back into the game, and the success.
        SwitchOn(GET_GLOBAL_SETTING_DebugScript());
        CWexTraceCapture capture;
        EXPECT_TRUE(door->CallScriptEvent("OnHitCommand", CWSArgs{CWSVnt(2.5), CWSVnt(int32_t(0))}));
        GET_GLOBAL_SETTING_DebugScript().SetValue("0");
        const std::string object = "CZephScriptedTestGO '" + door->GetName() + "' (Door1)";
        EXPECT_EQ(Lines(capture),
                  (std::vector<std::string>{
                      "Trying to call script event 'OnHitCommand( 2.500000e+00, 0 )' for " + object,
                      "Calling script event 'OnHitCommand' for " + object,
                      "Script call CZephGO::SetRadius( 2.500000e+00 ) on single object Door1 (class "
                      "CZephScriptedTestGO)",
                      "Event successfully fired."}));
    }
    // Lamp fires, yet Door gets the command, since the handler pushes Door1 and not self.
    EXPECT_TRUE(lamp->FireScriptEvent("OnTouchCommand"));
    EXPECT_EQ(MODULE_Commands, (std::vector<std::string>{"Door.SetRadius(2.500000e+00)", "Door.enable()"}))
        << "the handler runs with the firing object as self and the event's arguments";
    // An object that scripts cannot name has nothing to fire. That counts as success, so game code
    // can fire events without checking for a WexName.
    EXPECT_TRUE(post->FireScriptEvent("OnTouchCommand")) << "no WexName: nothing fired, no error";
    EXPECT_EQ(MODULE_Commands.size(), 2u);

    // A missing handler is a mild failure: false is returned and a line goes to the error log. An
    // error inside a handler, tested next, fails an assertion.
    EXPECT_FALSE(door->FireScriptEvent("StopCommand"));
    EXPECT_NE(ErrorLog().find(
                  WexFormat("Can't call script event 'StopCommand' for CZephScriptedTestGO '%s' (Door1) "
                            "(error: invalid eventname)",
                            door->GetName().c_str())),
              std::string::npos);

    // The division by zero happens while the handler runs and is reported without a class or
    // method name. The wrong number of arguments, none where the handler declares two, is reported
    // with the handler's full name.
    EXPECT_EQ(FailureMessage([&] { lamp->FireScriptEvent("PickupCommand"); }),
              "Couldn't Fire event! Runtime Error .:Integer division error: 1 DIV 0 3012");
    EXPECT_EQ(FailureMessage([&] { door->FireScriptEvent("OnHitCommand"); }),
              "Couldn't Fire event! Runtime Error CZephScriptGameObject.OnHitCommand:Incorrect number of "
              "arguments to "
              "eventhandler  3004");

    // The script object of a removed object reaches nothing and keeps its WexName.
    m_Owner->RemoveGameObject(door);
    // A removed object belongs to the caller again, so the test deletes it. The order matters: the
    // sub level must not be left holding a deleted object.
    delete door;
    SwitchOn(GET_GLOBAL_SETTING_DebugScript());
    CWexTraceCapture capture;
    // The handler still calls Door1 through its script object, which has outlived the game object.
    // The call is traced as failed and sends no command, and the event itself still ends well.
    EXPECT_TRUE(lamp->FireScriptEvent("OnTouchCommand"));
    EXPECT_EQ(MODULE_Commands.size(), 2u);
    const std::vector<std::string> lines = Lines(capture);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Script call CZephGO::enable(  ) FAILS on single object NULL (WexName is/was Door1)"),
              lines.end());
    EXPECT_EQ(lines.back(), "Event successfully fired.");
}

TEST_F(ZephScriptTest, AnEventsHandlerIsFoundOnceAndGoesWithItsScript)
{
    // Counts over the whole error log, which grows during the test, so the numbers below are
    // running totals and not the count of the last firing.
    const auto invalidLines = [this]
    {
        const std::string log = ErrorLog();
        const std::string line = "(error: invalid eventname)";
        int count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    };
    EnterWithoutScript();
    CZephScriptedTestGO* door = AddScripted("Door", "Door1");
    LoadScript(MODULE_ScriptClass + "    method void OnTouchCommand()\n"
                                    "        PUSH self\n"
                                    "        MOV SINK, CALL CZephScriptGameObject.ENABLE\n"
                                    "        RET\n"
                                    "    end\n"
                                    "end\n");
    // The first firing looks the handler up and the second has to work from what was found. The
    // third spells the event in small letters and must reach the same handler.
    for (const char* event : {"OnTouchCommand", "OnTouchCommand", "ontouchcommand"})
        EXPECT_TRUE(door->FireScriptEvent(event)) << event;
    for (int firing = 1; firing <= 2; ++firing)
    {
        // Remembering that an event has no handler must not silence it: the second firing has to
        // return false and be logged just like the first.
        EXPECT_FALSE(door->FireScriptEvent("StopCommand"));
        EXPECT_EQ(invalidLines(), firing) << "an event without handler fails at every firing";
    }
    EXPECT_EQ(MODULE_Commands, (std::vector<std::string>(3, "Door.enable()")));

    // The sub level left and entered again with another script: the object, kept, finds
    // the handlers of the new one, also the one the old script did not have.
    m_Owner->RemoveGameObject(door);
    // The door was taken out before this, so it survives the exit and can be added again. What it
    // may have remembered of the old script must not survive with it.
    m_Owner->Exit();
    // Drops the script object that belonged to the sub level just left, so that adding the door
    // again starts without it.
    door->SetWSGameObject(nullptr);
    // With the old script still on disk, EnterWithoutScript would load it, and the LoadScript that
    // follows would then fail its assertion that there is no script unit yet.
    std::filesystem::remove(m_Game.HostPath(MODULE_SCRIPT_FILE));
    EnterWithoutScript();
    Add(door);
    LoadScript(MODULE_ScriptClass + "    method void OnTouchCommand()\n"
                                    "        PUSH self\n"
                                    "        MOV SINK, CALL CZephScriptGameObject.Hide\n"
                                    "        RET\n"
                                    "    end\n"
                                    "    method void StopCommand()\n"
                                    "        PUSH self\n"
                                    "        MOV SINK, CALL CZephScriptGameObject.Show\n"
                                    "        RET\n"
                                    "    end\n"
                                    "end\n");
    MODULE_Commands.clear();
    // The same event now hides the door where it used to enable it, and StopCommand, which had no
    // handler before, finds one. A handler or a failure kept from the old script would show here.
    EXPECT_TRUE(door->FireScriptEvent("OnTouchCommand"));
    EXPECT_TRUE(door->FireScriptEvent("StopCommand"));
    EXPECT_EQ(MODULE_Commands, (std::vector<std::string>{"Door.Hide()", "Door.Show()"}));
    // Still the two lines of the first script: the StopCommand just fired added none.
    EXPECT_EQ(invalidLines(), 2);
}

TEST_F(ZephScriptTest, AQuitMetInsideAHandlerEndsTheRunWithoutAnAssertion)
{
    // A handler's call can run a loading step (a portrait, a sound) that meets the user's
    // quit request; the quit passes the script's load and the event unchanged.
    const auto quit = [] { throw CZephQuitException(); };
    // One listing covers both places where a quit can surface: OnLoad calls Show while the script
    // loads, and OnInitCommand calls Hide when the event is fired.
    const std::string listing = MODULE_ScriptClass + "    method void OnInitCommand()\n"
                                                     "        PUSH Door1\n"
                                                     "        MOV SINK, CALL CZephScriptGameObject.Hide\n"
                                                     "        RET\n"
                                                     "    end\n"
                                                     "end\n"
                                                     "function void OnLoad()\n"
                                                     "    PUSH Door1\n"
                                                     "    MOV SINK, CALL CZephScriptGameObject.Show\n"
                                                     "    RET\n"
                                                     "end\n"
                                                     "object CZephScriptGameObject Door1\n";
    EnterWithoutScript();
    // The hook is in place before the load, so OnLoad's call to Show throws in the middle of
    // LoadScript.
    AddScripted("Door", "Door1")->m_OnCommand = quit;
    // The steps of the LoadScript helper are written out here, so that the expected exception can
    // come from the load alone.
    WriteScript(listing);
    m_Owner->DeclareGroupObjects();
    EXPECT_THROW(m_Owner->LoadScript(), CZephQuitException);
    m_Owner->Exit();

    // The first half has left its script on disk. It must go before the sub level is entered
    // again, or it would load before Door1 has been added.
    std::filesystem::remove(m_Game.HostPath(MODULE_SCRIPT_FILE));
    EnterWithoutScript();
    CZephScriptedTestGO* door = AddScripted("Door", "Door1");
    LoadScript(listing);
    // Set after the load this time, so OnLoad has run undisturbed and the quit comes from the
    // event's handler.
    door->m_OnCommand = quit;
    EXPECT_THROW(door->FireScriptEvent("OnInitCommand"), CZephQuitException);
    door->m_OnCommand = nullptr;
    EXPECT_TRUE(door->FireScriptEvent("OnInitCommand")) << "the script unit is whole after the quit";
    // Two pairs: Show from the load that quit and from the one that succeeded, then Hide from the
    // firing that quit and from the one after it. A command is noted before its hook throws, so
    // the interrupted ones count too.
    EXPECT_EQ(MODULE_Commands,
              (std::vector<std::string>{"Door.Show()", "Door.Show()", "Door.Hide()", "Door.Hide()"}));
}

TEST_F(ZephScriptTest, AnEventThatNeverEndsEndsTheRunThroughTheScriptErrorPath)
{
    // An endless loop in an init command, and one of native calls in a timer's command.
    CWSSetCallBudget(100000);
    EnterWithoutScript();
    CZephScriptedTestGO* door = AddScripted("Door", "Door1");
    // The first loop stays inside the script and the second leaves it for a native call on each
    // pass. The budget has to stop both, so control returning to the game must not start the count
    // again.
    LoadScript(MODULE_ScriptClass + "    method void OnInitCommand()\n"
                                    "again:\n"
                                    "        JP again\n"
                                    "    end\n"
                                    "    method void OnTimerCommand()\n"
                                    "again:\n"
                                    "        PUSH Door1\n"
                                    "        MOV SINK, CALL CZephScriptGameObject.Show\n"
                                    "        JP again\n"
                                    "    end\n"
                                    "end\n"
                                    "object CZephScriptGameObject Door1\n");
    // Each event gets the full budget: the timer's loop still runs although the init command has
    // just used up its own.
    for (const char* event : {"OnInitCommand", "OnTimerCommand"})
        EXPECT_EQ(
            FailureMessage([&] { door->FireScriptEvent(event); }),
            WexFormat("Couldn't Fire event! Runtime Error CZephScriptGameObject.%s:Script call ran past its "
                      "budget of 100000 instructions 3014",
                      event));
    // A pass of the timer's loop has three instructions, so 100000 leave room for far more than
    // 1000 calls. Few commands would mean that the loop was cut off early for another reason.
    EXPECT_GT(MODULE_Commands.size(), 1000u) << "the native calls ran until the budget was spent";
    // The budget is not part of the fixture, so without this line the tests that follow would run
    // with the small one.
    CWSSetCallBudget(WS_DEFAULT_CALL_BUDGET);
}

TEST_F(ZephScriptTest, AStopRequestEndsALongEventThroughTheScriptErrorPathWithinASecond)
{
    // A loop of native calls that its budget would let run for hours.
    CWSSetCallBudget(INT64_MAX / 4);
    // Has to come before the thread is started: unwatched, SIGTERM would end the test program
    // itself.
    host::WatchStopSignals();
    EnterWithoutScript();
    CZephScriptedTestGO* door = AddScripted("Door", "Door1");
    LoadScript(MODULE_ScriptClass + "    method void OnTimerCommand()\n"
                                    "again:\n"
                                    "        PUSH Door1\n"
                                    "        MOV SINK, CALL CZephScriptGameObject.Show\n"
                                    "        JP again\n"
                                    "    end\n"
                                    "end\n"
                                    "object CZephScriptGameObject Door1\n");
    std::chrono::steady_clock::time_point posted;
    // The main thread is busy inside the handler, so the signal has to come from a second one. The
    // pause gives the event time to start, and the time is taken just before the signal is raised,
    // so the measured span covers its whole delivery.
    std::thread stopper(
        [&posted]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            posted = std::chrono::steady_clock::now();
            std::raise(SIGTERM);
        });
    EXPECT_EQ(
        FailureMessage([&] { door->FireScriptEvent("OnTimerCommand"); }),
        "Couldn't Fire event! Runtime Error CZephScriptGameObject.OnTimerCommand:Script call stopped by a "
        "stop request 3016");
    // Taken before the join, so that waiting for the thread is not counted. The time written by
    // the thread is read after the join, when it can no longer be changing.
    const auto ended = std::chrono::steady_clock::now();
    stopper.join();
    EXPECT_LT(ended - posted, std::chrono::seconds(1));
    EXPECT_TRUE(host::TakeStopRequest()) << "the request is left for the message pump, which ends the run";
    // Put back for the tests that follow, which rely on a runaway script being stopped.
    CWSSetCallBudget(WS_DEFAULT_CALL_BUDGET);
}

TEST_F(ZephScriptTest, EventsNeedASubLevelWithAScript)
{
    // Not added to a sub level, so it stays the test's to delete. It gets a WexName because
    // without one the event would count as a success before the missing sub level was noticed.
    auto* outside = new CZephScriptedTestGO("Outside");
    outside->SetWexName("Outside");
    // This one is in the sub level, but no script has been loaded there. Both calls return false,
    // and the log alone tells the two reasons apart.
    CZephScriptedTestGO* inside = AddScripted("Inside", "Inside");
    EXPECT_FALSE(outside->FireScriptEvent("StartCommand"));
    EXPECT_FALSE(inside->FireScriptEvent("StartCommand"));
    const std::string log = ErrorLog();
    EXPECT_NE(log.find("Can't call script event 'StartCommand' for CZephScriptedTestGO 'Outside' (Outside) "
                       "(error: Not in sublevel)"),
              std::string::npos);
    EXPECT_NE(log.find("Can't call script event 'StartCommand' for CZephScriptedTestGO 'Inside' (Inside) "
                       "(error: No script unit in sublevel)"),
              std::string::npos);
    delete outside;
}

TEST_F(ZephScriptTest, AMissingScriptLeavesTheSubLevelWithoutOne)
{
    SwitchOn(GET_GLOBAL_SETTING_DebugScript());
    CWexTraceCapture capture;
    // SetUp writes a world and no script, so this is the plain case of a level without one. The
    // helper also asserts that the load as a whole succeeds.
    EnterWithoutScript();
    EXPECT_NE(ErrorLog().find("Can't find script file '.\\Levels\\Level1_1.wso'"), std::string::npos);
    EXPECT_EQ(m_Owner->GetWSUnit(), nullptr);
    EXPECT_TRUE(m_Owner->HasKyrrexWorld()) << "loading goes on";
    const std::vector<std::string> lines = Lines(capture);
    // The trace gives the script's path together with the world file it was derived from, and is
    // written although the script turns out to be missing.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Attempt to load script from '.\\Levels\\Level1_1.wso' ('.\\Levels\\Level1_1.bsp')"),
              lines.end());
    EXPECT_FALSE(m_Game.ReadFile("Levels/Level1_1.log").has_value()) << "no log without a script";
}

TEST_F(ZephScriptTest, AScriptEntersAndLeavesWithItsSubLevel)
{
    // The listing declares a native that the link table does not have. The script is well formed
    // and fails only when it is linked, with the wording for a single error.
    WriteScript("program void Missing()\n"
                "function void OnLoad()\n"
                "    RET\n"
                "end\n");
    EXPECT_EQ(FailureMessage([&] { LoadUpToTheScript(); }),
              "\n\tFound a WexScript link error.\n\tWexScript Link Error 5001 : Item not found: Missing.\n");
    // The world was loaded before the script failed, so the sub level has to be left before it can
    // be entered again.
    m_Owner->Exit();

    WriteScript(MODULE_ScriptClass + "end\n"
                                     "function void OnUnLoad()\n"
                                     "    PUSH Doors\n"
                                     "    MOV SINK, CALL CZephScriptGameObject.Show\n"
                                     "    RET\n"
                                     "end\n"
                                     "object CZephScriptGameObject Doors\n");
    // Added before the load, so that the group Doors is in the link table when the script's object
    // statement asks for it.
    AddScripted("Door", "", "Doors");
    ASSERT_TRUE(LoadUpToTheScript());
    ASSERT_NE(m_Owner->GetWSUnit(), nullptr);
    EXPECT_TRUE(m_Game.ReadFile("Levels/Level1_1.log").has_value()) << "the script log lies beside it";
    // A sub level holds one script at a time: loading again without leaving first fails an
    // assertion and does not replace the unit.
    EXPECT_WEXASSERT(m_Owner->LoadScript(), "m_WSUnit==0");
    // The log already holds lines from the start of the test, so the exit is checked by comparing
    // with this copy and not by expecting an empty log.
    const std::string errorsBefore = ErrorLog();
    // Exit removes the objects first and unloads the script after that. OnUnLoad then calls Show
    // on a group that is still declared but empty, so no command is sent and no error logged. In
    // the opposite order the door would receive Show.
    m_Owner->Exit();
    EXPECT_EQ(m_Owner->GetWSUnit(), nullptr);
    EXPECT_TRUE(MODULE_Commands.empty()) << "the objects are gone before the script unloads";
    EXPECT_EQ(ErrorLog(), errorsBefore) << "the unload event still finds its group, now without members";
    EXPECT_EQ(m_Owner->GetUseCount(), 1);
}

TEST_F(ZephScriptTest, AScriptThatDoesNotLoadFailsWithItsReason)
{
    // An empty message stands for a reader's error whose exact words are left open; for those
    // cases the frame around the reason is checked instead.
    struct SCase
    {
        const char* m_Name;
        std::string m_Bytes;
        std::string m_Message;
    };
    // Converts like WriteScript but hands the bytes back, so that one script can be cut in half
    // and others can be no script at all.
    const auto assembled = [](const std::string& a_Listing)
    {
        const std::vector<uint8_t> bytes = CWSAssembleBytes(a_Listing);
        return std::string(bytes.begin(), bytes.end());
    };
    std::string truncated = assembled(MODULE_ScriptClass + "end\n");
    // Half of a good script: its beginning reads correctly, so the reader has to notice by itself
    // that the data ends too soon.
    truncated.resize(truncated.size() / 2);
    // The first three fail while being read, the fourth while being linked, the last while OnLoad
    // runs. Link errors are collected and reported together, in the order of the listing, and the
    // unknown class shows up through its method, as Window.Open.
    const std::vector<SCase> cases{
        {"damaged", "not a script at all", ""},
        {"empty", "", ""},
        {"truncated", truncated, ""},
        {"two link errors",
         assembled("program void Missing()\nclass Window\n    programmethod void Open()\nend\n"),
         "\n\tFound several WexScript link errors.\n\tWexScript Link Error 5001 : Item not found: Missing.\n"
         "\tWexScript Link Error 5001 : Item not found: Window.Open (for class Window).\n"},
        {"runtime error in OnLoad",
         assembled("function void OnLoad()\n    local int n\n    BINOP n = 1 MOD 0\n    RET\nend\n"),
         "Caught unhandled exception during script's linking-phase."},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // Clears the script of the case before, so that entering finds none. In the first round
        // there is no file, which remove accepts without throwing.
        std::filesystem::remove(m_Game.HostPath(MODULE_SCRIPT_FILE));
        EnterWithoutScript();
        m_Game.WriteFile(MODULE_SCRIPT_FILE, c.m_Bytes);
        // No groups are declared again here, since none of these scripts refers to an object.
        const std::string message = FailureMessage([&] { m_Owner->LoadScript(); });
        if (c.m_Message.empty())
        {
            // The reason in the middle is left open, but the message has to name the script's
            // path, and the same text must stand in the error log as well.
            EXPECT_TRUE(message.starts_with("Error '")) << message;
            EXPECT_TRUE(message.ends_with("' compiling script '.\\Levels\\Level1_1.wso'")) << message;
            EXPECT_NE(ErrorLog().find(message), std::string::npos) << "logged before the assertion";
        }
        else
        {
            EXPECT_EQ(message, c.m_Message);
        }
        // Left after each failure, so that the next case can load the world and try its own script
        // from a clean start.
        m_Owner->Exit();
    }
}
} // namespace
