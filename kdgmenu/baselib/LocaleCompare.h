#pragma once
// The library's ordering of numbers and texts. Texts compare by fixed weights of the
// Western code page; accents only break ties.

#include <cstdint>
#include <string>
#include <string_view>

// Options of CompareLocaleText. The first length cut that is set applies.
constexpr uint8_t CLT_CUT_LONGER = 0x01;     // the longer text is cut to the shorter's length
constexpr uint8_t CLT_CUT_LEFT = 0x02;       // the first text is cut to the second's length
constexpr uint8_t CLT_CUT_RIGHT = 0x04;      // the second text is cut to the first's length
constexpr uint8_t CLT_CASE_SENSITIVE = 0x10; // letter case counts

// -1 when a_Left < a_Right, 1 when greater, else 0.
int CompareInt(int64_t a_Left, int64_t a_Right);
int CompareFloat(double a_Left, double a_Right);
int CompareLocaleText(std::string_view a_Left, std::string_view a_Right, uint8_t a_Options);
// The order of the databases' LOCALE collation: CompareLocaleText without options, so
// that ORDER BY and in-memory sorting agree.
int CompareLocaleOrder(std::string_view a_Left, std::string_view a_Right);
// Accented letters become their plain letters, in place.
void StripAccents(std::string& a_Text);
