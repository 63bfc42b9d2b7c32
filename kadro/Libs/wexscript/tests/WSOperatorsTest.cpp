/*
 * Calls the operators of the VM directly, without assembling a script, and compares the type and
 * value of each result. Tables hold the ordinary and the borderline cases, and one helper compares
 * values according to the expected type. The remaining tests cover integer divisions with no
 * defined result, operand types an operator does not take, and the printed names.
 */
#include "WSOperators.h"
#include "WSOperand.h"
#include "WSTestSupport.h"

#include <climits>
#include <cmath>

namespace
{
CWSVnt I(int32_t a_Value)
{
    return CWSVnt(a_Value);
}
CWSVnt D(double a_Value)
{
    return CWSVnt(a_Value);
}
CWSVnt S(const char* a_Text)
{
    return CWSVnt(a_Text);
}

void ExpectSame(const CWSVnt& a_Actual, const CWSVnt& a_Expected, const std::string& a_Case)
{
    // A wrong type ends this helper before a field of another type is read; the caller goes on
    // with its next case.
    ASSERT_EQ(a_Actual.GetType(), a_Expected.GetType()) << a_Case;
    switch (a_Expected.GetType())
    {
    case VT_DOUBLE:
        EXPECT_DOUBLE_EQ(a_Actual.GetDbl(), a_Expected.GetDbl()) << a_Case;
        break;
    case VT_STRING:
        EXPECT_EQ(a_Actual.GetStr(), a_Expected.GetStr()) << a_Case;
        break;
    default:
        EXPECT_EQ(a_Actual.IntField(), a_Expected.IntField()) << a_Case;
        break;
    }
}

struct CBinaryCase
{
    CWSVnt m_Left;
    int m_Operator;
    CWSVnt m_Right;
    CWSVnt m_Result;
};

struct CUnaryCase
{
    int m_Operator;
    CWSVnt m_Value;
    CWSVnt m_Result;
};
} // namespace

using CWSOperatorsTest = CWSTest;

TEST_F(CWSOperatorsTest, BinaryOperators)
{
    const double nan = std::nan("");
    // Integer division cuts towards zero, so -7 / 2 is -3 and the remainder -1. Integers wrap:
    // 65536 * 65536 is 2^32, which leaves 0. A quotient too large for an int, such as 1e300, gives
    // INT_MIN. Comparisons with NaN differ from C++: less-than and equal are true, their opposites
    // false. Characters compare as unsigned bytes, so 0xe9 is 233 and comes after "a".
    const CBinaryCase cases[] = {
        {I(7), BINOP_DIV, I(2), I(3)},
        {I(-7), BINOP_DIV, I(2), I(-3)},
        {I(-7), BINOP_MOD, I(2), I(-1)},
        {I(-7), BINOP_IDIV, I(2), I(-3)},
        {I(INT_MAX), BINOP_ADD, I(1), I(INT_MIN)},
        {I(65536), BINOP_MUL, I(65536), I(0)},
        {I(2), BINOP_POW, I(10), I(1024)},
        {I(2), BINOP_POW, I(-1), I(0)},
        {I(-1), BINOP_LT, I(0), I(1)},
        {I(0), BINOP_OR, I(3), I(1)},
        {I(2), BINOP_AND, I(0), I(0)},
        {D(7.5), BINOP_MOD, D(2.0), D(1.5)},
        {D(-7.5), BINOP_MOD, D(2.0), D(-1.5)},
        {D(7.9), BINOP_IDIV, D(2.0), I(3)},
        {D(1e300), BINOP_IDIV, D(1.0), I(INT_MIN)},
        {D(2.0), BINOP_POW, D(-1.0), D(0.5)},
        {D(1.0), BINOP_DIV, D(4.0), D(0.25)},
        {D(nan), BINOP_LT, D(1.0), I(1)},
        {D(nan), BINOP_EQ, D(1.0), I(1)},
        {D(nan), BINOP_GE, D(1.0), I(0)},
        {D(nan), BINOP_NE, D(1.0), I(0)},
        {S("ab"), BINOP_ADD, S("cd"), S("abcd")},
        {S("ab"), BINOP_LT, S("abc"), I(1)},
        {S("b"), BINOP_GT, S("abc"), I(1)},
        {S(""), BINOP_EQ, S(""), I(1)},
        {S("\xe9"), BINOP_GT, S("a"), I(1)},
    };
    for (const CBinaryCase& test : cases)
        ExpectSame(CWSBinaryOperator(test.m_Operator, test.m_Left, test.m_Right), test.m_Result,
                   CWSValueText(test.m_Left) + " " + CWSBinaryOperatorName(test.m_Operator));
}

TEST_F(CWSOperatorsTest, UnaryOperatorsAndCasts)
{
    // Rounding behaves like adding 0.5 and cutting towards zero: 2.5 becomes 3, while -1.6 becomes
    // -1.1 and then -1. CHR keeps the low byte, so 321 - 256 = 65 is "A", and 0 gives an empty
    // text. Negating INT_MIN gives INT_MIN again, and a double outside the int range also converts
    // to it. STOI and STOD read the leading number and ignore the rest.
    const CUnaryCase cases[] = {
        {UNOP_ROUND, D(2.5), I(3)},
        {UNOP_ROUND, D(2.4), I(2)},
        {UNOP_ROUND, D(-1.5), I(-1)},
        {UNOP_ROUND, D(-1.6), I(-1)},
        {UNOP_ROUND, D(-0.4), I(0)},
        {UNOP_CHR, I(65), S("A")},
        {UNOP_CHR, I(321), S("A")},
        {UNOP_CHR, I(0), S("")},
        {UNOP_ASCII, S(""), I(0)},
        {UNOP_ASCII, S("\xff"), I(255)},
        {UNOP_STRLWR, S("AbC1"), S("abc1")},
        {UNOP_STRUPR, S("aBc1"), S("ABC1")},
        {UNOP_STRLEN, S("abc"), I(3)},
        {UNOP_NOT, I(5), I(0)},
        {UNOP_NOT, I(0), I(1)},
        {UNOP_NEG, I(4), I(-4)},
        {UNOP_NEG, I(INT_MIN), I(INT_MIN)},
        {UNOP_NEG, D(1.5), D(-1.5)},
        {UNOP_ITOD, I(3), D(3.0)},
        {UNOP_ITOS, I(-5), S("-5")},
        {UNOP_DTOS, D(0.1), S("0.1")},
        {UNOP_DTOI, D(-2.9), I(-2)},
        {UNOP_DTOI, D(1e12), I(INT_MIN)},
        {UNOP_STOI, S("12abc"), I(12)},
        {UNOP_STOI, S("abc"), I(0)},
        {UNOP_STOD, S("2.5x"), D(2.5)},
        {UNOP_EXP, D(0.0), D(1.0)},
    };
    for (const CUnaryCase& test : cases)
        ExpectSame(CWSUnaryOperator(test.m_Operator, test.m_Value), test.m_Result,
                   CWSUnaryOperatorName(test.m_Operator));
}

TEST_F(CWSOperatorsTest, UndefinedIntegerDivisionsRaiseARuntimeError)
{
    // A zero divisor and INT_MIN by -1 are undefined for C++ integers; the latter quotient would
    // be 2147483648, one more than an int holds. They must raise an error before the machine
    // divides.
    EXPECT_WSERROR(CWSBinaryOperator(BINOP_DIV, I(7), I(0)), WSERR_INTEGER_DIVISION,
                   "Integer division error: 7 / 0");
    EXPECT_WSERROR(CWSBinaryOperator(BINOP_IDIV, I(7), I(0)), WSERR_INTEGER_DIVISION,
                   "Integer division error: 7 DIV 0");
    EXPECT_WSERROR(CWSBinaryOperator(BINOP_MOD, I(7), I(0)), WSERR_INTEGER_DIVISION,
                   "Integer division error: 7 MOD 0");
    EXPECT_WSERROR(CWSBinaryOperator(BINOP_DIV, I(INT_MIN), I(-1)), WSERR_INTEGER_DIVISION,
                   "Integer division error: -2147483648 / -1");
    EXPECT_WSERROR(CWSBinaryOperator(BINOP_MOD, I(INT_MIN), I(-1)), WSERR_INTEGER_DIVISION,
                   "Integer division error: -2147483648 MOD -1");
    // For doubles a zero divisor is no error; the result is infinite.
    EXPECT_TRUE(std::isinf(CWSBinaryOperator(BINOP_DIV, D(1.0), D(0.0)).GetDbl()));
}

TEST_F(CWSOperatorsTest, OperationsNoCompilerEmitsAreRefused)
{
    EXPECT_WSERROR(CWSBinaryOperator(BINOP_MUL, S("a"), S("b")), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: operator * is not defined for String");
    // With mixed operands the message names the type of the right one.
    EXPECT_WSERROR(CWSBinaryOperator(BINOP_ADD, S("a"), I(1)), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: operator + is not defined for Int");
    EXPECT_WSERROR(CWSUnaryOperator(UNOP_STRLEN, I(1)), WSERR_DAMAGED_OBJECTFILE,
                   "Damaged objectfile: operator STRLEN is not defined for Int");
}

TEST_F(CWSOperatorsTest, Names)
{
    EXPECT_STREQ(CWSBinaryOperatorName(BINOP_NE), "<>");
    EXPECT_STREQ(CWSBinaryOperatorName(BINOP_IDIV), "DIV");
    // The printed name differs from the word the listings use, which is ITOD.
    EXPECT_STREQ(CWSUnaryOperatorName(UNOP_ITOD), "CAST I->D");
    EXPECT_STREQ(CWSUnaryOperatorName(UNOP_CHR), "CHR");
    // If an operator is ever added as binary 13 or unary 26, these expectations have to change.
    EXPECT_FALSE(CWSIsBinaryOperator(13));
    EXPECT_FALSE(CWSIsUnaryOperator(26));
}
