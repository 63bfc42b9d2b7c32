/*
 * Checks that a damaged object file is refused while it is loaded, with WSERR_DAMAGED_OBJECTFILE,
 * before its code runs. One group of tests cuts or patches the bytes of an assembled listing. The
 * other builds units with CWSObjectBuilder that are well formed as bytes but hold wrong jump
 * targets, offsets or references. In both groups an undamaged file is loaded as well, so that a
 * refusal can be put down to the damage.
 */
#include "WSTestSupport.h"

#include <algorithm>
#include <functional>

namespace
{
CWSVnt Nothing(const CWSArgs&)
{
    return CWSVnt();
}

// Small, but it has a class, an override, an object, a global and a program function, so cutting
// or patching the file reaches many kinds of record. The patches below depend on the names Door
// and Count and on Count being the only global.
const char* const MODULE_Listing = "class Door\n"
                                   "    method int OnOpen(string who)\n"
                                   "        local string s[0 TO 4]\n"
                                   "        MOV Count, 1\n"
                                   "        RET\n"
                                   "        override Door1\n"
                                   "            RET\n"
                                   "        end\n"
                                   "    end\n"
                                   "end\n"
                                   "object Door Door1\n"
                                   "global int Count\n"
                                   "program void Print(string text)\n"
                                   "function void Main()\n"
                                   "    PUSH \"text\"\n"
                                   "    MOV SINK, CALL Print\n"
                                   "    RET\n"
                                   "end\n";

class CWSDamagedFileTest : public CWSTest
{
protected:
    void SetUp() override
    {
        CWSTest::SetUp();
        m_Table.AddObject("Door1", 1);
        m_Table.AddFunction("Print", Nothing);
        m_Bytes = CWSAssembleBytes(MODULE_Listing);
    }

    // Loading must fail with runtime error 3013.
    void ExpectRefused(const std::vector<uint8_t>& a_Bytes, const std::string& a_Case)
    {
        try
        {
            Load(a_Bytes, m_Table);
            ADD_FAILURE() << a_Case << ": loaded";
        }
        catch (const CWSRuntimeError& error)
        {
            // Being refused is not enough. Another code, such as a link error, would mean that the
            // damage itself went unnoticed.
            EXPECT_EQ(error.m_Code, WSERR_DAMAGED_OBJECTFILE) << a_Case << ": " << error.m_Text;
        }
    }

    // The file with the first occurrence of a_Pattern replaced.
    std::vector<uint8_t> Patched(const std::vector<uint8_t>& a_Pattern,
                                 const std::vector<uint8_t>& a_Replacement)
    {
        std::vector<uint8_t> bytes = m_Bytes;
        const auto found = std::search(bytes.begin(), bytes.end(), a_Pattern.begin(), a_Pattern.end());
        if (found == bytes.end())
            ADD_FAILURE() << "pattern not in the file";
        else
            std::copy(a_Replacement.begin(), a_Replacement.end(), found);
        return bytes;
    }

    CWSLinkTable m_Table;
    std::vector<uint8_t> m_Bytes;
};
} // namespace

TEST_F(CWSDamagedFileTest, TheIntactFileLoads)
{
    EXPECT_NE(Load(m_Bytes, m_Table), nullptr);
}

TEST_F(CWSDamagedFileTest, EveryTruncationIsRefused)
{
    // Starts with an empty file and stops one byte short of the whole, since the full size is the
    // intact file.
    for (size_t size = 0; size < m_Bytes.size(); ++size)
        ExpectRefused(std::vector<uint8_t>(m_Bytes.begin(), m_Bytes.begin() + static_cast<long>(size)),
                      "truncated to " + std::to_string(size));
}

TEST_F(CWSDamagedFileTest, DamagedPartsAreRefused)
{
    // The class list's first item is "B" with the name "Door".
    const std::vector<uint8_t> classHead = {'B', 4, 0, 'D', 'o', 'o', 'r'};
    ExpectRefused(Patched(classHead, {'7'}), "a variable in the class list");
    ExpectRefused(Patched(classHead, {'4'}), "a constant");
    // The length is stored low byte first, so ff 7f means 32767.
    ExpectRefused(Patched(classHead, {'B', 0xff, 0x7f}), "a text longer than 1023");
    // "MOV Count, 1" refers to the global Count: one level, kind '7', index 0.
    const std::vector<uint8_t> countRef = {2, 1, '7', 0, 0};
    // Count is the only global and has index 0, so index 5 names nothing.
    ExpectRefused(Patched(countRef, {2, 1, '7', 5, 0}), "a reference past its list");
    ExpectRefused(Patched(countRef, {2, 6}), "a reference of six levels");
    // With no levels to descend, the reference stays at the unit itself, which has no value to
    // read or store.
    ExpectRefused(Patched(countRef, {2, 0}), "the unit as a data item");
    ExpectRefused(Patched(countRef, {2, 1, 'B', 0, 0}), "a class as a data item");
    ExpectRefused(Patched(countRef, {9}), "an operand kind");
    // The listing's jumps are all returns. This gives the first one the target 7, and the longest
    // code in the listing has three instructions.
    ExpectRefused(Patched({0, 0xfe, 0xff, 0xff, 0xff}, {0, 7, 0, 0, 0}), "a jump past the code");
}

TEST_F(CWSDamagedFileTest, JumpsOutsideTheirCodeAreRefused)
{
    CWSObjectBuilder builder;
    CWSFunction& main = builder.AddFunction("Main", CWSType{}, {});
    main.GetCode().Append(std::make_unique<CWSJump>(PC_RETURN));
    // The code has instructions 0 and 1, so 2 is the first target outside it. The return before it
    // means this jump would never run, so the fault has to be found at load.
    main.GetCode().Append(std::make_unique<CWSJump>(2));
    ExpectRefused(builder.Bytes(), "a jump to 2 of 2");
}

TEST_F(CWSDamagedFileTest, OperandsOutsideTheFrameLayoutAreRefused)
{
    // Starts from a valid function with an int argument and a double local, applies one damage and
    // ends the code with a return. A case thus differs from a good file in its damage alone.
    const auto build = [](const std::function<void(CWSObjectBuilder&, CWSFunction&)>& a_Damage)
    {
        CWSObjectBuilder builder;
        CWSFunction& main =
            builder.AddFunction("Main", CWSType{VT_INT, nullptr}, {{CWSType{VT_INT, nullptr}, "a"}});
        builder.AddLocal(main, "x", CWSType{VT_DOUBLE, nullptr});
        a_Damage(builder, main);
        main.GetCode().Append(std::make_unique<CWSJump>(PC_RETURN));
        return builder.Bytes();
    };
    const auto moveInto = [](CWSFunction& a_Function, CWSItem& a_Item)
    {
        a_Function.GetCode().Append(std::make_unique<CWSMove>(
            std::make_unique<CWSItemOperand>(&a_Item), std::make_unique<CWSConstOperand>(CWSVnt(1.0))));
    };
    // Shows that the frame is accepted when nothing is damaged.
    EXPECT_NE(Load(build([](CWSObjectBuilder&, CWSFunction&) {}), m_Table), nullptr);
    ExpectRefused(build(
                      [](CWSObjectBuilder&, CWSFunction& a_Main) {
                          // Offset 4 lies inside the double x, so storing one local would change
                          // part of the other.
                          a_Main.GetLocals().Append(
                              std::make_unique<CWSVariable>("y", CWSType{VT_INT, nullptr}, 4), &a_Main);
                      }),
                  "a local over another");
    ExpectRefused(build(
                      [](CWSObjectBuilder&, CWSFunction& a_Main) {
                          a_Main.GetArguments().Append(
                              std::make_unique<CWSArgument>("b", CWSType{VT_INT, nullptr}, 0), &a_Main);
                      }),
                  "an argument at the frame base");
    ExpectRefused(build(
                      [](CWSObjectBuilder& a_Builder, CWSFunction&)
                      {
                          // No other global has been added, so nothing accounts for the 8 bytes in
                          // front of this one.
                          a_Builder.GetUnit().GetGlobals().Append(
                              std::make_unique<CWSVariable>("g", CWSType{VT_INT, nullptr}, 8),
                              &a_Builder.GetUnit());
                      }),
                  "a global past the globals");
    ExpectRefused(build(
                      [&](CWSObjectBuilder& a_Builder, CWSFunction& a_Main)
                      {
                          // Other has no locals, yet its move stores into x, which has a place
                          // only in the frame of Main.
                          CWSFunction& other = a_Builder.AddFunction("Other", CWSType{}, {});
                          other.GetCode().Append(std::make_unique<CWSJump>(PC_RETURN));
                          moveInto(other, *a_Main.GetLocals().At(0));
                      }),
                  "a local of another function");
}
