#pragma once
// The arithmetic of BINOP, UNOP, UPDATE and the compare-jump: the operation is chosen
// by the operator code and the type of the (left) value.

#include "Wex-Script"

enum CWSBinaryOperatorCode : int
{
    BINOP_NONE = 0,
    BINOP_ADD = 1,
    BINOP_MUL = 2,
    BINOP_SUB = 3,
    BINOP_DIV = 4,
    BINOP_GE = 5,
    BINOP_LE = 6,
    BINOP_GT = 7,
    BINOP_LT = 8,
    BINOP_EQ = 9,
    BINOP_NE = 10,
    BINOP_OR = 11,
    BINOP_AND = 12,
    BINOP_MOD = 14,
    BINOP_IDIV = 15,
    BINOP_POW = 16,
};

enum CWSUnaryOperatorCode : int
{
    UNOP_NEG = 0,
    UNOP_NOT,
    UNOP_ITOD,
    UNOP_ITOS,
    UNOP_DTOS,
    UNOP_DTOI,
    UNOP_STOI,
    UNOP_STOD,
    UNOP_ROUND,
    UNOP_SIN,
    UNOP_COS,
    UNOP_TAN,
    UNOP_SINH,
    UNOP_TANH,
    UNOP_COSH,
    UNOP_ASIN,
    UNOP_ACOS,
    UNOP_ATAN,
    UNOP_LOG10,
    UNOP_EXP,
    UNOP_LOG,
    UNOP_STRLEN,
    UNOP_STRLWR,
    UNOP_STRUPR,
    UNOP_ASCII,
    UNOP_CHR,
    UNOP_COUNT
};

// Codes that object files may carry.
bool CWSIsBinaryOperator(int a_Code);
bool CWSIsUnaryOperator(int a_Code);

// Integer "/", "DIV" and "MOD" by 0 or of the lowest int by -1 raise 3012; an
// operation not defined for the type raises 3013.
CWSVnt CWSBinaryOperator(int a_Code, const CWSVnt& a_Left, const CWSVnt& a_Right);
CWSVnt CWSUnaryOperator(int a_Code, const CWSVnt& a_Value);

// Runtime error 3015 for a text of a_Length bytes; CWSCheckTextLength raises it when
// a_Length is more than WS_MAX_TEXT_LENGTH.
[[noreturn]] void CWSRaiseTextLength(size_t a_Length);
inline void CWSCheckTextLength(size_t a_Length)
{
    if (a_Length > WS_MAX_TEXT_LENGTH) [[unlikely]]
        CWSRaiseTextLength(a_Length);
}

// Listing names ("+", "MOD", "CAST I->D", ...).
const char* CWSBinaryOperatorName(int a_Code);
const char* CWSUnaryOperatorName(int a_Code);
