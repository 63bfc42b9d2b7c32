/*
 * Converts between date numbers and calendar parts through the chrono calendar types, using whole
 * days only.
 */
#include "DateParts.h"

#include "vcl/FormatSettings.h"

#include <chrono>
#include <cmath>

namespace
{
// The platform's day 0 from the civil calendar's epoch (1 January 1970).
constexpr int kOriginToEpoch = 25569;
} // namespace

TDateParts DecodeDate(vcl::TDateTime a_Date)
{
    const auto days = static_cast<int>(std::floor(a_Date)) - kOriginToEpoch;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

int DayOfWeek(vcl::TDateTime a_Date)
{
    // Day 1 gives (1 + 6) % 7 = 0 and so Sunday, 1. The second + 7 and % 7 keep the result in
    // range for days before 0, where % yields a negative remainder.
    const auto days = static_cast<long long>(std::floor(a_Date));
    // Day 0 was a Saturday.
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

int DayOfTheWeek(vcl::TDateTime a_Date)
{
    const int sundayFirst = DayOfWeek(a_Date);
    return sundayFirst == 1 ? 7 : sundayFirst - 1;
}

bool IsValidDate(int a_Year, int a_Month, int a_Day)
{
    // The month range is tested before DaysInMonth is called, which needs a month of 1 to 12.
    return a_Year >= 1 && a_Year <= 9999 && a_Month >= 1 && a_Month <= 12 && a_Day >= 1 &&
           a_Day <= DaysInMonth(a_Year, a_Month);
}

int DaysInMonth(int a_Year, int a_Month)
{
    const std::chrono::year_month_day_last last{
        std::chrono::year{a_Year} / std::chrono::month{static_cast<unsigned>(a_Month)} / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

vcl::TDateTime SafeEncodeDate(int a_Year, int a_Month, int a_Day)
{
    int day = a_Day;
    // 31 February 2023 steps down to 28. A bad year or month ends at day 1 and goes on to
    // EncodeDate unchanged.
    while (day > 1 && !IsValidDate(a_Year, a_Month, day))
    {
        --day;
    }
    return vcl::EncodeDate(a_Year, a_Month, day);
}
