/*
 * Checks the Dutch date and time texts in two ways. Fixed calendar times go through
 * ZephFormatDateTime in the five formats and are compared with literal strings, including a time
 * whose weekday and month are out of range. The getters that take no time are then compared with
 * the same formatter applied to the current local time, so the second test relies on the formats
 * the first one pins down.
 */
#include "ZephDateTime.h"
#include "ZephTest.h"

#include <ctime>

using ZephDateTimeTest = CZephTest;

namespace
{
std::tm MakeTime(int a_Year, int a_Month, int a_Day, int a_Hour, int a_Minute, int a_Second)
{
    std::tm time{};
    time.tm_year = a_Year - 1900;
    time.tm_mon = a_Month - 1;
    time.tm_mday = a_Day;
    time.tm_hour = a_Hour;
    time.tm_min = a_Minute;
    time.tm_sec = a_Second;
    std::mktime(&time); // fills in the weekday
    return time;
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
} // namespace

TEST_F(ZephDateTimeTest, TextsAreDutch)
{
    struct Case
    {
        std::tm time;
        const char* dateTime;
        const char* timeText;
        const char* hourMinute;
        const char* date;
        const char* longDate;
    };
    // Days, months and hours carry no leading zero. Minutes and seconds are padded in the full
    // time but not in HourMinute, so 9:05:03 gives "9:05:03" and "9:5".
    const Case cases[] = {
        {MakeTime(2027, 1, 7, 9, 5, 3), "donderdag 7 januari 2027 9:05:03", "9:05:03", "9:5", "7-1-2027",
         "donderdag 7 januari 2027"},
        {MakeTime(1999, 12, 31, 23, 59, 58), "vrijdag 31 december 1999 23:59:58", "23:59:58", "23:59",
         "31-12-1999", "vrijdag 31 december 1999"},
        {MakeTime(2000, 5, 14, 0, 0, 0), "zondag 14 mei 2000 0:00:00", "0:00:00", "0:0", "14-5-2000",
         "zondag 14 mei 2000"},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(ZephFormatDateTime(test.time, EZephDateTimeText::DateTime), test.dateTime);
        EXPECT_EQ(ZephFormatDateTime(test.time, EZephDateTimeText::Time), test.timeText);
        EXPECT_EQ(ZephFormatDateTime(test.time, EZephDateTimeText::HourMinute), test.hourMinute);
        EXPECT_EQ(ZephFormatDateTime(test.time, EZephDateTimeText::Date), test.date);
        EXPECT_EQ(ZephFormatDateTime(test.time, EZephDateTimeText::LongDate), test.longDate);
    }

    // An out-of-range weekday or month gives an empty name while the spaces around it stay, so day
    // 7 of 2027 becomes " 7  2027".
    std::tm damaged = MakeTime(2027, 1, 7, 9, 5, 3);
    damaged.tm_wday = 9;
    damaged.tm_mon = -1;
    EXPECT_EQ(ZephFormatDateTime(damaged, EZephDateTimeText::LongDate), " 7  2027");
}

TEST_F(ZephDateTimeTest, TheTextsShowTheCurrentLocalTime)
{
    struct Case
    {
        std::string (*get)();
        EZephDateTimeText text;
    };
    for (const Case& test : {Case{ZephGetDateTimeString, EZephDateTimeText::DateTime},
                             Case{ZephGetTimeString, EZephDateTimeText::Time},
                             Case{ZephGetHourMinuteString, EZephDateTimeText::HourMinute},
                             Case{ZephGetDateString, EZephDateTimeText::Date},
                             Case{ZephGetLongDateString, EZephDateTimeText::LongDate}})
    {
        // The clock can tick between two readings, so the getter's text may match the reading
        // before it or the one after it.
        const std::string before = ZephFormatDateTime(LocalNow(), test.text);
        const std::string text = test.get();
        const std::string after = ZephFormatDateTime(LocalNow(), test.text);
        EXPECT_TRUE(text == before || text == after) << text;
    }
}
