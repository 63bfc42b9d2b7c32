/*
 * Checks how an object file becomes a running unit: the version test, linking against a table of
 * host functions and objects, the start and unload handlers, the listing and the firing of events.
 * Object files come either from EmptyFile or from assembler text, are written to disk and then
 * loaded through CWSRuntimeUnit; two tests build a unit directly with Assemble instead. Scripts
 * report back by calling Note, which appends to a list shared by the tests here, while the log
 * shows what the loader did. Several checks depend on the unit being destroyed at the end of an
 * inner scope.
 */
#include "WSTestSupport.h"

#include "crt/Time.h"

namespace
{
std::vector<std::string> MODULE_Calls;

// Host function that scripts call through the link table. It records its first argument, or "()"
// when called without one, so a test can compare the calls and their order. The argument must be a
// string, since GetStr asserts on other types.
CWSVnt Note(const CWSArgs& a_Args)
{
    MODULE_Calls.push_back(a_Args.empty() ? std::string("()") : a_Args[0].GetStr());
    return CWSVnt();
}

// Builds the smallest file the loader accepts: the version, one more zero integer, then five zero
// counts for lists without entries. The version is a parameter so that the same bytes can also
// serve the refusal test.
std::vector<uint8_t> EmptyFile(int32_t a_Version)
{
    CWSWriter writer;
    writer.WriteInt32(a_Version);
    writer.WriteInt32(0);
    for (int list = 0; list < 5; ++list)
        writer.WriteInt32(0);
    return writer.Bytes();
}
} // namespace

class CWSUnitTest : public CWSTest
{
protected:
    void SetUp() override
    {
        CWSTest::SetUp();
        // The list is a namespace variable and outlives each test, so without this the calls of
        // one test would show up in the next.
        MODULE_Calls.clear();
    }
};

TEST_F(CWSUnitTest, AnEmptyFileLoads)
{
    WriteObjectFile("Empty.dso", EmptyFile(27));
    {
        // The inner scope destroys the unit before the log is read. The skipped OnUnLoad line is
        // written at that point, so reading the log inside the scope would not find it.
        CWSRuntimeUnit unit;
        unit.Load("Empty.dso", CWSLinkTable());
        ASSERT_NE(unit.GetUnit(), nullptr);
        EXPECT_EQ(unit.GetUnit()->GetStack().GetTop(), 0);
    }
    const std::string log = Log();
    EXPECT_NE(log.find("Compiler version: 27\n"), std::string::npos);
    // The link error count has no line break after it, so the next message follows directly on the
    // same line. The expected text has to keep that.
    EXPECT_NE(
        log.find("Construct RT UnitLinkCpp, linktable contains 0 items\n0 link errorsGlobals have been put "
                 "on stack\n"),
        std::string::npos);
    // The version number is also logged digit by digit: 27 becomes 0.2.7.
    EXPECT_NE(log.find("Compiler version 0.2.7\n"), std::string::npos);
    EXPECT_NE(log.find("Execute skipped: function @init not defined\n"
                       "Execute skipped: function OnLoad not defined\n"
                       "Execute skipped: function OnUnLoad not defined\n"),
              std::string::npos);
}

TEST_F(CWSUnitTest, OtherVersionsAreRefused)
{
    // The neighbours on both sides of 27 are tried, which shows that the check is for equality and
    // that a newer file is refused just like an older one.
    for (const int32_t version : {26, 28})
    {
        // Each pass resets the runtime and opens the log again, because the check below expects
        // the log to begin with the version line of this pass.
        CWSResetRuntime();
        ASSERT_TRUE(CWSOpenLog("script.log"));
        WriteObjectFile("Old.dso", EmptyFile(version));
        CWSRuntimeUnit unit;
        const std::string expected =
            "runtimelib version (27) differs from objectfile version(" + std::to_string(version) + ")";
        EXPECT_WSERROR(unit.Load("Old.dso", CWSLinkTable()), WSERR_VERSION, expected);
        EXPECT_EQ(unit.GetUnit(), nullptr);
        const std::string log = Log();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. It also shows that the version and time are logged before the file is
        // refused.
        EXPECT_EQ(log.rfind("Compiler version: " + std::to_string(version) + "\nCompilation time: ", 0), 0u);
        EXPECT_NE(log.find("RuntimeError " + expected + "  "), std::string::npos);
    }
}

TEST_F(CWSUnitTest, AMissingFileIsRuntimeError3006)
{
    CWSRuntimeUnit unit;
    EXPECT_WSERROR(unit.Load("Missing.dso", CWSLinkTable()), WSERR_OPEN_OBJECTFILE, "Cannot open objectfile");
    // The whole log is compared, so a failed open must not leave a version line or any other
    // output.
    EXPECT_EQ(Log(), "RuntimeError Cannot open objectfile Missing.dso ");
}

// The handlers are declared in the order unload, load, init and with other capitals than the
// runtime logs for them. The expected order therefore comes from the runtime, not from the file,
// and the names are matched without regard to case.
TEST_F(CWSUnitTest, LoadRunsInitAndOnLoadAndUnloadRunsOnUnLoad)
{
    CWSLinkTable table;
    table.AddFunction("Note", Note);
    WriteObjectFile("Level.dso", CWSAssembleBytes("program void Note(string text)\n"
                                                  "function void OnUnLoad()\n"
                                                  "    PUSH \"unload\"\n"
                                                  "    MOV SINK, CALL Note\n"
                                                  "    RET\n"
                                                  "end\n"
                                                  "function void onload()\n"
                                                  "    PUSH \"load\"\n"
                                                  "    MOV SINK, CALL Note\n"
                                                  "    RET\n"
                                                  "end\n"
                                                  "function void @INIT()\n"
                                                  "    PUSH \"init\"\n"
                                                  "    MOV SINK, CALL Note\n"
                                                  "    RET\n"
                                                  "end\n"));
    {
        CWSRuntimeUnit unit;
        unit.Load("Level.dso", table);
        EXPECT_EQ(MODULE_Calls, (std::vector<std::string>{"init", "load"}));
    }
    // The third call arrives when the scope above destroys the unit, which is what runs OnUnLoad.
    EXPECT_EQ(MODULE_Calls, (std::vector<std::string>{"init", "load", "unload"}));
}

TEST_F(CWSUnitTest, EveryMissingProgramItemIsALinkError)
{
    WriteObjectFile("Level.dso", CWSAssembleBytes("program void Print(string text)\n"
                                                  "program int Count()\n"
                                                  "class Door\n"
                                                  "    programmethod void Open()\n"
                                                  "end\n"
                                                  "object Door Door1\n"));
    CWSLinkTable table;
    // The two entries are swapped on purpose: Door1 is a function here but an object in the
    // script, and Print the other way round. That gives two errors of the wrong kind, while Count
    // and Door.Open have no entry at all.
    table.AddFunction("Door1", Note);
    table.AddObject("Print", 5);
    CWSRuntimeUnit unit;
    try
    {
        unit.Load("Level.dso", table);
        ADD_FAILURE() << "no link errors";
    }
    catch (const CWSLinkErrorList& errors)
    {
        // Linking collects all four errors before it throws, rather than stopping at the first.
        // The assertion stops the test here on another count, which keeps the indexing below in
        // range.
        ASSERT_EQ(errors.size(), 4u);
        EXPECT_EQ(errors[0].m_Text, "Item has wrong type: Print");
        EXPECT_EQ(errors[1].m_Text, "Item not found: Count");
        EXPECT_EQ(errors[2].m_Text, "Item not found: Door.Open");
        EXPECT_EQ(errors[3].m_Code, WSERR_LINK_WRONG_KIND);
        EXPECT_EQ(errors[3].m_Text, "Item has wrong type: Door1");
    }
    EXPECT_EQ(unit.GetUnit(), nullptr);
    EXPECT_NE(Log().find("4 link errors"), std::string::npos);
}

TEST_F(CWSUnitTest, TheListingNamesEveryList)
{
    CWSLinkTable table;
    table.AddObject("Door1", 4);
    table.AddFunction("Note", Note);
    // The time line fixes the compilation time at 0, so the listing can be compared with ctime(0)
    // as a whole.
    const auto unit = Assemble("time 0\n"
                               "class Door\n"
                               "end\n"
                               "object Door Door1\n"
                               "global int Count\n"
                               "global string Name\n"
                               "program void Note(string text)\n",
                               table);
    std::string listing;
    unit->Dump(listing);
    // Lists without entries still print their heading. The separator is written after an item's
    // line break, so the second global starts its line with a comma.
    EXPECT_EQ(listing, "\nCompilationtime " + crt::ctime(0) +
                           "\nCompiler version 0.2.7\n"
                           "\nClasses:\nClass Door\n\n"
                           "\nGlobal funcs:\nNote(String text)\n\n"
                           "\nGlobals:\nVar Int Count\n, Var String Name\n\n"
                           "\nExt vars:\n\n"
                           "\nConst objs:\nConst ObjDoor Door1\n\n"
                           "\nConsts:\n\n");
}

TEST_F(CWSUnitTest, ExecuteRefusesFunctionsThatTakeArguments)
{
    const auto unit = Assemble("global string Keep\n"
                               "function void Take(string s)\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    // Execute has no way to pass arguments, so a function with a parameter is refused. The stack
    // top stays at 4, the size of the one string global.
    EXPECT_WSERROR(unit->Execute("Take"), WSERR_EVENT_ARG_COUNT,
                   "Incorrect number of arguments to eventhandler ");
    EXPECT_EQ(unit->GetStack().GetTop(), 4);
}

TEST_F(CWSUnitTest, TheLoadedUnitFindsAndFiresEventsWithoutRegardToCase)
{
    CWSRuntimeUnit unit;
    EXPECT_EQ(unit.FindEvent("Door", "OnOpen"), nullptr) << "nothing loaded";
    // A null handler is refused the same way before a unit is loaded and, at the end of this test,
    // after it.
    EXPECT_WSERROR(unit.FireEvent(1, nullptr, {}), WSERR_NULL_EVENT_HANDLER, "Call to NULL event handler");

    CWSLinkTable table;
    table.AddFunction("Note", Note);
    table.AddObject("Door1", 7);
    WriteObjectFile("Level.dso", CWSAssembleBytes("program void Note(string text)\n"
                                                  "class Door\n"
                                                  "    method void OnOpen(string who)\n"
                                                  "        PUSH who\n"
                                                  "        MOV SINK, CALL Note\n"
                                                  "        RET\n"
                                                  "    end\n"
                                                  "end\n"
                                                  "object Door Door1\n"));
    unit.Load("Level.dso", table);
    CWSMethod* handler = unit.FindEvent("DOOR", "onopen");
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(unit.FindEvent("Door", "OnClose"), nullptr);
    EXPECT_EQ(unit.FindEvent("Window", "OnOpen"), nullptr);
    // The value 7 is the one linked to Door1. The text becomes the parameter who, which the method
    // pushes and hands on to Note.
    unit.FireEvent(7, handler, {CWSVnt("ann")});
    EXPECT_EQ(MODULE_Calls, std::vector<std::string>{"ann"});
    EXPECT_WSERROR(unit.FireEvent(7, nullptr, {}), WSERR_NULL_EVENT_HANDLER, "Call to NULL event handler");
}
