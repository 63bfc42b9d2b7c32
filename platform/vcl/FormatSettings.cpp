/*
 * Converts numbers, amounts and dates to text and back by one shared set of settings, which
 * supplies separators, currency layouts and date patterns. Dates are day counts from 30 December
 * 1899 with the time of day as the fraction; two calendar helpers translate between such counts
 * and year, month and day. FormatDateTime walks a pattern one run of equal letters at a time, and
 * DateTimeToStr builds on it. Text that cannot be read as a number or date raises EConvertError.
 */
#include "vcl/FormatSettings.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vcl
{
namespace
{
// FormatSettings hands out a reference to this object, so a change made there acts on the next
// conversion.
TFormatSettings MODULE_Settings;

constexpr std::array<const char*, 7> MODULE_DayNames = {"zondag",    "maandag", "dinsdag", "woensdag",
                                                        "donderdag", "vrijdag", "zaterdag"};
constexpr std::array<const char*, 12> MODULE_MonthNames = {"januari",   "februari", "maart",    "april",
                                                           "mei",       "juni",     "juli",     "augustus",
                                                           "september", "oktober",  "november", "december"};
// Days from 1 January 1970 to the date origin, 30 December 1899.
constexpr int64_t MODULE_OriginToEpoch = 25569;

// Days since 1 January 1970 of a civil date.
int64_t DaysFromCivil(int a_Year, int a_Month, int a_Day)
{
    // The year is counted from March, with January and February as months 10 and 11 of the year
    // before. The leap day then comes last and does not shift the other months.
    const int year = a_Year - (a_Month <= 2 ? 1 : 0);
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Five months from March hold 153 days, and the rounding spreads the 30s and 31s: for 1 May
    // the month index is 2, (306 + 2) / 5 = 61, the days of March and April.
    const int dayOfYear = (153 * (a_Month + (a_Month > 2 ? -3 : 9)) + 2) / 5 + a_Day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years hold 146097 days, and 719468 lies between 1 March of year 0 and 1 January 1970.
    // That day itself gives 4 * 146097 + 135080 - 719468 = 0.
    return int64_t{era} * 146097 + dayOfEra - 719468;
}

struct TCivilDate
{
    int Year;
    int Month;
    int Day;
};

TCivilDate CivilFromDays(int64_t a_Days)
{
    const int64_t z = a_Days + 719468;
    // Division truncates toward 0, so negative counts are shifted first to round down; dayOfEra
    // then stays within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days passed so far, so that 365 divides evenly into years. The last day
    // of an era, 146096, becomes 146096 - 100 + 4 - 1 = 145999 and yields year 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The inverse of the month formula in DaysFromCivil: day 61 gives 307 / 153 = 2, which is May,
    // and below it day 61 - 61 + 1 = 1.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

std::string TwoDigits(int a_Value)
{
    return Format("%02d", a_Value);
}

// The thousand-separated integer part and the decimals of a non-negative value.
std::string GroupedNumber(double a_Value, int a_Digits)
{
    // A minus sign would be counted as a digit in the grouping, so CurrToStrCurrency passes the
    // absolute value and places the sign itself.
    const std::string plain = Format("%.*f", a_Digits, a_Value);
    const size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string text;
    for (size_t i = 0; i < whole.size(); ++i)
    {
        // A separator goes where the digits left are a multiple of three: 1234567 is split before
        // the 2 and before the 5. The first digit gets none, so 123 stays whole.
        if (i > 0 && (whole.size() - i) % 3 == 0)
        {
            text += MODULE_Settings.ThousandSeparator;
        }
        text += whole[i];
    }
    if (point != std::string::npos)
    {
        text += MODULE_Settings.DecimalSeparator + plain.substr(point + 1);
    }
    return text;
}

std::string NegativeCurrency(const std::string& a_Number, const std::string& a_Symbol)
{
    // The number picks the place of sign, symbol and blank: with number 5 and symbol F, layout 1
    // gives -F5 and layout 8 gives -5 F. Values outside 0 to 14 take the last layout.
    switch (MODULE_Settings.NegCurrFormat)
    {
    case 0:
        return "(" + a_Symbol + a_Number + ")";
    case 1:
        return "-" + a_Symbol + a_Number;
    case 2:
        return a_Symbol + "-" + a_Number;
    case 3:
        return a_Symbol + a_Number + "-";
    case 4:
        return "(" + a_Number + a_Symbol + ")";
    case 5:
        return "-" + a_Number + a_Symbol;
    case 6:
        return a_Number + "-" + a_Symbol;
    case 7:
        return a_Number + a_Symbol + "-";
    case 8:
        return "-" + a_Number + " " + a_Symbol;
    case 9:
        return "-" + a_Symbol + " " + a_Number;
    case 10:
        return a_Number + " " + a_Symbol + "-";
    case 11:
        return a_Symbol + " " + a_Number + "-";
    case 12:
        return a_Symbol + " -" + a_Number;
    case 13:
        return a_Number + "- " + a_Symbol;
    case 14:
        return "(" + a_Symbol + " " + a_Number + ")";
    default:
        return "(" + a_Number + " " + a_Symbol + ")";
    }
}

std::string PositiveCurrency(const std::string& a_Number, const std::string& a_Symbol)
{
    switch (MODULE_Settings.CurrencyFormat)
    {
    case 0:
        return a_Symbol + a_Number;
    case 1:
        return a_Number + a_Symbol;
    case 2:
        return a_Symbol + " " + a_Number;
    default:
        return a_Number + " " + a_Symbol;
    }
}

// The length of the run of a_Text[a_Pos] starting at a_Pos, case-insensitive.
size_t RunLength(const std::string& a_Text, size_t a_Pos)
{
    // Folds ASCII letters only. For a position inside the text the run is at least 1, which keeps
    // the loop in FormatDateTime moving.
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    size_t end = a_Pos;
    while (end < a_Text.size() && lower(a_Text[end]) == lower(a_Text[a_Pos]))
    {
        ++end;
    }
    return end - a_Pos;
}
} // namespace

TFormatSettings& FormatSettings()
{
    return MODULE_Settings;
}

void ResetFormatSettings()
{
    MODULE_Settings = TFormatSettings{};
}

std::string FloatToStrFixed(double a_Value, int a_Precision, int a_Digits)
{
    // Rounds twice: first to a_Precision significant digits, then to a_Digits decimals. With 5 and
    // 2, 1234.567 becomes 1234.6 and then 1234.60.
    const double rounded = std::stod(Format("%.*g", a_Precision, a_Value));
    std::string text = Format("%.*f", a_Digits, rounded);
    const size_t point = text.find('.');
    if (point != std::string::npos)
    {
        text[point] = MODULE_Settings.DecimalSeparator;
    }
    return text;
}

std::string FloatToStr(double a_Value)
{
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads 0.3. From 1E+15 on, the
    // exponent notation is used.
    std::string text = Format("%.15G", a_Value);
    const size_t point = text.find('.');
    if (point != std::string::npos)
    {
        text[point] = MODULE_Settings.DecimalSeparator;
    }
    return text;
}

std::string CurrToStrCurrency(Currency a_Value, int a_Digits)
{
    const double value = a_Value.ToDouble();
    const std::string number = GroupedNumber(std::fabs(value), a_Digits);
    return value < 0 ? NegativeCurrency(number, MODULE_Settings.CurrencyString)
                     : PositiveCurrency(number, MODULE_Settings.CurrencyString);
}

double StrToFloat(const std::string& a_Text)
{
    std::string text;
    for (const char c : a_Text)
    {
        // Tested before the other separators, as the one in the settings is itself usually a point
        // or comma. With a comma set, 1,5 is read as 1.5, while 1.5 and 1.234,5 are refused.
        if (c == MODULE_Settings.DecimalSeparator)
        {
            text += '.';
        }
        else if (c == '.' || c == ',')
        {
            text += '#'; // a separator of another notation makes the text invalid
        }
        else
        {
            text += c;
        }
    }
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    const std::string trimmed = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    // The whole trimmed text must be used up, so an inner blank fails. The finite test refuses
    // overflow such as 1e999, and the letters shut out hexadecimal, infinity and NaN, which strtod
    // would accept; 1e3 remains valid.
    if (trimmed.empty() || end != trimmed.c_str() + trimmed.size() || !std::isfinite(value) ||
        trimmed.find_first_of("xXnNiI") != std::string::npos)
    {
        throw EConvertError("'" + a_Text + "' is not a valid floating point value");
    }
    return value;
}

TDateTime EncodeDate(int a_Year, int a_Month, int a_Day)
{
    // No range check is made here; StrToDate validates its parts first. 1 January 1970 gives
    // 25569.
    return static_cast<double>(DaysFromCivil(a_Year, a_Month, a_Day) + MODULE_OriginToEpoch);
}

TDateTime Date()
{
    const auto now = std::chrono::system_clock::now();
    const auto days = std::chrono::floor<std::chrono::days>(now).time_since_epoch().count();
    return static_cast<double>(days + MODULE_OriginToEpoch);
}

TDateTime Now()
{
    constexpr double MS_PER_DAY = 86400000.0;
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(now).time_since_epoch().count();
    // The fraction is the part of the day gone by, so noon adds 0.5.
    return static_cast<double>(ms) / MS_PER_DAY + MODULE_OriginToEpoch;
}

std::string FormatDateTime(const std::string& a_Pattern, TDateTime a_Value)
{
    // Rounding down, not toward 0, keeps the time of day positive for dates before the origin:
    // -1.25 is day -2 and 0.75, or 18:00.
    const double wholeDays = std::floor(a_Value);
    const TCivilDate date = CivilFromDays(static_cast<int64_t>(wholeDays) - MODULE_OriginToEpoch);
    const int seconds = static_cast<int>(std::lround((a_Value - wholeDays) * 86400.0)) % 86400;
    // Day 0 was a Saturday: (0 - 1) % 7 is -1, and adding 7 gives index 6, zaterdag. The second
    // remainder brings positive results back within 0 to 6.
    const int weekDay = static_cast<int>(((static_cast<int64_t>(wholeDays) - 1) % 7 + 7) % 7);
    std::string text;
    size_t pos = 0;
    while (pos < a_Pattern.size())
    {
        const char c = a_Pattern[pos];
        const size_t run = RunLength(a_Pattern, pos);
        switch (c)
        {
        case 'd':
        case 'D':
            // Three letters give the first two of the day's name, as in ma. Five, and six or more,
            // format again with the short and long date patterns of the settings, so a pattern
            // there that led back to itself would not end.
            text += run == 1   ? std::to_string(date.Day)
                    : run == 2 ? TwoDigits(date.Day)
                    : run == 3 ? std::string(MODULE_DayNames[weekDay]).substr(0, 2)
                    : run == 4 ? std::string(MODULE_DayNames[weekDay])
                    : run == 5 ? FormatDateTime(MODULE_Settings.ShortDateFormat, a_Value)
                               : FormatDateTime(MODULE_Settings.LongDateFormat, a_Value);
            break;
        case 'm':
        case 'M':
            // m stands for the month wherever it appears; minutes are written with n.
            text += run == 1   ? std::to_string(date.Month)
                    : run == 2 ? TwoDigits(date.Month)
                    : run == 3 ? std::string(MODULE_MonthNames[date.Month - 1]).substr(0, 3)
                               : std::string(MODULE_MonthNames[date.Month - 1]);
            break;
        case 'y':
        case 'Y':
            text += run <= 2 ? TwoDigits(date.Year % 100) : Format("%04d", date.Year);
            break;
        case 'h':
        case 'H':
            text += run == 1 ? std::to_string(seconds / 3600) : TwoDigits(seconds / 3600);
            break;
        case 'n':
        case 'N':
            text += run == 1 ? std::to_string(seconds / 60 % 60) : TwoDigits(seconds / 60 % 60);
            break;
        case 's':
        case 'S':
            text += run == 1 ? std::to_string(seconds % 60) : TwoDigits(seconds % 60);
            break;
        case '/':
            text.append(run, MODULE_Settings.DateSeparator);
            break;
        case ':':
            text.append(run, MODULE_Settings.TimeSeparator);
            break;
        case '"':
        case '\'':
        {
            // Quoted text is copied unchanged up to the next quote of the same kind, or to the end
            // of the pattern when none follows. The position is set here, so the run length must
            // not be added as well.
            const size_t close = a_Pattern.find(c, pos + 1);
            const size_t end = close == std::string::npos ? a_Pattern.size() : close;
            text += a_Pattern.substr(pos + 1, end - pos - 1);
            pos = end + 1;
            continue;
        }
        default:
            text.append(run, c);
            break;
        }
        pos += run;
    }
    return text;
}

std::string DateTimeToStr(TDateTime a_Value)
{
    std::string text = FormatDateTime("ddddd", a_Value);
    // A value exactly at midnight shows the date alone.
    if (a_Value != std::floor(a_Value))
    {
        text += ' ';
        text += FormatDateTime(MODULE_Settings.LongTimeFormat, a_Value);
    }
    return text;
}

TDateTime StrToDate(const std::string& a_Text)
{
    std::array<int, 3> parts{};
    size_t pos = 0;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        // The last part takes all the remaining text, so a surplus separator lands in it and fails
        // the digit test. A missing separator gives an empty part, which throws before end is used
        // to move on.
        const size_t end =
            i + 1 < parts.size() ? a_Text.find(MODULE_Settings.DateSeparator, pos) : a_Text.size();
        const std::string part = end == std::string::npos ? "" : a_Text.substr(pos, end - pos);
        // At most four digits also keeps atoi within range.
        if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos)
        {
            throw EConvertError("'" + a_Text + "' is not a valid date");
        }
        parts[i] = std::atoi(part.c_str());
        pos = end + 1;
    }
    // The order of day, month and year follows the short date format.
    const std::string& format = MODULE_Settings.ShortDateFormat;
    const size_t dayPos = format.find_first_of("dD");
    const size_t monthPos = format.find_first_of("mM");
    const size_t yearPos = format.find_first_of("yY");
    // Counts how many of the three letters come earlier in the format, which is the index of the
    // matching part: in yyyy-mm-dd the day ranks 2, the month 1 and the year 0.
    const auto rank = [&](size_t a_Pos)
    { return static_cast<int>((a_Pos > dayPos) + (a_Pos > monthPos) + (a_Pos > yearPos)); };
    const int day = parts[rank(dayPos)];
    const int month = parts[rank(monthPos)];
    const int year = parts[rank(yearPos)];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table. 29 February passes for 2000, but not for
    // 1900, which divides by 100 and not by 400.
    if (month < 1 || month > 12 || day < 1 || day > lengths[month - 1] + (month == 2 && leap ? 1 : 0) ||
        year < 1)
    {
        throw EConvertError("'" + a_Text + "' is not a valid date");
    }
    return EncodeDate(year, month, day);
}
} // namespace vcl
