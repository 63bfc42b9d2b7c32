/*
 * Tests the data items of a script: globals, arrays, locals and externals, first by running small
 * assembled functions and then by building items directly with an object builder. The running
 * tests read results through RunFunction and then look at the stack, since globals lie at its
 * bottom and have to outlive the calls. The builder tests cover listings, the paths that refer to
 * an item from its unit, and item lists.
 */
#include "WSItemRef.h"
#include "WSTestSupport.h"

namespace
{
std::string MODULE_ExternalName;
CWSVnt MODULE_ExternalValue;

// A null name is stored as a readable mark, because assigning a null pointer to std::string is
// undefined.
CWSVnt GetExternal(const char* a_Name)
{
    MODULE_ExternalName = a_Name ? a_Name : "(null)";
    return MODULE_ExternalValue;
}

void SetExternal(const char* a_Name, CWSVnt& a_Value)
{
    MODULE_ExternalName = a_Name ? a_Name : "(null)";
    MODULE_ExternalValue = a_Value;
}

// Pushes no arguments, so it suits functions without parameters. A runtime error leaves through
// Execute and no result is returned.
CWSVnt RunFunction(CWSUnit& a_Unit, const char* a_Name)
{
    CWSVnt result;
    a_Unit.FindFunction(a_Name)->Execute(result, a_Unit.GetStack());
    return result;
}
} // namespace

using CWSItemsTest = CWSTest;

TEST_F(CWSItemsTest, GlobalsStartAsZeroBytes)
{
    const auto unit = Assemble("global int Count\n"
                               "global double Speed\n",
                               CWSLinkTable());
    CWSStack& stack = unit->GetStack();
    // Count takes 4 bytes and Speed 8, so the double starts at offset 4, right behind the int.
    ASSERT_EQ(stack.GetTop(), 12);
    for (int offset = 0; offset < 12; offset += 4)
        EXPECT_EQ(stack.IntAt(offset), 0);
    CWSVnt speed;
    stack.ValueAt(speed, 4, VT_DOUBLE);
    EXPECT_EQ(speed.GetDbl(), 0.0);
}

TEST_F(CWSItemsTest, StringArraysReadEmptyAndFreeTheirTextsWhenDropped)
{
    // An index is pushed before the instruction that uses the array. Store writes element 2 and
    // returns element 1, which was never set and reads as empty.
    const auto unit = Assemble("global string Names[1 TO 3]\n"
                               "function string Store()\n"
                               "    PUSH 2\n"
                               "    MOV Names, \"hello\"\n"
                               "    PUSH 1\n"
                               "    MOV R0, Names\n"
                               "    RET\n"
                               "end\n"
                               "function string Second()\n"
                               "    PUSH 2\n"
                               "    MOV R0, Names\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    CWSStack& stack = unit->GetStack();
    EXPECT_EQ(RunFunction(*unit, "Store").GetStr(), "");
    EXPECT_EQ(RunFunction(*unit, "Second").GetStr(), "hello");
    EXPECT_EQ(stack.GetStringCount(), 1u);
    EXPECT_EQ(stack.GetArrayCount(), 1u);
    // Cutting the stack to zero drops the global itself, and with it the array and its text.
    stack.Truncate(0);
    EXPECT_EQ(stack.GetStringCount(), 0u);
    EXPECT_EQ(stack.GetArrayCount(), 0u);
}

TEST_F(CWSItemsTest, ArrayIndicesAreChecked)
{
    // Indices are pushed in the order of the dimensions, and each access gets its own pair.
    // Element [2][3] becomes 7, then 7 * 6 = 42.
    const auto unit = Assemble("global int Grid[1 TO 10][0 TO 3]\n"
                               "function int Corner()\n"
                               "    PUSH 2\n"
                               "    PUSH 3\n"
                               "    MOV Grid, 7\n"
                               "    PUSH 2\n"
                               "    PUSH 3\n"
                               "    UPDATE Grid * 6\n"
                               "    PUSH 2\n"
                               "    PUSH 3\n"
                               "    MOV R0, Grid\n"
                               "    RET\n"
                               "end\n"
                               "function int Outside()\n"
                               "    PUSH 0\n"
                               "    PUSH 0\n"
                               "    MOV R0, Grid\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    EXPECT_EQ(RunFunction(*unit, "Corner").GetInt(), 42);
    // The second 0 is valid for [0 TO 3], but the first lies below 1, the lower bound of the first
    // dimension.
    EXPECT_WSERROR(RunFunction(*unit, "Outside"), WSERR_ARRAY_INDEX, "array: index=0 out of bounds[1,10]");
    // The array of 40 ints takes one 4-byte word on the stack, and the indices pushed by the
    // failed call are gone.
    EXPECT_EQ(unit->GetStack().GetTop(), 4);
}

TEST_F(CWSItemsTest, LocalsAreAddressedFromTheirFrame)
{
    // Both functions name a local n. Outer's n has to stay 5 while Inner sets its own to 2, so the
    // second call gives 5 * 10 = 50; a shared n would give 20.
    const auto unit = Assemble("function int Inner(int depth)\n"
                               "    local int n\n"
                               "    MOV n, depth\n"
                               "    BINOP R0 = n * 10\n"
                               "    RET\n"
                               "end\n"
                               "function int Outer()\n"
                               "    local int n\n"
                               "    MOV n, 5\n"
                               "    PUSH 2\n"
                               "    MOV SINK, CALL Inner\n"
                               "    PUSH n\n"
                               "    MOV R0, CALL Inner\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    EXPECT_EQ(RunFunction(*unit, "Outer").GetInt(), 50);
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
}

TEST_F(CWSItemsTest, ExternalsReceiveTheirNameWhenTheEntryAsks)
{
    CWSLinkTable table;
    // The last argument decides whether the callbacks get the variable's name or null.
    table.AddVariable("Named", GetExternal, SetExternal, true);
    table.AddVariable("Plain", GetExternal, SetExternal, false);
    const auto unit = Assemble("external int Named\n"
                               "external int Plain\n"
                               "function int Touch()\n"
                               "    MOV Named, 3\n"
                               "    BINOP R0 = Named + 1\n"
                               "    RET\n"
                               "end\n"
                               "function int Other()\n"
                               "    MOV R0, Plain\n"
                               "    RET\n"
                               "end\n",
                               table);
    EXPECT_EQ(RunFunction(*unit, "Touch").GetInt(), 4);
    EXPECT_EQ(MODULE_ExternalName, "Named");
    RunFunction(*unit, "Other");
    // Touch left "Named" behind, so the mark proves that the getter ran again and got null.
    EXPECT_EQ(MODULE_ExternalName, "(null)");
}

TEST_F(CWSItemsTest, ListingsOfDataItems)
{
    CWSObjectBuilder builder;
    CWSClass& door = builder.AddClass("Door");
    const CWSArrayDims dims(std::vector<CWSArrayDim>{{1, 2, false}});
    builder.AddMember(door, "Grid", CWSType{VT_INT, nullptr}, &dims);
    std::string text;
    // Dump appends, so four listings gather in one text in the order of the calls.
    builder.AddConstObject("Door1", door).Dump(text);
    builder.AddGlobal("Names", CWSType{VT_STRING, nullptr}, &dims).Dump(text);
    builder.AddExternal("Speed", CWSType{VT_DOUBLE, nullptr}).Dump(text);
    door.Dump(text);
    EXPECT_EQ(text, "Const ObjDoor Door1\n"
                    "Var String Names[1 TO 2]\n"
                    "External Double Speed\n"
                    "Class Door\n"
                    "Member Int Grid[1 TO 2]\n");
}

TEST_F(CWSItemsTest, ReferencesArePathsFromTheUnit)
{
    CWSObjectBuilder builder;
    CWSClass& door = builder.AddClass("Door");
    builder.AddGlobal("Count", CWSType{VT_INT, nullptr});
    CWSMethod& open = builder.AddMethod(door, "Open", CWSType{}, {});
    CWSItem& local = builder.AddLocal(open, "n", CWSType{VT_INT, nullptr});

    // The path runs from the item outwards: the variable, its method, its class. The unit is where
    // Resolve starts and is not a step itself.
    const CWSItemRef path = CWSItemRef::Build(&local);
    ASSERT_EQ(path.m_Count, 3);
    EXPECT_EQ(path.m_Kinds[0], ITEM_VARIABLE);
    EXPECT_EQ(path.m_Kinds[1], ITEM_METHOD);
    EXPECT_EQ(path.m_Kinds[2], ITEM_CLASS);
    EXPECT_EQ(path.Resolve(builder.GetUnit()), &local);

    CWSWriter writer;
    CWSWriteItemRef(writer, nullptr);
    CWSWriteItemRef(writer, builder.GetUnit().GetGlobals().At(0));
    // A null item is the single byte 255. Count follows as a path of one step: the number 1, then
    // three bytes for that step.
    EXPECT_EQ(writer.Bytes(), (std::vector<uint8_t>{255, 1, '7', 0, 0}));
    EXPECT_EQ(CWSItemRef::Build(&builder.GetUnit()).Resolve(builder.GetUnit()), &builder.GetUnit());
}

TEST_F(CWSItemsTest, ListsFindByNameAndRenumberCopies)
{
    CWSObjectBuilder builder;
    builder.AddGlobal("first", CWSType{VT_INT, nullptr});
    builder.AddGlobal("Second", CWSType{VT_INT, nullptr});
    builder.AddGlobal("SECOND", CWSType{VT_INT, nullptr});
    const CWSItemList& globals = builder.GetUnit().GetGlobals();
    // Names compare without case and the first match wins, so "SECOND" at index 2 is not returned.
    EXPECT_EQ(globals.Find("second"), globals.At(1));
    EXPECT_EQ(globals.Find("third"), nullptr);
    CWSItemList part;
    // The clone gets index 7, out of step with its position 0. Copying the list numbers the items
    // by position again but keeps their owner.
    part.Append(globals.At(2)->Clone(), &builder.GetUnit())->Place(&builder.GetUnit(), 7);
    const CWSItemList copy(part);
    EXPECT_EQ(copy.At(0)->GetIndex(), 0);
    EXPECT_EQ(copy.At(0)->GetOwner(), &builder.GetUnit());
}
