// The calendar: week numbers, the day grid of a month, choosing months, years and
// days with the mouse, and its face.

#include "WexCalendar.h"

#include "DateParts.h"

#include "ControlHarness.h"

#include "vcl/FormatSettings.h"

namespace
{
using namespace vcl;

// Each test gets a fresh calendar on the harness form. The cell rectangles are static and in the
// calendar's own client coordinates, so a test that moves the mouse itself must add ClientOrigin.
class WexCalendarTest : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Calendar = Place<TWexCalendar>(10, 10);
    }
    static POINT Centre(const RECT& a_Rect)
    {
        return {(a_Rect.left + a_Rect.right) / 2, (a_Rect.top + a_Rect.bottom) / 2};
    }
    // Goes through a real mouse click at the middle of the cell, so the hit test of the calendar
    // is exercised along with the choice it leads to.
    void ClickCell(const RECT& a_Rect)
    {
        const POINT centre = Centre(a_Rect);
        ClickOn(*m_Calendar, centre.x, centre.y);
    }

    TWexCalendar* m_Calendar = nullptr;
};

// The week numbers the calendar shows: those of Mondays, and of 1 January 2000.
TEST_F(WexCalendarTest, WeekNumbers)
{
    // A week belongs to the year of its Thursday: Monday 31 December 2001 is in week 1 because
    // that Thursday is 3 January 2002, and 27 December 2004 is in week 53. Saturday 1 January 2000
    // stands outside that rule: ISO 8601 puts it in week 52 of 1999, while the calendar answers 1.
    const struct
    {
        int Year, Month, Day, Week;
    } cases[] = {
        {2000, 1, 1, 1},    {2000, 1, 3, 1},   {2000, 1, 10, 2},  {2000, 12, 25, 52},
        {2004, 12, 27, 53}, {2001, 12, 31, 1}, {2015, 6, 15, 25}, {1999, 1, 4, 1},
    };
    for (const auto& sample : cases)
        EXPECT_EQ(TWexCalendar::WeekOfYear(EncodeDate(sample.Year, sample.Month, sample.Day)), sample.Week)
            << sample.Day << "-" << sample.Month << "-" << sample.Year;
}

TEST_F(WexCalendarTest, TheGridStartsOnTheMondayOnOrBeforeTheFirst)
{
    m_Calendar->SetValue(EncodeDate(2000, 5, 10)); // May 2000 begins on a Monday
    EXPECT_EQ(m_Calendar->DayCellDate(1), EncodeDate(2000, 5, 1));
    m_Calendar->SetValue(EncodeDate(2000, 10, 10)); // October 2000 begins on a Sunday
    EXPECT_EQ(m_Calendar->DayCellDate(1), EncodeDate(2000, 9, 25)) << "six days of September first";
    // Day cells count from 1, so cells 1 to 6 hold 25 to 30 September and cell 7 the first of
    // October.
    EXPECT_EQ(m_Calendar->DayCellDate(7), EncodeDate(2000, 10, 1));
}

TEST_F(WexCalendarTest, ChoosingAMonthOrAYearKeepsTheDayWhereItExists)
{
    m_Calendar->SetValue(EncodeDate(2000, 3, 31));
    // Month cells count from 0, unlike day cells: cell 1 is February. The 31st does not exist
    // there, so the day drops to the last one of the month.
    ClickCell(TWexCalendar::MonthCellRect(1));
    EXPECT_EQ(m_Calendar->Value(), EncodeDate(2000, 2, 29)) << "a leap year";
    // Changing the year needs the same limit, as 29 February has no counterpart in 2001.
    ClickCell(TWexCalendar::YearCellRect(1));
    EXPECT_EQ(m_Calendar->Value(), EncodeDate(2001, 2, 28));
    EXPECT_EQ(m_Calendar->ViewYear(), 2001);

    m_Calendar->SetValue(EncodeDate(2001, 3, 31));
    ClickCell(TWexCalendar::MonthCellRect(1));
    EXPECT_EQ(m_Calendar->Value(), EncodeDate(2001, 2, 28));
}

TEST_F(WexCalendarTest, OnlyDaysOfTheShownMonthCanBeClicked)
{
    m_Calendar->SetValue(EncodeDate(2000, 10, 10));
    ClickCell(TWexCalendar::DayCellRect(1)); // 25 September
    EXPECT_EQ(m_Calendar->Value(), EncodeDate(2000, 10, 10));
    // A click on a grey day must leave the flag down as well as the value, or a caller would take
    // it for a choice.
    EXPECT_FALSE(m_Calendar->DayClicked());
    // Cell 1 is 25 September, so cell 10 is nine days later.
    ClickCell(TWexCalendar::DayCellRect(10)); // 4 October
    EXPECT_EQ(m_Calendar->Value(), EncodeDate(2000, 10, 4));
    EXPECT_TRUE(m_Calendar->DayClicked());

    const POINT grey = Centre(TWexCalendar::DayCellRect(2));
    m_Host->PostMouseMove(m_Calendar->ClientOrigin().x + grey.x, m_Calendar->ClientOrigin().y + grey.y);
    Pump();
    // Zero means that no cell is hot, which works because the cells count from 1.
    EXPECT_EQ(m_Calendar->HotCell(), 0) << "never hot";
    // Cell 20 is 14 October, a day of the shown month.
    const POINT day = Centre(TWexCalendar::DayCellRect(20));
    m_Host->PostMouseMove(m_Calendar->ClientOrigin().x + day.x, m_Calendar->ClientOrigin().y + day.y);
    Pump();
    EXPECT_EQ(m_Calendar->HotCell(), 20);
}

TEST_F(WexCalendarTest, TheYearButtonsMoveTheShownYearOnly)
{
    m_Calendar->SetValue(EncodeDate(2000, 6, 15));
    // Two clicks on the left button go from 2000 to 1998, and one on the right button comes back
    // to 1999. The value keeps its own year, so the view and the value can differ.
    ClickOn(*m_Calendar, 15, 12);
    ClickOn(*m_Calendar, 15, 12);
    EXPECT_EQ(m_Calendar->ViewYear(), 1998);
    ClickOn(*m_Calendar, 190, 12);
    EXPECT_EQ(m_Calendar->ViewYear(), 1999);
    EXPECT_EQ(m_Calendar->Value(), EncodeDate(2000, 6, 15));
}

TEST_F(WexCalendarTest, TheFaceMatchesItsGoldenPicture)
{
    EXPECT_EQ(m_Calendar->Width(), 210);
    EXPECT_EQ(m_Calendar->Height(), 260);
    // A fixed date keeps the picture the same on each run. February 2000 begins on a Tuesday, so
    // the grid opens with a grey 31 January.
    m_Calendar->SetValue(EncodeDate(2000, 2, 15));
    TBitmap picture;
    Picture(*m_Calendar, picture);
    ExpectGolden(picture, "calendar");
}
} // namespace
