#pragma once
// Calendar arithmetic on the platform's date numbers (whole days from 30 December
// 1899): splitting a date into year, month and day, the weekday, and encoding that
// steps back to the month's last day.

#include "vcl/Variant.h"

struct TDateParts
{
    int Year;
    int Month;
    int Day;
};

TDateParts DecodeDate(vcl::TDateTime a_Date);
// Sunday 1 .. Saturday 7.
int DayOfWeek(vcl::TDateTime a_Date);
// Monday 1 .. Sunday 7.
int DayOfTheWeek(vcl::TDateTime a_Date);
bool IsValidDate(int a_Year, int a_Month, int a_Day);
int DaysInMonth(int a_Year, int a_Month);
// The date; a day past the month's end becomes its last day.
vcl::TDateTime SafeEncodeDate(int a_Year, int a_Month, int a_Day);
