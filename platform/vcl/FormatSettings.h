#pragma once
// Number, currency and date formatting by one set of process-wide regional settings
// (Dutch by default), and the conversions from text back.

#include "vcl/Variant.h"

#include <cstdint>
#include <string>

namespace vcl
{
struct TFormatSettings
{
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '-';
    char TimeSeparator = ':';
    std::string CurrencyString = "fl";
    // Positive pattern: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    uint8_t CurrencyFormat = 2;
    // Negative pattern 0 .. 15, as the platform numbers them.
    uint8_t NegCurrFormat = 12;
    uint8_t CurrencyDecimals = 2;
    std::string ShortDateFormat = "d-m-yyyy";
    std::string LongDateFormat = "dddd d mmmm yyyy";
    std::string LongTimeFormat = "h:nn:ss";
};

// The settings in force; tests change and reset them.
TFormatSettings& FormatSettings();
void ResetFormatSettings();

// Fixed-point text with a_Digits decimals of a value rounded to a_Precision significant
// digits; the decimal separator of the settings.
std::string FloatToStrFixed(double a_Value, int a_Precision, int a_Digits);
// The shortest general text with at most 15 significant digits.
std::string FloatToStr(double a_Value);
// The amount with a_Digits decimals, thousand separators and the currency symbol placed
// by the settings' patterns.
std::string CurrToStrCurrency(Currency a_Value, int a_Digits);
// A number in the settings' notation (optional sign, digits, decimal separator,
// exponent); anything else raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& a_Text);

// Pattern letters: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm,
// yy yyyy, h hh, n nn, s ss, "/" (date separator), ":" (time separator), quoted text.
std::string FormatDateTime(const std::string& a_Pattern, TDateTime a_Value);
// The short date, followed by the long time when the value has a time of day.
std::string DateTimeToStr(TDateTime a_Value);
// A date in the order of the short date format, its parts separated by the date
// separator; else EConvertError "'<text>' is not a valid date".
TDateTime StrToDate(const std::string& a_Text);
TDateTime EncodeDate(int a_Year, int a_Month, int a_Day);
// Today without a time of day.
TDateTime Date();
// Today with the time of day, on the clock of Date.
TDateTime Now();
} // namespace vcl
