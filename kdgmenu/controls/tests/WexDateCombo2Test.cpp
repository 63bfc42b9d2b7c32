// The date combo: Dutch day words, day numbers, typed dates in a custom format, the
// separator rule, the stepping keys and the popup calendar.

#include "WexDateCombo2.h"

#include "DateParts.h"

#include "ControlHarness.h"

#include "vcl/FormatSettings.h"

#include "win32/Keyboard.h"

namespace
{
using namespace vcl;

// Both combos sit on the harness form, and SetUp leaves the focus in m_Combo with its messages
// pumped, so a test can type or press keys straight away. m_Other is a second control of the same
// kind, there to take the focus when Tab leaves m_Combo.
class WexDateCombo2Test : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Combo = Place<TWexCustomDateCombo2>(10, 10);
        m_Other = Place<TWexCustomDateCombo2>(10, 60);
        m_Combo->SetFocus();
        Pump();
    }
    // The date a lone day number gives: the first day on or after today with it.
    static TDateTime NextDayNumbered(int a_Day)
    {
        // Today itself counts. Stepping day by day passes over months without the number: from 1
        // April, 31 gives 31 May. Only 1 to 31 may be passed, since any other number would never
        // end the loop.
        TDateTime date = vcl::Date();
        while (DecodeDate(date).Day != a_Day)
            date += 1;
        return date;
    }

    TWexCustomDateCombo2* m_Combo = nullptr;
    TWexCustomDateCombo2* m_Other = nullptr;
};

TEST_F(WexDateCombo2Test, DayWordsCompleteAndGiveTheirDates)
{
    const TDateTime today = vcl::Date();
    const struct
    {
        const char* Typed;
        const char* Shown;
        TDateTime Date;
    } cases[] = {
        {"m", "Morgen", today + 1},      {"v", "Vandaag", today},         {"g", "Gisteren", today - 1},
        {"e", "Eergisteren", today - 2}, {"ov", "Overmorgen", today + 2},
    };
    // The typed part stays unselected and the completed rest is selected, so further typing
    // replaces it: "ov" gives "Overmorgen" with SelStart 2 and SelLength 8. The capital comes from
    // the completed word, not from the key typed.
    for (const auto& sample : cases)
    {
        // Emptied first, or the letters would join the word completed for the previous sample.
        m_Combo->SetText("");
        TypeText(sample.Typed);
        PumpFor(30);
        EXPECT_EQ(m_Combo->Text(), sample.Shown) << sample.Typed;
        EXPECT_EQ(m_Combo->SelStart(), static_cast<int>(std::string(sample.Typed).size())) << sample.Typed;
        EXPECT_EQ(m_Combo->SelLength(),
                  static_cast<int>(std::string(sample.Shown).size() - std::string(sample.Typed).size()));
        EXPECT_EQ(m_Combo->DateTime(), sample.Date) << sample.Typed;
    }
}

TEST_F(WexDateCombo2Test, AWeekdayIsTheNextOneAfterToday)
{
    // Two letters are needed, because "v" alone completes to Vandaag.
    TypeText("vr");
    PumpFor(30);
    EXPECT_EQ(m_Combo->Text(), "Vrijdag");
    const TDateTime friday = m_Combo->DateTime();
    EXPECT_EQ(DayOfTheWeek(friday), 5);
    // Today is excluded and a week ahead is allowed: typed on a Friday, the word means the Friday
    // seven days later. A lone day number differs, as it may give today.
    EXPECT_GT(friday, vcl::Date());
    EXPECT_LE(friday, vcl::Date() + 7);
}

TEST_F(WexDateCombo2Test, ADayNumberIsTheNextSuchDay)
{
    // A number of two digits, one that some months lack, and one of a single digit. On 13 April
    // they give 12 May, 31 May and 1 May.
    for (const int day : {12, 31, 1})
    {
        m_Combo->SetText("");
        TypeText(std::to_string(day));
        PumpFor(30);
        EXPECT_EQ(m_Combo->DateTime(), NextDayNumbered(day)) << day;
    }
}

TEST_F(WexDateCombo2Test, ACustomFormatReadsAndWritesItsSeparator)
{
    m_Combo->SetCustomDateFormat(DF_DD_MM_YYYY);
    m_Combo->SetCustomDateSeparator('-');
    TypeText("1.2.2000");
    EXPECT_EQ(m_Combo->Text(), "1-2-2000") << "each full stop replaced while typing";
    PressKey(VK_TAB);
    // The day comes first, so 1-2-2000 is 1 February and not 2 January.
    EXPECT_EQ(m_Combo->DateTime(), EncodeDate(2000, 2, 1));
    EXPECT_EQ(m_Combo->Text(), "01-02-2000") << "formatted on leaving";
    EXPECT_EQ(FormatSettings().DateSeparator, '-');
    // The unpadded d-m-yyyy differs from the combo's own DD-MM-YYYY, so a format left behind in
    // the shared settings would show here.
    EXPECT_EQ(FormatSettings().ShortDateFormat, "d-m-yyyy") << "the platform's settings are put back";
}

TEST_F(WexDateCombo2Test, AnUnreadableDateTurnsRedAndNull)
{
    // The combo keeps the focus, so the text is judged while it is being edited, not on leaving.
    TypeText("99-99");
    PumpFor(30);
    EXPECT_TRUE(m_Combo->IsItemNull());
    EXPECT_EQ(m_Combo->Font().Color(), m_Combo->ErrorColor());
}

TEST_F(WexDateCombo2Test, TheSeparatorTIsRefused)
{
    // A known separator is set first, so that the check after each refusal can show the old value
    // was kept.
    m_Combo->SetCustomDateSeparator('/');
    for (const char separator : {'t', 'T'})
    {
        // The message is compared letter for letter, its spelling included.
        EXPECT_EQ(controls_test::AssertionText([&] { m_Combo->SetCustomDateSeparator(separator); }),
                  "TWexCustomDateCombo2.SetCustomDateSeparator : Ongeldige date seperator");
        EXPECT_EQ(m_Combo->CustomDateSeparator(), '/');
    }
}

TEST_F(WexDateCombo2Test, PageAndArrowKeysStepTheDate)
{
    // The steps run on from one another, so their order matters. Page Up from 31 March lands on 29
    // February, the last day of that leap month, and Page Down then gives 29 March: the 31 is not
    // remembered. Control turns the month step into a year step.
    m_Combo->SetDateTime(EncodeDate(2000, 3, 31));
    const struct
    {
        int Key;
        bool Control;
        TDateTime Date;
    } steps[] = {
        {VK_PRIOR, false, EncodeDate(2000, 2, 29)}, {VK_NEXT, false, EncodeDate(2000, 3, 29)},
        {VK_NEXT, true, EncodeDate(2001, 3, 29)},   {VK_UP, false, EncodeDate(2001, 3, 28)},
        {VK_DOWN, false, EncodeDate(2001, 3, 29)},  {VK_PRIOR, true, EncodeDate(2000, 3, 29)},
    };
    for (const auto& step : steps)
    {
        PressKey(step.Key, false, step.Control);
        EXPECT_EQ(m_Combo->DateTime(), step.Date);
    }
    m_Combo->SetDateTime(EncodeDate(2000, 12, 15));
    PressKey(VK_NEXT);
    EXPECT_EQ(m_Combo->DateTime(), EncodeDate(2001, 1, 15)) << "December goes on to January";
}

TEST_F(WexDateCombo2Test, TheCalendarTakesAClickedDayAndEnterDoesNothing)
{
    m_Combo->SetDateTime(EncodeDate(2000, 10, 10));
    PressKey(VK_F4);
    ASSERT_TRUE(m_Combo->DroppedDown());
    TWexPopupCalendar& calendar = m_Combo->Calendar();
    EXPECT_EQ(calendar.Value(), EncodeDate(2000, 10, 10));
    // The calendar's top is a screen coordinate, one pixel less than the combo's height below its
    // client origin.
    EXPECT_EQ(calendar.Top(), m_Combo->ClientOrigin().y + m_Combo->Height() - 1);
    PressKey(VK_RETURN);
    EXPECT_TRUE(m_Combo->DroppedDown()) << "Enter does not take the calendar's date";

    // Month cells count from zero, so cell 10 is November, the month 11 checked below.
    const RECT month = TWexCalendar::MonthCellRect(10);
    ClickOn(calendar, (month.left + month.right) / 2, (month.top + month.bottom) / 2);
    EXPECT_TRUE(m_Combo->DroppedDown()) << "choosing a month leaves it open";
    // The index is a place in the day grid, not a day number, so the expected date is asked of the
    // calendar itself. It is read after the popup closes, which relies on the calendar still
    // showing November.
    const RECT day = TWexCalendar::DayCellRect(10);
    ClickOn(calendar, (day.left + day.right) / 2, (day.top + day.bottom) / 2);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->DateTime(), calendar.DayCellDate(10));
    EXPECT_EQ(DecodeDate(m_Combo->DateTime()).Month, 11);
    EXPECT_TRUE(m_Combo->Focused());

    PressKey(VK_F4);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(m_Combo->DroppedDown());
}
} // namespace

namespace
{
TEST_F(WexDateCombo2Test, ClicksOnTheButtonOrTheTextToggleTheCalendar)
{
    EXPECT_EQ(m_Combo->Button().Width(), 18);
    // Ten pixels from the right edge falls within the 18-pixel button. The second click on the
    // same spot must close the calendar and not open it again.
    const int button = m_Combo->Width() - 10;
    ClickOn(*m_Combo, button, 10);
    EXPECT_TRUE(m_Combo->DroppedDown()) << "the button opens it once";
    ClickOn(*m_Combo, button, 10);
    EXPECT_FALSE(m_Combo->DroppedDown());
    ClickOn(*m_Combo, 20, 10);
    EXPECT_TRUE(m_Combo->DroppedDown()) << "a click into the text of a combo without new values";
    ClickOn(*m_Combo, 20, 10);
    EXPECT_FALSE(m_Combo->DroppedDown());
}
} // namespace
