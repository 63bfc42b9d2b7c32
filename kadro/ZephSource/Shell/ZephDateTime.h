#pragma once
// The current local date and time as Dutch texts, for the game texts and for the
// player's progress. The texts do not depend on the process's locale.

#include <ctime>
#include <string>

enum class EZephDateTimeText
{
    DateTime,   // "donderdag 7 januari 2027 9:05:03"
    Time,       // "9:05:03"
    HourMinute, // "9:05"
    Date,       // "7-1-2027"
    LongDate,   // "donderdag 7 januari 2027"
};

std::string ZephFormatDateTime(const std::tm& a_Time, EZephDateTimeText a_Text);

std::string ZephGetDateTimeString();
std::string ZephGetTimeString();
std::string ZephGetHourMinuteString();
std::string ZephGetDateString();
std::string ZephGetLongDateString();
