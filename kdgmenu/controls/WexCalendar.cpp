/*
 * Draws a one-month calendar by hand and turns mouse presses on it into a chosen date. The same
 * rectangle methods place the years, months and days for painting and for hit testing, so the two
 * agree. MouseDown changes the date through SetValue and notes in flags what was hit; Click, which
 * comes afterwards, raises the matching events. The year bar has its own m_ViewYear, so paging
 * through years leaves the date and the day grid alone until a year is picked.
 */
#include "WexCalendar.h"

#include "DateParts.h"

#include "vcl/FormatSettings.h"

#include "win32/GdiPaint.h"

#include <cmath>
#include <string>

namespace
{
// Client pixels, with right and bottom exclusive as PtInRect treats them. kDayBox holds 7 columns
// and 6 rows of 25 pixels (175 x 150); kDayArea adds the week numbers to its left and the day
// names above it.
constexpr RECT kPriorButton{5, 5, 30, 23};
constexpr RECT kNextButton{179, 5, 204, 23};
constexpr RECT kYearBar{5, 5, 204, 23};
constexpr RECT kMonthArea{5, 27, 203, 57};
constexpr RECT kDayBox{29, 80, 204, 230};
constexpr RECT kDayArea{6, 63, 204, 230};
constexpr int kTodayWidth = 104;
constexpr int kTodayTop = 235;
constexpr int kTodayBottom = 253;
constexpr int kCellSize = 25;
constexpr int kGlyphWidth = 14;
constexpr int kGlyphHeight = 12;

constexpr std::array<const char*, 12> kMonthNames = {"jan", "feb", "mar", "apr", "mei", "jun",
                                                     "jul", "aug", "sep", "okt", "nov", "dec"};
// Monday comes first, as in the grid: DayNameRect(0) stands above the first column of DayCellRect.
constexpr std::array<const char*, 7> kDayNames = {"ma", "di", "wo", "do", "vr", "za", "zo"};
const char* const kTodayText = "Vandaag";

RECT TodayButtonRect(int a_Width)
{
    const int left = (a_Width - kTodayWidth) / 2;
    return {left, kTodayTop, left + kTodayWidth, kTodayBottom};
}

RECT DayNameRect(int a_Day)
{
    return {29 + kCellSize * a_Day, 63, 54 + kCellSize * a_Day, 80};
}

bool Inside(const RECT& a_Rect, POINT a_Point)
{
    return PtInRect(&a_Rect, a_Point) != FALSE;
}
} // namespace

std::unique_ptr<vcl::TBitmap> MakeYearArrowGlyph(bool a_Next)
{
    auto glyph = std::make_unique<vcl::TBitmap>();
    glyph->SetSize(kGlyphWidth, kGlyphHeight);
    vcl::TCanvas& canvas = glyph->Canvas();
    // Fuchsia marks the pixels to leave out when drawing, so it must equal the transparent colour
    // set below.
    canvas.Brush().Color = vcl::clFuchsia;
    canvas.FillRect({0, 0, kGlyphWidth, kGlyphHeight});
    // A triangle five columns deep, nine rows high at its base, pointing sideways.
    for (int column = 0; column < 5; ++column)
    {
        // Each column loses a row at both ends: column 0 fills rows 1 to 9, column 4 only row 5.
        // The tip is at x 9 for next and at x 4 for prior.
        const int x = a_Next ? 5 + column : 8 - column;
        for (int y = 2 + column; y < 11 - column; ++y)
        {
            canvas.SetPixel(x, y - 1, vcl::clBlack);
        }
    }
    glyph->SetTransparentColor(vcl::clFuchsia);
    glyph->SetTransparent(true);
    return glyph;
}

TWexCalendar::TWexCalendar(vcl::TComponent* a_Owner)
    : vcl::TCustomControl(a_Owner), m_PriorGlyph(MakeYearArrowGlyph(false)),
      m_NextGlyph(MakeYearArrowGlyph(true))
{
    SetColor(vcl::clWindow);
    SetTabStop(false);
    SetBounds(Left(), Top(), kWidth, kHeight);
    m_Value = -1; // differs from every date, so that today is taken in full
    SetValue(vcl::Date());
}

TWexCalendar::~TWexCalendar() noexcept(false) = default;

// The layout consists of fixed pixels, so only the position is taken over.
void TWexCalendar::SetBounds(int a_Left, int a_Top, int /*a_Width*/, int /*a_Height*/)
{
    vcl::TCustomControl::SetBounds(a_Left, a_Top, kWidth, kHeight);
}

// The time of day is dropped, so dates compare as whole days. An unchanged date returns early and
// leaves m_ViewYear where paging put it; a new one brings the year bar back to its own year.
void TWexCalendar::SetValue(vcl::TDateTime a_Value)
{
    const vcl::TDateTime value = std::floor(a_Value);
    if (value == m_Value)
    {
        return;
    }
    m_Value = value;
    const TDateParts parts = DecodeDate(value);
    m_Year = parts.Year;
    m_Month = parts.Month;
    m_Day = parts.Day;
    m_ViewYear = m_Year;
    Invalidate();
}

void TWexCalendar::SetBorder(bool a_Value)
{
    if (a_Value != m_Border)
    {
        m_Border = a_Value;
        Invalidate();
    }
}

// Moves only the years on show. The date changes when SelectYear is called, so just the year bar
// needs painting.
void TWexCalendar::PriorYear()
{
    --m_ViewYear;
    InvalidateArea(kYearBar);
}

void TWexCalendar::NextYear()
{
    ++m_ViewYear;
    InvalidateArea(kYearBar);
}

void TWexCalendar::SelectYear(int a_Delta)
{
    const int year = m_ViewYear + a_Delta;
    int day = m_Day;
    // Only February 29 can be missing in another year, so one step back, to the 28th, is enough.
    if (!IsValidDate(year, m_Month, day))
    {
        --day;
    }
    SetValue(vcl::EncodeDate(year, m_Month, day));
    Invalidate();
    // Calls the base and not the override, so the day, month and year events are not raised from
    // here.
    vcl::TCustomControl::Click();
}

// Rounds the weeks since January 1 to the nearest whole number, which suits Mondays, the days that
// PaintDayCell passes. If January 1 is a Wednesday, Monday the 6th is 5 days on; 5 / 7 rounds to
// 1, so it starts week 2.
int TWexCalendar::WeekOfYear(vcl::TDateTime a_Date)
{
    const vcl::TDateTime date = std::floor(a_Date);
    const vcl::TDateTime first = vcl::EncodeDate(DecodeDate(date).Year, 1, 1);
    const int weekDay = DayOfWeek(first);
    int days = static_cast<int>(date - first);
    // DayOfWeek counts from Sunday as 1. In a year that starts on a Sunday or Saturday the count
    // begins at the first Monday, which makes that Monday week 1.
    if (weekDay == 1)
    {
        days -= 1;
    }
    else if (weekDay == 7)
    {
        days -= 2;
    }
    const int week = static_cast<int>(std::nearbyint(days / 7.0)) + 1;
    // If the week after this one is already week 2, this late December week is week 1 of the new
    // year.
    if ((week == 52 || week == 53) && WeekOfYear(date + 7) == 2)
    {
        return 1;
    }
    return week;
}

// Cells count from 1 in rows of 7: cell 8 starts the second row at x 29, y 105.
RECT TWexCalendar::DayCellRect(int a_Cell)
{
    const int x = 29 + kCellSize * ((a_Cell - 1) % 7);
    const int y = 80 + kCellSize * ((a_Cell - 1) / 7);
    return {x, y, x + kCellSize, y + kCellSize};
}

// Months count from 0 here, six to a row. A cell is one pixel larger than the 33 x 15 step, so
// neighbours share a border line; August (7) starts at x 38, y 42.
RECT TWexCalendar::MonthCellRect(int a_Month)
{
    const int x = 5 + 33 * (a_Month % 6);
    const int y = a_Month < 6 ? 27 : 42;
    return {x, y, x + 34, y + 16};
}

RECT TWexCalendar::YearCellRect(int a_Delta)
{
    const int left = 79 + 50 * a_Delta;
    return {left, 5, left + 51, 23};
}

vcl::TDateTime TWexCalendar::DayCellDate(int a_Cell) const
{
    const vcl::TDateTime first = vcl::EncodeDate(m_Year, m_Month, 1);
    // Cell 1 is the Monday on or before the 1st. If the 1st is a Thursday (4), cell 1 lies three
    // days earlier and the 1st is in cell 4.
    return first - DayOfTheWeek(first) + 1 + (a_Cell - 1);
}

// The flags come from the last MouseDown, which clears them before it tests the point, so an
// earlier press raises nothing here.
void TWexCalendar::Click()
{
    vcl::TCustomControl::Click();
    if (m_DayClicked)
    {
        Fire(m_OnDayClick);
    }
    if (m_MonthClicked)
    {
        Fire(m_OnMonthClick);
    }
    if (m_YearClicked)
    {
        Fire(m_OnYearClick);
    }
}

void TWexCalendar::Fire(const vcl::TNotifyEvent& a_Event)
{
    if (a_Event.Method != nullptr)
    {
        a_Event(this);
    }
}

void TWexCalendar::InvalidateArea(const RECT& a_Rect)
{
    // Without a window there is nothing to repaint, and asking for Handle would create one. FALSE
    // skips erasing, because Paint fills the client area itself.
    if (HandleAllocated())
    {
        InvalidateRect(Handle(), &a_Rect, FALSE);
    }
}

// Background and frame come first, since the parts draw over them. The helpers share one canvas,
// so each sets the colours it needs instead of relying on the one before.
void TWexCalendar::Paint()
{
    vcl::TCanvas& canvas = Canvas();
    canvas.Font().SetName("MS Sans Serif");
    canvas.Font().SetSize(8);
    canvas.Font().SetStyle(0);
    canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
    canvas.Brush().Color = Color();
    canvas.FillRect(ClientRect());
    if (m_Border)
    {
        canvas.Pen().Color = vcl::clBlack;
        canvas.Rectangle(0, 0, Width(), Height());
    }
    PaintYearBar(canvas);
    PaintTodayButton(canvas);
    PaintMonths(canvas);
    PaintDays(canvas);
}

void TWexCalendar::PaintYearBar(vcl::TCanvas& a_Canvas)
{
    const auto button = [&](const RECT& a_Rect, const vcl::TBitmap& a_Glyph)
    {
        a_Canvas.Pen().Color = vcl::clWhite;
        a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        a_Canvas.Brush().Color = Color();
        a_Canvas.Rectangle(a_Rect.left, a_Rect.top, a_Rect.right, a_Rect.bottom);
        DrawCenteredGlyph(a_Canvas, a_Rect, a_Glyph);
    };
    button(kPriorButton, *m_PriorGlyph);
    for (int delta = -1; delta <= 1; ++delta)
    {
        const RECT cell = YearCellRect(delta);
        const int year = m_ViewYear + delta;
        // Compared with the date's own year, so no cell is highlighted once paging has moved that
        // year out of view.
        const bool chosen = year == m_Year;
        a_Canvas.Pen().Color = vcl::clWhite;
        a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        a_Canvas.Brush().Color = chosen ? vcl::clHighlight : Color();
        a_Canvas.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
        a_Canvas.Font().SetColor(chosen ? vcl::clHighlightText : vcl::clBtnText);
        DrawCenteredText(a_Canvas, cell, std::to_string(year));
    }
    button(kNextButton, *m_NextGlyph);
}

void TWexCalendar::PaintTodayButton(vcl::TCanvas& a_Canvas)
{
    const RECT button = TodayButtonRect(Width());
    // White left and top edges with shadowed right and bottom ones make the button look raised.
    // LineTo leaves out its end point, hence the extra pixel in the last line.
    a_Canvas.Pen().Color = vcl::clWhite;
    a_Canvas.MoveTo(button.left, button.bottom - 1);
    a_Canvas.LineTo(button.left, button.top);
    a_Canvas.LineTo(button.right - 1, button.top);
    a_Canvas.Pen().Color = vcl::clBtnShadow;
    a_Canvas.LineTo(button.right - 1, button.bottom - 1);
    a_Canvas.LineTo(button.left - 1, button.bottom - 1);
    const int height = button.bottom - button.top;
    a_Canvas.Pen().Color = vcl::clRed;
    // The width must go back to 1 after the circle, because later lines and frames use the same
    // pen.
    a_Canvas.Pen().Width = 2;
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsClear;
    a_Canvas.Ellipse(button.left + 4, button.top + 3, button.left + height - 1, button.bottom - 2);
    a_Canvas.Pen().Width = 1;
    a_Canvas.Font().SetColor(vcl::clBtnText);
    const int y = (button.top + button.bottom - a_Canvas.TextHeight("Xy")) / 2;
    a_Canvas.TextOut(button.left + 30, y, kTodayText);
}

void TWexCalendar::PaintMonths(vcl::TCanvas& a_Canvas)
{
    for (int month = 0; month < 12; ++month)
    {
        const RECT cell = MonthCellRect(month);
        const bool chosen = month + 1 == m_Month;
        a_Canvas.Pen().Color = vcl::clWhite;
        a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        a_Canvas.Brush().Color = chosen ? vcl::clHighlight : Color();
        a_Canvas.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
        a_Canvas.Font().SetColor(chosen ? vcl::clHighlightText : vcl::clBtnText);
        DrawCenteredText(a_Canvas, cell, kMonthNames[static_cast<size_t>(month)]);
    }
}

void TWexCalendar::PaintDays(vcl::TCanvas& a_Canvas)
{
    a_Canvas.Font().SetColor(vcl::clBtnText);
    for (int day = 0; day < 7; ++day)
    {
        DrawCenteredText(a_Canvas, DayNameRect(day), kDayNames[static_cast<size_t>(day)]);
    }
    a_Canvas.Pen().Color = vcl::clWindowText;
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
    a_Canvas.Brush().Color = vcl::clWindow;
    a_Canvas.Rectangle(kDayBox.left, kDayBox.top, kDayBox.right, kDayBox.bottom);
    // These lines continue the box's top and bottom edges over the week number column; 229 is the
    // box's last pixel row.
    a_Canvas.MoveTo(6, 80);
    a_Canvas.LineTo(29, 80);
    a_Canvas.MoveTo(6, 229);
    a_Canvas.LineTo(29, 229);
    for (int cell = 1; cell <= kDayCells; ++cell)
    {
        PaintDayCell(a_Canvas, cell);
    }
}

void TWexCalendar::PaintDayCell(vcl::TCanvas& a_Canvas, int a_Cell)
{
    const RECT cell = DayCellRect(a_Cell);
    const vcl::TDateTime date = DayCellDate(a_Cell);
    const TDateParts parts = DecodeDate(date);
    const bool selected = date == m_Value;
    const bool today = date == vcl::Date();
    const bool otherMonth = parts.Month != m_Month;
    const bool hot = a_Cell == m_HotCell;

    vcl::TColor brush = vcl::clWindow;
    vcl::TColor font = vcl::clWindowText;
    if (selected)
    {
        brush = vcl::clHighlight;
        font = vcl::clHighlightText;
    }
    else if (hot)
    {
        brush = vcl::clBtnFace;
        font = vcl::clBtnText;
    }
    // The pen colours today's ring: red in the shown month, grey in a neighbouring one. Days of
    // other months also get a grey number, whatever was chosen above.
    a_Canvas.Pen().Color = otherMonth ? vcl::clBtnShadow : vcl::clRed;
    if (otherMonth)
    {
        font = vcl::clBtnShadow;
    }
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
    a_Canvas.Brush().Color = brush;
    RECT inset = cell;
    // Today gets a ring filled with the brush, so it can show selection or hover as well. Other
    // selected or hot days get a 15 x 15 block (25 less 5 on both sides); plain days keep the
    // box's background.
    if (today)
    {
        InflateRect(&inset, -2, -2);
        a_Canvas.Pen().Width = 2;
        a_Canvas.Ellipse(inset.left + 1, inset.top + 1, inset.right, inset.bottom);
        a_Canvas.Pen().Width = 1;
    }
    else if (selected || hot)
    {
        InflateRect(&inset, -5, -5);
        a_Canvas.FillRect(inset);
    }
    // The handler may change the font for a single day; the saved copy keeps that from reaching
    // the next cells. It runs after the colour is set, so its choice wins.
    vcl::TFont saved;
    saved.Assign(a_Canvas.Font());
    a_Canvas.Font().SetColor(font);
    if (m_OnGetDayFont)
    {
        m_OnGetDayFont(this, date, a_Canvas.Font());
    }
    DrawCenteredText(a_Canvas, cell, std::to_string(parts.Day));
    a_Canvas.Font().Assign(saved);
    a_Canvas.Font().SetColor(vcl::clBtnText);
    // Mondays fill the first column, so each row gets one week number. The first row needs no
    // separator, because PaintDays has drawn the line at 80.
    if (DayOfTheWeek(date) == 1)
    {
        const RECT week{6, cell.top, 29, cell.bottom};
        DrawCenteredText(a_Canvas, week, std::to_string(WeekOfYear(date)));
        if (a_Cell > 7)
        {
            a_Canvas.Pen().Color = vcl::clBtnShadow;
            a_Canvas.MoveTo(6, cell.top);
            a_Canvas.LineTo(29, cell.top);
        }
    }
}

// The clear brush keeps the cell's colour behind the text, and the brush is solid again on return.
// The height comes from a fixed sample, so texts in a row line up whatever letters they hold.
void TWexCalendar::DrawCenteredText(vcl::TCanvas& a_Canvas, const RECT& a_Rect, const std::string& a_Text)
{
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsClear;
    const int x = (a_Rect.left + a_Rect.right - a_Canvas.TextWidth(a_Text)) / 2;
    const int y = (a_Rect.top + a_Rect.bottom - a_Canvas.TextHeight("Xy")) / 2;
    a_Canvas.TextOut(x, y, a_Text);
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
}

void TWexCalendar::DrawCenteredGlyph(vcl::TCanvas& a_Canvas, const RECT& a_Rect, const vcl::TBitmap& a_Glyph)
{
    const int x = (a_Rect.left + a_Rect.right - a_Glyph.Width()) / 2;
    const int y = (a_Rect.top + a_Rect.bottom - a_Glyph.Height()) / 2;
    a_Canvas.Draw(x, y, a_Glyph);
}

// Gives 0 outside the grid and for days of neighbouring months, so those never become hot.
int TWexCalendar::InMonthCellAt(POINT a_Point) const
{
    for (int cell = 1; cell <= kDayCells; ++cell)
    {
        if (Inside(DayCellRect(cell), a_Point))
        {
            return DecodeDate(DayCellDate(cell)).Month == m_Month ? cell : 0;
        }
    }
    return 0;
}

void TWexCalendar::SelectMonth(int a_Month)
{
    int day = m_Day;
    // Steps down to the month's last day when needed: 31 becomes 30 in April. Every month has a
    // 28th, so the loop ends there at the latest.
    while (!IsValidDate(m_Year, a_Month, day))
    {
        --day;
    }
    SetValue(vcl::EncodeDate(m_Year, a_Month, day));
    InvalidateArea(kMonthArea);
    InvalidateArea(kDayArea);
}

void TWexCalendar::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    const POINT point{a_X, a_Y};
    m_DayClicked = m_MonthClicked = m_YearClicked = false;
    if (Inside(kPriorButton, point))
    {
        PriorYear();
    }
    else if (Inside(kNextButton, point))
    {
        NextYear();
    }
    for (int delta = -1; delta <= 1; ++delta)
    {
        if (Inside(YearCellRect(delta), point))
        {
            SelectYear(delta);
            m_YearClicked = true;
            break;
        }
    }
    // Sets none of the flags, so Click then raises no day, month or year event.
    if (Inside(TodayButtonRect(Width()), point))
    {
        SetValue(vcl::Date());
        Invalidate();
    }
    for (int cell = 1; cell <= kDayCells; ++cell)
    {
        const RECT rect = DayCellRect(cell);
        if (!Inside(rect, point))
        {
            continue;
        }
        const vcl::TDateTime date = DayCellDate(cell);
        // Days of the neighbouring months are shown but do not react to a press.
        if (DecodeDate(date).Month == m_Month)
        {
            m_DayClicked = true;
            // The old selection must be looked up before SetValue, while m_Value still holds it.
            for (int old = 1; old <= kDayCells; ++old)
            {
                if (DayCellDate(old) == m_Value)
                {
                    InvalidateArea(DayCellRect(old));
                }
            }
            SetValue(date);
            InvalidateArea(rect);
        }
        break;
    }
    for (int month = 0; month < 12; ++month)
    {
        // Pressing the month already chosen still counts as a month click, although the date stays
        // the same.
        m_MonthClicked = Inside(MonthCellRect(month), point);
        if (m_MonthClicked)
        {
            if (month + 1 != m_Month)
            {
                SelectMonth(month + 1);
            }
            break;
        }
    }
    // The base comes last, so a mouse handler already sees the new date.
    vcl::TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

void TWexCalendar::MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    const int cell = InMonthCellAt({a_X, a_Y});
    // Repaints only when the hot cell changes, and then just the old and the new cell; 0 stands
    // for no hot cell.
    if (cell != m_HotCell)
    {
        if (m_HotCell != 0)
        {
            InvalidateArea(DayCellRect(m_HotCell));
        }
        m_HotCell = cell;
        if (cell != 0)
        {
            InvalidateArea(DayCellRect(cell));
        }
    }
    vcl::TCustomControl::MouseMove(a_Shift, a_X, a_Y);
}
