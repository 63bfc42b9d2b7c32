/*
 * Checks instructions and operands one by one: their listings, which operands each kind reads or
 * stores, and the bytes a constant is written as. Further tests run short assembled functions to
 * fix the order in which stack operands are popped and what a function returns. The last test
 * loads a unit that uses many language forms and writes it again, expecting the same bytes. The
 * helpers at the top turn instructions and operands into plain text, bytes or values, so that a
 * case is a single comparison.
 */
#include "WSItemRef.h"
#include "WSOperators.h"
#include "WSTestSupport.h"

namespace
{
// The bar shows where the mnemonic ends, since a jump target belongs to the mnemonic and not to
// the operands: "JP 4|" has empty operands.
std::string Listing(const CWSInstruction& a_Instruction)
{
    std::string mnemonic;
    std::string operands;
    a_Instruction.Dump(mnemonic, operands);
    return mnemonic + "|" + operands;
}

std::unique_ptr<CWSOperand> Const(CWSVnt a_Value)
{
    return std::make_unique<CWSConstOperand>(std::move(a_Value));
}

std::vector<uint8_t> Encode(const CWSOperand& a_Operand)
{
    CWSWriter writer;
    a_Operand.Write(writer);
    return writer.Bytes();
}

// Only constants are decoded here, so an empty stack with a frame at 0 is enough to ask the
// operand for its value.
CWSVnt Decode(const std::vector<uint8_t>& a_Bytes)
{
    CWSReader reader(a_Bytes);
    CWSLoadContext context(reader);
    const std::unique_ptr<CWSOperand> operand = CWSReadOperand(context);
    CWSStack stack;
    CWSFrame frame(stack, 0);
    CWSVnt value;
    operand->GetValue(value, frame);
    return value;
}
} // namespace

using CWSCodeTest = CWSTest;

TEST_F(CWSCodeTest, InstructionListings)
{
    // PC_RETURN is a special jump target that is listed as RET, in conditional jumps too.
    EXPECT_EQ(Listing(CWSJump(PC_RETURN)), "RET|");
    EXPECT_EQ(Listing(CWSJump(4)), "JP 4|");
    // The bool is the outcome on which the jump is taken: true lists as NZ, false as Z.
    EXPECT_EQ(Listing(CWSJumpIf(PC_RETURN, true, std::make_unique<CWSRegisterOperand>())), "RET NZ|[R0]");
    EXPECT_EQ(Listing(CWSJumpIf(3, false, std::make_unique<CWSStackOperand>(VT_INT))), "JPZ 3|(STACK, Int)");
    EXPECT_EQ(Listing(CWSJumpCompare(2, true, Const(CWSVnt(int32_t(1))), BINOP_LE, Const(CWSVnt(2.5)))),
              "JPNZ 2|1<= 2.500000");
    // A move into a stack operand of type VT_VOID is listed as PUSH. Quotes, backslashes and
    // control characters in the text are escaped.
    EXPECT_EQ(Listing(CWSMove(std::make_unique<CWSStackOperand>(VT_VOID), Const(CWSVnt("a\"b\\\n\t\r")))),
              "PUSH|\"a\\\"b\\\\\\n\\t\\r\"");
    // Object handles are listed as eight hex digits, so 42 becomes 0000002A.
    EXPECT_EQ(Listing(CWSMove(std::make_unique<CWSSinkOperand>(), Const(CWSVnt::Object(42)))),
              "MOV|(SINK), OBJ 0000002A");
    EXPECT_EQ(Listing(CWSBinOp(std::make_unique<CWSRegisterOperand>(), Const(CWSVnt(int32_t(1))), BINOP_MOD,
                               Const(CWSVnt(int32_t(2))))),
              "BINOP |[R0]=1MOD 2");
    EXPECT_EQ(Listing(CWSUnOp(std::make_unique<CWSRegisterOperand>(), UNOP_ITOS, Const(CWSVnt()))),
              "UNOP |[R0]=CAST I->S <void>");
    EXPECT_EQ(
        Listing(CWSUpdate(std::make_unique<CWSRegisterOperand>(), BINOP_ADD, Const(CWSVnt(int32_t(1))))),
        "UPDATE|[R0]+= 1");
}

TEST_F(CWSCodeTest, OperandAccessorsFollowTheKind)
{
    CWSRegisterOperand destination;
    const auto operand = [] { return std::make_unique<CWSRegisterOperand>(); };
    // The array is indexed by instruction kind, so its entries must stand in the order of the
    // enumerators from INSTR_JP to INSTR_UPDATE. A new kind needs an entry here and a row in the
    // table below.
    const std::unique_ptr<CWSInstruction> instructions[] = {
        std::make_unique<CWSJump>(0),
        std::make_unique<CWSJumpIf>(0, true, operand()),
        std::make_unique<CWSJumpCompare>(0, true, operand(), BINOP_LT, operand()),
        std::make_unique<CWSMove>(operand(), operand()),
        std::make_unique<CWSBinOp>(operand(), operand(), BINOP_ADD, operand()),
        std::make_unique<CWSUnOp>(operand(), UNOP_NEG, operand()),
        std::make_unique<CWSUpdate>(operand(), BINOP_ADD, operand()),
    };
    // Reads 1, stores 2, reads 3, per kind in enumerator order.
    const bool expected[][3] = {{false, false, false}, {true, false, false}, {true, false, true},
                                {true, true, false},   {true, true, true},   {true, true, false},
                                {true, false, false}};
    for (int kind = INSTR_JP; kind <= INSTR_UPDATE; ++kind)
    {
        const CWSInstruction& instruction = *instructions[kind];
        // Ends the test at once if an entry is out of order, because the rows below would then be
        // compared with the wrong kind.
        ASSERT_EQ(instruction.GetKind(), kind);
        EXPECT_EQ(instruction.ReadsOperand1(), expected[kind][0]) << kind;
        // Having an operand 2 and storing it are different questions. UPDATE has one, as the check
        // on GetOperand2 shows, but does not report it as stored.
        EXPECT_EQ(instruction.StoresOperand2(), expected[kind][1]) << kind;
        EXPECT_EQ(instruction.ReadsOperand3(), expected[kind][2]) << kind;
        EXPECT_EQ(instruction.GetOperand1() != nullptr, kind != INSTR_JP) << kind;
        EXPECT_EQ(instruction.GetOperand2() != nullptr, kind >= INSTR_MOV) << kind;
        // A compare-jump has operands 1 and 3 but no operand 2, so the operand numbers in use need
        // not be consecutive.
        EXPECT_EQ(instruction.GetOperand3() != nullptr, kind == INSTR_JPCMP || kind == INSTR_BINOP) << kind;
    }
    instructions[INSTR_BINOP]->SetOperand3(Const(CWSVnt(int32_t(5))));
    EXPECT_EQ(instructions[INSTR_BINOP]->GetOperand3()->Dump(), "5");
    // Setting an operand that the kind does not have raises an error instead of being ignored.
    EXPECT_WSERROR(instructions[INSTR_JP]->SetOperand1(operand()), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: instruction kind 0 has no operand 1");
    EXPECT_EQ(destination.GetRegister(), 0);
    EXPECT_EQ(destination.GetItem(), nullptr);
    // -1 means that the operand is no register, whereas R0 answers 0.
    EXPECT_EQ(CWSSinkOperand().GetRegister(), -1);
}

// CWSPrintValue has a format of its own. Unlike the instruction listings it leaves quotes
// unescaped, drops trailing zeros of a double and puts objects in brackets.
TEST_F(CWSCodeTest, ConstantValueListings)
{
    EXPECT_EQ(CWSPrintValue(CWSVnt()), "<void>");
    EXPECT_EQ(CWSPrintValue(CWSVnt(0.5)), "0.5");
    EXPECT_EQ(CWSPrintValue(CWSVnt("a\"b")), "\"a\"b\"");
    EXPECT_EQ(CWSPrintValue(CWSVnt::Object(42)), "(Obj 0000002A)");
    EXPECT_EQ(CWSPrintValue(CWSVnt(int32_t(-3))), "-3");
}

TEST_F(CWSCodeTest, ConstantEncodings)
{
    // The first byte is the operand kind and the second the value type, followed by the value. A
    // nil object still takes its four bytes.
    EXPECT_EQ(Encode(CWSConstOperand(CWSVnt::Object(0))), (std::vector<uint8_t>{0, 4, 0, 0, 0, 0}));
    EXPECT_EQ(Encode(CWSConstOperand(CWSVnt(""))), (std::vector<uint8_t>{0, 3, 0, 0}));
    EXPECT_EQ(Decode({0, 4, 0, 0, 0, 0}).GetType(), VT_OBJECT);
    // The length, low byte first, is 3 and covers the zero byte, but the value that comes out ends
    // before it.
    EXPECT_EQ(Decode({0, 3, 3, 0, 'a', 0, 'b'}).GetStr(), "a");
    // The int is stored low byte first, so these bytes are 0xfffffffe, which is -2.
    EXPECT_EQ(Decode({0, 2, 0xfe, 0xff, 0xff, 0xff}).GetInt(), -2);
    // -0.125 has an exact binary form, so comparing the doubles for equality is sound.
    EXPECT_EQ(Decode(Encode(CWSConstOperand(CWSVnt(-0.125)))).GetDbl(), -0.125);
}

TEST_F(CWSCodeTest, TheRightOperandIsPoppedFirst)
{
    // The first pop gives 3 as the right operand and the second 10 as the left, so R0 becomes 7.
    // In the comparison 1 < 2 is true and RETNZ leaves with R0 untouched. Popped the other way
    // round, the subtraction would give -7, and 2 < 1 would fall through to the line that sets R0
    // to 0.
    const auto unit = Assemble("function int Subtract()\n"
                               "    PUSH 10\n"
                               "    PUSH 3\n"
                               "    BINOP R0 = STACK int - STACK int\n"
                               "    PUSH 1\n"
                               "    PUSH 2\n"
                               "    RETNZ STACK int < STACK int\n"
                               "    MOV R0, 0\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    CWSVnt result;
    unit->FindFunction("Subtract")->Execute(result, unit->GetStack());
    EXPECT_EQ(result.GetInt(), 7);
    EXPECT_EQ(unit->GetStack().GetTop(), 0);
}

TEST_F(CWSCodeTest, FunctionsReturnRegisterR0OrVoid)
{
    const auto unit = Assemble("function int Nothing()\n"
                               "    RET\n"
                               "end\n"
                               "function int Empty()\n"
                               "end\n",
                               CWSLinkTable());
    // Starts as 5 so that a call which left the result alone would be noticed. Nothing never sets
    // R0 and gives void, although it is declared int.
    CWSVnt result(int32_t(5));
    unit->FindFunction("Nothing")->Execute(result, unit->GetStack());
    EXPECT_EQ(result.GetType(), VT_VOID);
    // Code must end in a return or a jump. With no instructions at all, the first step is already
    // outside the code and raises an error.
    EXPECT_WSERROR(unit->FindFunction("Empty")->Execute(result, unit->GetStack()), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: code runs outside its 0 instructions");
}

namespace
{
int32_t MODULE_Zero = 0;
// This and the functions below are there to be linked. The test loads and writes the unit without
// running it, so what they return does not matter.
CWSVnt Getter(const char*)
{
    return CWSVnt(MODULE_Zero);
}
void Setter(const char*, CWSVnt&)
{
}
CWSVnt ArrayGetter(int32_t, const char*, const CWSIndices&)
{
    return CWSVnt(0.0);
}
void ArraySetter(int32_t, const char*, const CWSIndices&, CWSVnt&)
{
}
CWSVnt Function(const CWSArgs&)
{
    return CWSVnt();
}
CWSVnt Method(int32_t, const CWSArgs&)
{
    return CWSVnt("");
}
} // namespace

TEST_F(CWSCodeTest, WrittenFilesReadBackToTheSameBytes)
{
    // The fixed time keeps the clock out of the bytes. The listing mixes fixed and open array
    // bounds, an override, calls with and without the leading colons, and globals of several
    // kinds, so that each has to survive the round trip.
    const std::vector<uint8_t> bytes = CWSAssembleBytes("time 1000\n"
                                                        "class Door\n"
                                                        "    member int Open\n"
                                                        "    member double Heat[1 TO 2][]\n"
                                                        "    programmethod string Lock(int code)\n"
                                                        "    method int OnOpen(string who)\n"
                                                        "        local double d\n"
                                                        "        local string s[0 TO 4]\n"
                                                        "    again:\n"
                                                        "        JPNZ again, d >= 1.5e3\n"
                                                        "        PUSH self\n"
                                                        "        UPDATE Door.Open + 1\n"
                                                        "        PUSH \"x\"\n"
                                                        "        PUSH self\n"
                                                        "        MOV SINK, CALL Door.Lock\n"
                                                        "        MOV SINK, CALL ::Door.OnOpen.Door1\n"
                                                        "        UNOP R0 = STRLEN who\n"
                                                        "        RETZ R0\n"
                                                        "        JP again\n"
                                                        "        override Door1\n"
                                                        "            local int n\n"
                                                        "            MOV n, NIL\n"
                                                        "            RET\n"
                                                        "        end\n"
                                                        "    end\n"
                                                        "end\n"
                                                        "object Door Door1\n"
                                                        "global Door Current\n"
                                                        "external string Title\n"
                                                        "program void Print(string text, int n)\n"
                                                        "builtin int strfind(string text, string part)\n"
                                                        "function void @init()\n"
                                                        "    MOV Current, Door1\n"
                                                        "    RET\n"
                                                        "end\n");
    // What the listing expects from the program needs an entry here, members and the external
    // variable included. The builtin strfind gets none, and the unit still loads.
    CWSLinkTable table;
    table.AddMember(
        "Door", "Open", [](int32_t, const char*) { return CWSVnt(int32_t(1)); },
        [](int32_t, const char*, CWSVnt&) {}, false);
    table.AddMemberArray("Door", "Heat", ArrayGetter, ArraySetter, false);
    table.AddMethod("Door", "Lock", Method);
    table.AddObject("Door1", 3);
    table.AddVariable("Title", Getter, Setter, false);
    table.AddFunction("Print", Function);
    const auto unit = Load(bytes, table);
    CWSWriter writer;
    unit->Write(writer);
    // Comparing whole files catches a field that is lost, reordered or changed between reading and
    // writing.
    EXPECT_EQ(writer.Bytes(), bytes);
    EXPECT_EQ(unit->GetCompilationTime(), 1000);
}
