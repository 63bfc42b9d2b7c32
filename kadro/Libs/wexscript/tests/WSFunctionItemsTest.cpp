/*
 * Checks how the functions and methods of an assembled unit are found, called, listed and copied.
 * Two native callbacks store what they receive in file-level variables, which SetUp resets, so a
 * test pushes values on the unit's stack, executes an item and compares the stored values with the
 * pushed ones. The tests on Door share one listing, and each has to enter Door.Lock and Door1 in
 * its link table before assembling it.
 */
#include "WSTestSupport.h"

namespace
{
CWSArgs MODULE_Received;
int32_t MODULE_Object = 0;

CWSVnt Record(const CWSArgs& a_Args)
{
    MODULE_Received = a_Args;
    return CWSVnt(int32_t(a_Args.size()));
}

// The stored object tells a test whether the native ran at all: a value set beforehand stays if
// the call was refused.
CWSVnt RecordMethod(int32_t a_Object, const CWSArgs& a_Args)
{
    MODULE_Object = a_Object;
    MODULE_Received = a_Args;
    return CWSVnt("done");
}

const char* const MODULE_DoorListing = "class Door\n"
                                       "    programmethod string Lock(int code)\n"
                                       "    method void OnInit(int how)\n"
                                       "        local int n\n"
                                       "        MOV n, how\n"
                                       "        RET\n"
                                       "        override Door1\n"
                                       "            RET\n"
                                       "        end\n"
                                       "    end\n"
                                       "end\n"
                                       "object Door Door1\n";
} // namespace

class CWSFunctionItemsTest : public CWSTest
{
protected:
    void SetUp() override
    {
        CWSTest::SetUp();
        MODULE_Received.clear();
        MODULE_Object = 0;
    }
};

TEST_F(CWSFunctionItemsTest, ProgramFunctionsGetTheirArgumentsInOrder)
{
    CWSLinkTable table;
    table.AddFunction("Record", Record);
    const auto unit = Assemble("program int Record(int a, string b, double c)\n", table);
    CWSStack& stack = unit->GetStack();
    // Arguments go on the stack from left to right. The call takes them off again, the text
    // included, which the zero top and string count below confirm.
    stack.PushValue(CWSVnt(int32_t(1)));
    stack.PushValue(CWSVnt("a"));
    stack.PushValue(CWSVnt(2.5));
    CWSVnt result;
    unit->FindFunction("record")->Execute(result, stack);
    EXPECT_EQ(result.GetInt(), 3);
    ASSERT_EQ(MODULE_Received.size(), 3u);
    EXPECT_EQ(MODULE_Received[0].GetInt(), 1);
    EXPECT_EQ(MODULE_Received[1].GetStr(), "a");
    EXPECT_EQ(MODULE_Received[2].GetDbl(), 2.5);
    EXPECT_EQ(stack.GetTop(), 0);
    EXPECT_EQ(stack.GetStringCount(), 0u);
}

TEST_F(CWSFunctionItemsTest, ProgramMethodsRunOnTheirObjectAndNeverOnNil)
{
    CWSLinkTable table;
    table.AddMethod("Door", "Lock", RecordMethod);
    table.AddObject("Door1", 7);
    const auto unit = Assemble(MODULE_DoorListing, table);
    auto& lock = static_cast<CWSFunctionItem&>(
        *static_cast<CWSClass*>(unit->FindClass("door"))->GetMethods().Find("Lock"));
    CWSStack& stack = unit->GetStack();

    // The object goes on last, above the arguments. The native gets 7 separately, so its argument
    // list holds just 1234.
    stack.PushInt(1234);
    stack.PushInt(7);
    CWSVnt result;
    lock.Execute(result, stack);
    EXPECT_EQ(result.GetStr(), "done");
    EXPECT_EQ(MODULE_Object, 7);
    ASSERT_EQ(MODULE_Received.size(), 1u);
    EXPECT_EQ(MODULE_Received[0].GetInt(), 1234);

    // No object here has the value -1, so finding it unchanged after the call means the native did
    // not run for the nil object 0.
    MODULE_Object = -1;
    stack.PushInt(1234);
    stack.PushInt(0);
    // Caught by hand because the two arguments of the error, the method and its class, are checked
    // as well as code and text.
    try
    {
        lock.Execute(result, stack);
        ADD_FAILURE() << "no runtime error";
    }
    catch (const CWSRuntimeError& error)
    {
        EXPECT_EQ(error.m_Code, WSERR_NIL_OBJECT);
        EXPECT_EQ(error.m_Text, "Cannot invoke method for NIL object");
        EXPECT_EQ(error.m_Arg1, "Lock");
        EXPECT_EQ(error.m_Arg2, "Door");
    }
    EXPECT_EQ(MODULE_Object, -1);
}

TEST_F(CWSFunctionItemsTest, FullNamesAndListings)
{
    CWSLinkTable table;
    table.AddMethod("Door", "Lock", RecordMethod);
    table.AddObject("Door1", 7);
    const auto unit = Assemble(MODULE_DoorListing, table);
    auto& door = static_cast<CWSClass&>(*unit->FindClass("Door"));
    auto& onInit = static_cast<CWSMethod&>(*door.GetMethods().Find("OnInit"));
    EXPECT_EQ(onInit.GetFullName(), "Door.OnInit");
    EXPECT_EQ(static_cast<CWSFunctionItem&>(*onInit.GetOverrides().At(0)).GetFullName(), "Door1.OnInit");

    std::string text;
    door.Dump(text);
    // The program method has a heading but no code. OnInit lists the implicit self argument after
    // its declared one, and the override of Door1 is left out.
    EXPECT_EQ(text, "Class Door\n"
                    "Method Door.Lock(Int code)\n"
                    ", Door.OnInit(Int how, Door self)\n"
                    "Var Int n\n"
                    "MOV                 n, how\n"
                    "RET                 \n");
}

TEST_F(CWSFunctionItemsTest, CopiesOfMethodsOwnWhatTheyHold)
{
    CWSLinkTable table;
    table.AddMethod("Door", "Lock", RecordMethod);
    table.AddObject("Door1", 7);
    const auto unit = Assemble(MODULE_DoorListing, table);
    auto& onInit = static_cast<CWSMethod&>(
        *static_cast<CWSClass*>(unit->FindClass("Door"))->GetMethods().Find("OnInit"));
    std::string before;
    onInit.Dump(before);
    {
        // The copy dies at the end of this block, before the second dump. Were arguments,
        // overrides or code shared with the original, that dump would read freed items.
        std::unique_ptr<CWSItem> copy = onInit.Clone();
        auto& method = static_cast<CWSMethod&>(*copy);
        EXPECT_EQ(method.GetFullName(), "Door.OnInit");
        EXPECT_NE(method.GetArguments().At(0), onInit.GetArguments().At(0));
        EXPECT_NE(method.GetOverrides().At(0), onInit.GetOverrides().At(0));
        EXPECT_EQ(method.GetCode().GetCount(), 2u);
    }
    std::string after;
    onInit.Dump(after);
    EXPECT_EQ(after, before);
}

TEST_F(CWSFunctionItemsTest, ClassesOfProgramMethodsHaveNoEventHandlers)
{
    CWSLinkTable table;
    table.AddMethod("Door", "Lock", RecordMethod);
    table.AddObject("Door1", 7);
    const auto unit = Assemble(MODULE_DoorListing, table);
    // Lock exists in Door but is a program method, so the lookup gives null, just as it does for
    // an unknown class. The script method is found although its name is spelled in another case.
    EXPECT_EQ(unit->FindEventHandler("Door", "Lock"), nullptr);
    EXPECT_NE(unit->FindEventHandler("DOOR", "oninit"), nullptr);
    EXPECT_EQ(unit->FindEventHandler("Window", "OnInit"), nullptr);
}
