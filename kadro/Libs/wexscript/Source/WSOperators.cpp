/*
 * Applies script operators to values and keeps no state between calls. A binary operator picks its
 * int, double or text branch from the type of the left value alone, and the code then selects the
 * operation within that branch. A unary operator is chosen by its code, which also decides whether
 * the int field, the double field or the text is read. A combination without an operation ends in
 * RaiseUndefined, which does not return and takes the operator's name from the tables that also
 * serve listings.
 */
#include "WSOperators.h"

#include "WSArithmetic.h"

#include "WSErrors.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace
{
// Indexed by the operator code, so the order has to follow CWSBinaryOperatorCode. The null entry
// holds place 13, which has no operator, and so keeps "MOD" at 14.
const char* const MODULE_BinaryNames[] = {"<No op>", "+",  "*",  "-",   "/",     ">=",  "<=",  ">", "<",
                                          "==",      "<>", "OR", "AND", nullptr, "MOD", "DIV", "^"};

// Indexed by CWSUnaryOperatorCode. The assertion below compares only the number of entries, so
// names in the wrong order would still compile.
const char* const MODULE_UnaryNames[] = {
    "NEG",   "NOT", "CAST I->D", "CAST I->S", "CAST D->S", "CAST D->I", "CAST S->I", "CAST S->D", "ROUND",
    "SIN",   "COS", "TAN",       "SINH",      "TANH",      "COSH",      "ASIN",      "ACOS",      "ATAN",
    "LOG10", "EXP", "LOG",       "STRLEN",    "STRLWR",    "STRUPR",    "ASCII",     "CHR"};
static_assert(std::size(MODULE_UnaryNames) == UNOP_COUNT);

// Being noreturn lets the lambdas and switch defaults that have to yield a CWSVnt end here without
// a return statement.
[[noreturn]] void RaiseUndefined(const char* a_Name, int a_Type)
{
    CWSRaiseDamaged("operator %s is not defined for %s", a_Name, CWSTypeName(a_Type));
}

CWSVnt Flag(bool a_Holds)
{
    return CWSVnt(int32_t(a_Holds ? 1 : 0));
}

// The visit hands the run-time code to the first lambda as an object whose call is a compile-time
// constant, which is what CWSIntOperation needs as its template argument. The second lambda is the
// way out for a code without an operator.
CWSVnt IntOperator(int a_Code, int32_t a_Left, int32_t a_Right)
{
    return CWSVisitBinaryOperator(
        a_Code, [&](auto a_Operator) { return CWSVnt(CWSIntOperation<a_Operator()>(a_Left, a_Right)); },
        [&]() -> CWSVnt { RaiseUndefined(CWSBinaryOperatorName(a_Code), VT_INT); });
}

CWSVnt DoubleOperator(int a_Code, double a_Left, double a_Right)
{
    // Serves two cases: a code the visit has no operator for, and an operator that exists but that
    // CWSIsDoubleOperator rules out.
    const auto undefined = [&]() -> CWSVnt { RaiseUndefined(CWSBinaryOperatorName(a_Code), VT_DOUBLE); };
    return CWSVisitBinaryOperator(
        a_Code,
        [&](auto a_Operator)
        {
            // This has to be decided at compile time: the discarded branch is not instantiated, so
            // CWSDoubleOperation need not exist for operators that doubles lack.
            if constexpr (CWSIsDoubleOperator<a_Operator()>)
                return CWSVnt(CWSDoubleOperation<a_Operator()>(a_Left, a_Right));
            else
                return undefined();
        },
        undefined);
}

// Texts compare byte by byte as unsigned bytes; a prefix is less than the longer text.
CWSVnt StringOperator(int a_Code, const CWSVnt& a_Left, const CWSVnt& a_Right)
{
    // Only the left type led here, and it may be something other than text, such as VT_OBJECT. The
    // error names the type of the side that is not text, the left one first.
    if (!a_Left.IsStr() || !a_Right.IsStr())
        RaiseUndefined(CWSBinaryOperatorName(a_Code), a_Left.IsStr() ? a_Right.GetType() : a_Left.GetType());
    const std::string& right = a_Right.GetStrRef();
    const std::string& left = a_Left.GetStrRef();
    // Only the sign matters, and it answers all six comparisons: "ab" against "b" is negative, so
    // "<", "<=" and "<>" give 1 and the others 0.
    const int order = left.compare(right);
    switch (a_Code)
    {
    case BINOP_ADD:
        // Checked on the sum of the lengths, before the joined text is built.
        CWSCheckTextLength(left.size() + right.size());
        return CWSVnt(left + right);
    case BINOP_GE:
        return Flag(order >= 0);
    case BINOP_LE:
        return Flag(order <= 0);
    case BINOP_GT:
        return Flag(order > 0);
    case BINOP_LT:
        return Flag(order < 0);
    case BINOP_EQ:
        return Flag(order == 0);
    case BINOP_NE:
        return Flag(order != 0);
    default:
        RaiseUndefined(CWSBinaryOperatorName(a_Code), VT_STRING);
    }
}

const std::string& TextOf(int a_Code, const CWSVnt& a_Value)
{
    if (!a_Value.IsStr())
        RaiseUndefined(CWSUnaryOperatorName(a_Code), a_Value.GetType());
    return a_Value.GetStrRef();
}

// Works on its own copy and shifts only the 26 letters from a_From on, whatever the locale: with
// 'A' and 'a', 'C' becomes 67 - 65 + 97 = 99, 'c'. Other bytes, accented letters among them, stay
// as they are.
std::string MapLetters(std::string a_Text, char a_From, char a_To)
{
    for (char& c : a_Text)
        if (c >= a_From && c <= a_From + 25)
            c = static_cast<char>(c - a_From + a_To);
    return a_Text;
}
} // namespace

void CWSRaiseIntegerDivision(int a_Code, int32_t a_Left, int32_t a_Right)
{
    CWSRaiseRuntimeError(
        WSERR_INTEGER_DIVISION,
        CWSFormat("Integer division error: %d %s %d", a_Left, CWSBinaryOperatorName(a_Code), a_Right), "",
        "");
}

void CWSRaiseTextLength(size_t a_Length)
{
    CWSRaiseRuntimeError(
        WSERR_TEXT_LENGTH,
        CWSFormat("Text of %zu bytes is longer than the %zu a script may make", a_Length, WS_MAX_TEXT_LENGTH),
        "", "");
}

bool CWSIsBinaryOperator(int a_Code)
{
    // 13 lies inside the range but has no operator. BINOP_NONE is refused too, although it has a
    // listing name.
    return a_Code >= BINOP_ADD && a_Code <= BINOP_POW && a_Code != 13;
}

bool CWSIsUnaryOperator(int a_Code)
{
    return a_Code >= UNOP_NEG && a_Code < UNOP_COUNT;
}

const char* CWSBinaryOperatorName(int a_Code)
{
    // The range is tested before the table is indexed. Unknown codes and the gap at 13 give "?",
    // so the result is never null and can go straight into a "%s".
    if (a_Code < 0 || a_Code > BINOP_POW || !MODULE_BinaryNames[a_Code])
        return "?";
    return MODULE_BinaryNames[a_Code];
}

const char* CWSUnaryOperatorName(int a_Code)
{
    return CWSIsUnaryOperator(a_Code) ? MODULE_UnaryNames[a_Code] : "?";
}

CWSVnt CWSBinaryOperator(int a_Code, const CWSVnt& a_Left, const CWSVnt& a_Right)
{
    // The right value is read through the accessor of the left value's type. Its own type is
    // compared only in StringOperator.
    switch (a_Left.GetType())
    {
    case VT_INT:
        return IntOperator(a_Code, a_Left.IntField(), a_Right.IntField());
    case VT_DOUBLE:
        return DoubleOperator(a_Code, a_Left.DblField(), a_Right.DblField());
    default:
        return StringOperator(a_Code, a_Left, a_Right);
    }
}

CWSVnt CWSUnaryOperator(int a_Code, const CWSVnt& a_Value)
{
    const int32_t i = a_Value.IntField();
    const double d = a_Value.DblField();
    switch (a_Code)
    {
    case UNOP_NEG:
        // Unsigned subtraction wraps, so negating the lowest int, -2147483648, gives the same
        // value back instead of overflowing a signed int.
        if (a_Value.IsInt())
            return CWSVnt(static_cast<int32_t>(0u - static_cast<uint32_t>(i)));
        return CWSVnt(-d);
    case UNOP_NOT:
        return Flag(i == 0);
    case UNOP_ITOD:
        return CWSVnt(double(i));
    case UNOP_ITOS:
        return CWSVnt(CWSFormat("%d", i));
    case UNOP_DTOS:
        // "%g" keeps six significant digits, so 1234567.0 becomes "1.23457e+06".
        return CWSVnt(CWSFormat("%g", d));
    case UNOP_DTOI:
        return CWSVnt(CWSTruncateToInt(d));
    case UNOP_STOI:
        // strtol reads as far as the digits go: "12abc" gives 12, and a text that does not start
        // with a number gives 0.
        return CWSVnt(static_cast<int32_t>(std::strtol(TextOf(a_Code, a_Value).c_str(), nullptr, 10)));
    case UNOP_STOD:
        return CWSVnt(std::strtod(TextOf(a_Code, a_Value).c_str(), nullptr));
    case UNOP_ROUND:
        return CWSVnt(CWSTruncateToInt(d + 0.5));
    case UNOP_SIN:
        return CWSVnt(std::sin(d));
    case UNOP_COS:
        return CWSVnt(std::cos(d));
    case UNOP_TAN:
        return CWSVnt(std::tan(d));
    case UNOP_SINH:
        return CWSVnt(std::sinh(d));
    case UNOP_TANH:
        return CWSVnt(std::tanh(d));
    case UNOP_COSH:
        return CWSVnt(std::cosh(d));
    case UNOP_ASIN:
        return CWSVnt(std::asin(d));
    case UNOP_ACOS:
        return CWSVnt(std::acos(d));
    case UNOP_ATAN:
        return CWSVnt(std::atan(d));
    case UNOP_LOG10:
        return CWSVnt(std::log10(d));
    case UNOP_EXP:
        return CWSVnt(std::exp(d));
    case UNOP_LOG:
        return CWSVnt(std::log(d));
    case UNOP_STRLEN:
        return CWSVnt(static_cast<int32_t>(TextOf(a_Code, a_Value).size()));
    case UNOP_STRLWR:
        return CWSVnt(MapLetters(TextOf(a_Code, a_Value), 'A', 'a'));
    case UNOP_STRUPR:
        return CWSVnt(MapLetters(TextOf(a_Code, a_Value), 'a', 'A'));
    case UNOP_ASCII:
    {
        const std::string& text = TextOf(a_Code, a_Value);
        // Going through unsigned char gives bytes from 128 up as 128 to 255 and not as negative
        // numbers. Empty text gives 0.
        return CWSVnt(int32_t(text.empty() ? 0 : static_cast<unsigned char>(text[0])));
    }
    case UNOP_CHR:
    {
        // Only the low byte counts: 321 & 0xff is 65, "A". A zero byte becomes the empty text, the
        // counterpart of UNOP_ASCII giving 0 for it.
        const char c = static_cast<char>(i & 0xff);
        return CWSVnt(c ? std::string(1, c) : std::string());
    }
    default:
        RaiseUndefined(CWSUnaryOperatorName(a_Code), a_Value.GetType());
    }
}
