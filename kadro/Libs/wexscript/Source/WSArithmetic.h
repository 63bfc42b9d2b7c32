#pragma once
// The int and double arithmetic of the binary operators, one function per operator
// code: the general operator and the VM's typed handlers both compute through these.

#include "WSOperators.h"

#include <climits>
#include <cmath>
#include <type_traits>

// Runtime error 3012 for the operands of an integer "/", "DIV" or "MOD".
[[noreturn]] void CWSRaiseIntegerDivision(int a_Code, int32_t a_Left, int32_t a_Right);

// The processor's conversion: a value outside the int range (or NaN) gives the
// integer-indefinite value, the lowest int.
inline int32_t CWSTruncateToInt(double a_Value)
{
    if (!(a_Value > -2147483649.0 && a_Value < 2147483648.0))
        return INT_MIN;
    return static_cast<int32_t>(a_Value);
}

template <int Code> constexpr bool CWSIsDoubleOperator = Code != BINOP_OR&& Code != BINOP_AND;

// Ints wrap around in 32 bits; relations give 1 or 0.
template <int Code> inline int32_t CWSIntOperation(int32_t a_Left, int32_t a_Right)
{
    const uint32_t left = static_cast<uint32_t>(a_Left);
    const uint32_t right = static_cast<uint32_t>(a_Right);
    if constexpr (Code == BINOP_ADD)
        return static_cast<int32_t>(left + right);
    else if constexpr (Code == BINOP_MUL)
        return static_cast<int32_t>(left * right);
    else if constexpr (Code == BINOP_SUB)
        return static_cast<int32_t>(left - right);
    else if constexpr (Code == BINOP_DIV || Code == BINOP_IDIV || Code == BINOP_MOD)
    {
        if (a_Right == 0 || (a_Left == INT_MIN && a_Right == -1)) [[unlikely]]
            CWSRaiseIntegerDivision(Code, a_Left, a_Right);
        return Code == BINOP_MOD ? a_Left % a_Right : a_Left / a_Right;
    }
    else if constexpr (Code == BINOP_GE)
        return a_Left >= a_Right;
    else if constexpr (Code == BINOP_LE)
        return a_Left <= a_Right;
    else if constexpr (Code == BINOP_GT)
        return a_Left > a_Right;
    else if constexpr (Code == BINOP_LT)
        return a_Left < a_Right;
    else if constexpr (Code == BINOP_EQ)
        return a_Left == a_Right;
    else if constexpr (Code == BINOP_NE)
        return a_Left != a_Right;
    else if constexpr (Code == BINOP_OR)
        return a_Left != 0 || a_Right != 0;
    else if constexpr (Code == BINOP_AND)
        return a_Left != 0 && a_Right != 0;
    else
    {
        static_assert(Code == BINOP_POW);
        return CWSTruncateToInt(std::pow(double(a_Left), double(a_Right)));
    }
}

// A double for the arithmetic, an int for the relations and "DIV". Relations follow
// the processor's flags: an unordered pair (a NaN) counts as less, less-or-equal and
// equal.
template <int Code> inline auto CWSDoubleOperation(double a_Left, double a_Right)
{
    static_assert(CWSIsDoubleOperator<Code>);
    const auto unordered = [&] { return std::isnan(a_Left) || std::isnan(a_Right); };
    if constexpr (Code == BINOP_ADD)
        return a_Left + a_Right;
    else if constexpr (Code == BINOP_MUL)
        return a_Left * a_Right;
    else if constexpr (Code == BINOP_SUB)
        return a_Left - a_Right;
    else if constexpr (Code == BINOP_DIV)
        return a_Left / a_Right;
    else if constexpr (Code == BINOP_GE)
        return int32_t(!unordered() && a_Left >= a_Right);
    else if constexpr (Code == BINOP_LE)
        return int32_t(unordered() || a_Left <= a_Right);
    else if constexpr (Code == BINOP_GT)
        return int32_t(!unordered() && a_Left > a_Right);
    else if constexpr (Code == BINOP_LT)
        return int32_t(unordered() || a_Left < a_Right);
    else if constexpr (Code == BINOP_EQ)
        return int32_t(unordered() || a_Left == a_Right);
    else if constexpr (Code == BINOP_NE)
        return int32_t(!unordered() && a_Left != a_Right);
    else if constexpr (Code == BINOP_MOD)
        return a_Left - std::trunc(a_Left / a_Right) * a_Right;
    else if constexpr (Code == BINOP_IDIV)
        return CWSTruncateToInt(a_Left / a_Right);
    else
    {
        static_assert(Code == BINOP_POW);
        return std::pow(a_Left, a_Right);
    }
}

// Calls a_Visit with the operator code as a compile-time constant; a code that is no
// binary operator gives a_Otherwise().
template <typename Visit, typename Otherwise>
inline decltype(auto) CWSVisitBinaryOperator(int a_Code, Visit&& a_Visit, Otherwise&& a_Otherwise)
{
    switch (a_Code)
    {
#define WS_VISIT(a_Operator)                                                                                 \
    case a_Operator:                                                                                         \
        return a_Visit(std::integral_constant<int, a_Operator>{});
        WS_VISIT(BINOP_ADD)
        WS_VISIT(BINOP_MUL)
        WS_VISIT(BINOP_SUB)
        WS_VISIT(BINOP_DIV)
        WS_VISIT(BINOP_GE)
        WS_VISIT(BINOP_LE)
        WS_VISIT(BINOP_GT)
        WS_VISIT(BINOP_LT)
        WS_VISIT(BINOP_EQ)
        WS_VISIT(BINOP_NE)
        WS_VISIT(BINOP_OR)
        WS_VISIT(BINOP_AND)
        WS_VISIT(BINOP_MOD)
        WS_VISIT(BINOP_IDIV)
        WS_VISIT(BINOP_POW)
#undef WS_VISIT
    default:
        return a_Otherwise();
    }
}
