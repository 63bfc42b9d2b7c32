#pragma once
// Small helpers: address distances, doubled characters and the read-only attribute.

#include <cstdint>
#include <string>

// The distance in bytes from a_From to a_To; beyond 32 bits it raises vcl::EIntOverflow.
int32_t AddressDifference(const void* a_From, const void* a_To);
// a_Text with every character that occurs in a_Set written twice.
std::string DoubleCharacters(const std::string& a_Text, const std::string& a_Set);
// Clears the read-only attribute of a_FileName when set; false when the attributes
// cannot be read or the attribute cannot be cleared.
bool ClearReadOnly(const std::string& a_FileName);
// a_Value with a_Decimals decimals; exact halves go away from zero.
double RoundToDecimals(int a_Decimals, double a_Value);
