/*
 * Turns a broken-down time into one of five Dutch texts. Each parameterless getter reads the clock
 * once through LocalNow and hands the result to ZephFormatDateTime, which picks the layout and
 * builds the longer ones from LongDate and Time. Day and month names come from the tables here,
 * looked up through a bounds check.
 */
#include "ZephDateTime.h"

#include "WexFormat.h"

namespace
{
// Indexed by tm_wday, which counts from Sunday as 0, so zondag must stay first.
constexpr const char* MODULE_DayNames[] = {"zondag",    "maandag", "dinsdag", "woensdag",
                                           "donderdag", "vrijdag", "zaterdag"};
constexpr const char* MODULE_MonthNames[] = {"januari",   "februari", "maart",    "april",
                                             "mei",       "juni",     "juli",     "augustus",
                                             "september", "oktober",  "november", "december"};

// Out-of-range fields of a hand-made time give an empty name, never a stray read.
template <size_t N> const char* NameAt(const char* const (&a_Names)[N], int a_Index)
{
    return a_Index >= 0 && static_cast<size_t>(a_Index) < N ? a_Names[a_Index] : "";
}

std::string LongDate(const std::tm& a_Time)
{
    // tm_year counts from 1900, so 127 prints as 2027.
    return WexFormat("%s %d %s %d", NameAt(MODULE_DayNames, a_Time.tm_wday), a_Time.tm_mday,
                     NameAt(MODULE_MonthNames, a_Time.tm_mon), a_Time.tm_year + 1900);
}

std::string Time(const std::tm& a_Time)
{
    return WexFormat("%d:%02d:%02d", a_Time.tm_hour, a_Time.tm_min, a_Time.tm_sec);
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, where localtime would return storage shared between
    // callers.
    localtime_r(&now, &local);
    return local;
}
} // namespace

std::string ZephFormatDateTime(const std::tm& a_Time, EZephDateTimeText a_Text)
{
    switch (a_Text)
    {
    case EZephDateTimeText::DateTime:
        return LongDate(a_Time) + " " + Time(a_Time);
    case EZephDateTimeText::Time:
        return Time(a_Time);
    case EZephDateTimeText::HourMinute:
        return WexFormat("%d:%d", a_Time.tm_hour, a_Time.tm_min);
    case EZephDateTimeText::Date:
        // tm_mon starts at 0 for January, hence the + 1.
        return WexFormat("%d-%d-%d", a_Time.tm_mday, a_Time.tm_mon + 1, a_Time.tm_year + 1900);
    case EZephDateTimeText::LongDate:
        return LongDate(a_Time);
    }
    // Reached only by a value outside the enumeration, as every enumerator returns above.
    return std::string();
}

std::string ZephGetDateTimeString()
{
    return ZephFormatDateTime(LocalNow(), EZephDateTimeText::DateTime);
}

std::string ZephGetTimeString()
{
    return ZephFormatDateTime(LocalNow(), EZephDateTimeText::Time);
}

std::string ZephGetHourMinuteString()
{
    return ZephFormatDateTime(LocalNow(), EZephDateTimeText::HourMinute);
}

std::string ZephGetDateString()
{
    return ZephFormatDateTime(LocalNow(), EZephDateTimeText::Date);
}

std::string ZephGetLongDateString()
{
    return ZephFormatDateTime(LocalNow(), EZephDateTimeText::LongDate);
}
