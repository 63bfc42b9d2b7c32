#pragma once
// Compare functions that serve as sort keys: the first operand sorts before (0),
// equal to (1) or after (2) the second.

#include <string>

constexpr int CR_LESS = 0;
constexpr int CR_EQUAL = 1;
constexpr int CR_GREATER = 2;

// Without regard to ASCII letter case.
int WexCompareNoCase(const std::string& a_First, const std::string& a_Second);
// Byte by byte as unsigned values; of two strings equal over the shorter length,
// the shorter comes first.
int WexCompare(const std::string& a_First, const std::string& a_Second);
int WexCompareInt(int a_First, int a_Second);
