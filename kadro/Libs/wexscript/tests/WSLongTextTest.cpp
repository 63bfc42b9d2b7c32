/*
 * Tests the limit on the length of a text that a script may make. Each growth listing doubles "ab"
 * until the next doubling would pass the limit; the call must then end with an error, free its
 * texts and leave memory use low. A second test stops exactly at the limit and must succeed.
 */
#include "WSTestSupport.h"

#include <fstream>

namespace
{
// The resident memory of this process, in bytes.
int64_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    // The line gives kibibytes after its label of six characters; stoll skips the blanks before
    // the number and stops at the unit behind it. Without such a line the result is 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return 0;
}

// Texts that double until they would pass the limit, each in a way the VM runs
// differently.
struct SGrowthCase
{
    const char* m_What;
    const char* m_Listing;
};

// After 19 doublings the text has 2 * 2^19 = 1048576 bytes, which is still allowed; the 20th would
// make 2097152 and fails. The loops would go on to 40, so the limit and not the counter ends them.
// Each listing has to define Grow.
const SGrowthCase MODULE_GrowthCases[] = {
    {"a local doubled forty times",
     "function void Grow()\n"
     "    local string s\n"
     "    local int i\n"
     "    MOV s, \"ab\"\n"
     "again:\n"
     "    BINOP s = s + s\n"
     "    UPDATE i + 1\n"
     "    JPNZ again, i < 40\n"
     "    RET\n"
     "end\n"},
    {"a local that grows by itself in place",
     "function void Grow()\n"
     "    local string s\n"
     "    local int i\n"
     "    MOV s, \"ab\"\n"
     "again:\n"
     "    UPDATE s + s\n"
     "    UPDATE i + 1\n"
     "    JPNZ again, i < 40\n"
     "    RET\n"
     "end\n"},
    {"the register doubled",
     "function string Grow()\n"
     "    local int i\n"
     "    MOV R0, \"ab\"\n"
     "again:\n"
     "    BINOP R0 = R0 + R0\n"
     "    UPDATE i + 1\n"
     "    JPNZ again, i < 40\n"
     "    RET\n"
     "end\n"},
    {"a recursion that doubles its argument",
     "function void Double(string s)\n"
     "    local string t\n"
     "    BINOP t = s + s\n"
     "    PUSH t\n"
     "    MOV SINK, CALL Double\n"
     "    RET\n"
     "end\n"
     "function void Grow()\n"
     "    PUSH \"ab\"\n"
     "    MOV SINK, CALL Double\n"
     "    RET\n"
     "end\n"},
};

class CWSLongTextTest : public CWSTest
{
};
} // namespace

TEST_F(CWSLongTextTest, ATextThatWouldPassTheLimitEndsTheCallWithItsError)
{
    const int64_t before = ResidentBytes();
    for (const SGrowthCase& growth : MODULE_GrowthCases)
    {
        SCOPED_TRACE(growth.m_What);
        const auto unit = Assemble(growth.m_Listing, CWSLinkTable());
        EXPECT_WSERROR(unit->Execute("Grow"), WSERR_TEXT_LENGTH,
                       "Text of 2097152 bytes is longer than the 1048576 a script may make");
        EXPECT_EQ(unit->GetStack().GetTop(), 0);
        EXPECT_EQ(unit->GetStack().GetStringCount(), 0u) << "the texts were freed";
    }
    // Forty doublings without a limit would need 2^41 bytes. The cases run in one process, so this
    // bound covers what they leave behind together.
    EXPECT_LT(ResidentBytes() - before, 100 * 1024 * 1024);
    EXPECT_NE(Log().find("RuntimeError Text of 2097152 bytes is longer than the 1048576 a script may make"),
              std::string::npos);
}

TEST_F(CWSLongTextTest, ATextOfTheLimitItselfIsMade)
{
    // "ab" doubled 19 times is 1 MB exactly.
    const auto unit = Assemble("function int Grow()\n"
                               "    local string s\n"
                               "    local int i\n"
                               "    MOV s, \"ab\"\n"
                               "again:\n"
                               "    BINOP s = s + s\n"
                               "    UPDATE i + 1\n"
                               "    JPNZ again, i < 19\n"
                               "    UNOP R0 = STRLEN s\n"
                               "    RET\n"
                               "end\n",
                               CWSLinkTable());
    CWSVnt length;
    unit->FindFunction("Grow")->Execute(length, unit->GetStack());
    // The loop tests i after adding 1, so it makes 19 passes, and a text as long as the limit is
    // allowed.
    EXPECT_EQ(length.GetInt(), static_cast<int32_t>(WS_MAX_TEXT_LENGTH));
}
