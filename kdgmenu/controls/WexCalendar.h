#pragma once
// TWexCalendar: a fixed 210 x 260 month calendar drawn by the control: a year bar with
// previous and next buttons, the twelve months, six weeks of days from Monday with
// their week numbers, and a "Vandaag" button. Its texts are Dutch. It owns its two
// arrow glyphs.

#include "vcl/Bitmap.h"
#include "vcl/CustomControl.h"
#include "vcl/Variant.h"

#include <array>
#include <functional>
#include <memory>

// May change the font a day's number is written in.
using TGetFontEvent = std::function<void(vcl::TObject* a_Sender, vcl::TDateTime a_Date, vcl::TFont& a_Font)>;

class TWexCalendar : public vcl::TCustomControl
{
public:
    static constexpr int kWidth = 210;
    static constexpr int kHeight = 260;
    static constexpr int kDayCells = 42;

    // Today, the window colour, framed.
    explicit TWexCalendar(vcl::TComponent* a_Owner);
    ~TWexCalendar() noexcept(false) override;

    vcl::TDateTime Value() const { return m_Value; }
    // On a change: stored, the shown year follows, repainted.
    void SetValue(vcl::TDateTime a_Value);
    int ViewYear() const { return m_ViewYear; }
    bool Border() const { return m_Border; }
    void SetBorder(bool a_Value);

    void PriorYear();
    void NextYear();
    // The value's year becomes ViewYear + a_Delta (29 February steps back a day); OnClick.
    void SelectYear(int a_Delta);
    // The week number of the date (1 January 2000 is in week 1).
    static int WeekOfYear(vcl::TDateTime a_Date);
    // The day cell k (1 .. 42) in client coordinates.
    static RECT DayCellRect(int a_Cell);
    static RECT MonthCellRect(int a_Month);
    static RECT YearCellRect(int a_Delta);
    // The date of day cell k for the value's month.
    vcl::TDateTime DayCellDate(int a_Cell) const;
    int HotCell() const { return m_HotCell; }
    bool DayClicked() const { return m_DayClicked; }

    // Fires OnClick, then the day, month and year events of the last press.
    void Click() override;
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;

    void SetOnGetDayFont(TGetFontEvent a_Event) { m_OnGetDayFont = std::move(a_Event); }
    void SetOnDayClick(vcl::TNotifyEvent a_Event) { m_OnDayClick = a_Event; }
    void SetOnMonthClick(vcl::TNotifyEvent a_Event) { m_OnMonthClick = a_Event; }
    void SetOnYearClick(vcl::TNotifyEvent a_Event) { m_OnYearClick = a_Event; }

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y) override;

private:
    void PaintYearBar(vcl::TCanvas& a_Canvas);
    void PaintTodayButton(vcl::TCanvas& a_Canvas);
    void PaintMonths(vcl::TCanvas& a_Canvas);
    void PaintDays(vcl::TCanvas& a_Canvas);
    void PaintDayCell(vcl::TCanvas& a_Canvas, int a_Cell);
    void DrawCenteredText(vcl::TCanvas& a_Canvas, const RECT& a_Rect, const std::string& a_Text);
    void DrawCenteredGlyph(vcl::TCanvas& a_Canvas, const RECT& a_Rect, const vcl::TBitmap& a_Glyph);
    void InvalidateArea(const RECT& a_Rect);
    // The in-month day cell under the point; 0 for none.
    int InMonthCellAt(POINT a_Point) const;
    void SelectMonth(int a_Month);
    void Fire(const vcl::TNotifyEvent& a_Event);

    vcl::TDateTime m_Value = 0;
    int m_Year = 0;
    int m_Month = 0;
    int m_Day = 0;
    int m_ViewYear = 0;
    bool m_Border = true;
    std::unique_ptr<vcl::TBitmap> m_PriorGlyph;
    std::unique_ptr<vcl::TBitmap> m_NextGlyph;
    int m_HotCell = 0;
    bool m_DayClicked = false;
    bool m_MonthClicked = false;
    bool m_YearClicked = false;
    TGetFontEvent m_OnGetDayFont;
    vcl::TNotifyEvent m_OnDayClick;
    vcl::TNotifyEvent m_OnMonthClick;
    vcl::TNotifyEvent m_OnYearClick;
};

// The glyph of "CMDVORIG" (previous) or "CMDVOLGEND" (next): 14 x 12, drawn in code.
std::unique_ptr<vcl::TBitmap> MakeYearArrowGlyph(bool a_Next);
