/*
 * Turns typed text, calendar clicks and arrow keys into a date and shows that date in the chosen
 * format. Typed text goes through DoIncSearch, which tries Dutch day words, then a bare day
 * number, then a full date. PositionPopup hands the item's date to the calendar and GetPopupItem
 * brings the clicked one back; ItemToText writes the item into the edit. Parsing and formatting
 * both rely on the platform's global date settings, so each swaps in the combo's pattern and
 * separator for its duration.
 */
#include "WexDateCombo2.h"

#include "DateParts.h"

#include "vcl/FormatSettings.h"
#include "vcl/SysUtils.h"

#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/Window.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace
{
constexpr int kButtonWidth = 18;

struct TDayWord
{
    const char* Word;
    int Offset;  // days from today, for the relative words
    int WeekDay; // Monday 1 .. Sunday 7 for the weekday names, else 0
};

// The order decides what a short prefix means, as the first match wins: "m" gives Morgen and "ma"
// Maandag, "v" gives Vandaag and "vr" Vrijdag, "d" gives Dinsdag and "do" Donderdag.
constexpr std::array<TDayWord, 12> kDayWords = {{
    {"Eergisteren", -2, 0},
    {"Gisteren", -1, 0},
    {"Vandaag", 0, 0},
    {"Morgen", 1, 0},
    {"Overmorgen", 2, 0},
    {"Maandag", 0, 1},
    {"Dinsdag", 0, 2},
    {"Woensdag", 0, 3},
    {"Donderdag", 0, 4},
    {"Vrijdag", 0, 5},
    {"Zaterdag", 0, 6},
    {"Zondag", 0, 7},
}};

// The day, month and year parts of each format, in the order written.
constexpr std::array<std::array<const char*, 3>, DF_SHORTDATE> kFormatParts = {{
    {"dd", "mm", "yy"},
    {"dd", "mm", "yyyy"},
    {"mm", "dd", "yy"},
    {"mm", "dd", "yyyy"},
    {"d", "mm", "yy"},
    {"d", "mm", "yyyy"},
    {"mm", "d", "yy"},
    {"mm", "d", "yyyy"},
    {"dd", "m", "yy"},
    {"dd", "m", "yyyy"},
    {"m", "dd", "yy"},
    {"m", "dd", "yyyy"},
    {"d", "m", "yy"},
    {"d", "m", "yyyy"},
    {"m", "d", "yy"},
    {"m", "d", "yyyy"},
}};

// The length test must come first, as std::equal would otherwise read past the word. An empty
// prefix matches every word, so callers deal with empty text beforehand.
bool StartsWithIgnoringCase(const std::string& a_Word, const std::string& a_Prefix)
{
    return a_Prefix.size() <= a_Word.size() &&
           std::equal(a_Prefix.begin(), a_Prefix.end(), a_Word.begin(),
                      [](char a_Left, char a_Right)
                      {
                          return std::tolower(static_cast<unsigned char>(a_Left)) ==
                                 std::tolower(static_cast<unsigned char>(a_Right));
                      });
}

const TWexDateComboItem& AsDateItem(const TWexComboItem& a_Item)
{
    const auto* item = dynamic_cast<const TWexDateComboItem*>(&a_Item);
    VCL_ASSERT(item != nullptr, "Assertion failure");
    return *item;
}

TWexDateComboItem& AsDateItem(TWexComboItem& a_Item)
{
    // Casting const away is sound here because the caller passed in a modifiable item.
    return const_cast<TWexDateComboItem&>(AsDateItem(static_cast<const TWexComboItem&>(a_Item)));
}

// While alive, the platform formats and reads dates in the combo's pattern and separator.
class TDateSettingsScope
{
public:
    // The old values are saved by the initialisers before the body overwrites them. The destructor
    // puts them back even when a conversion raises, which matters because the settings are global
    // to the program.
    TDateSettingsScope(const std::string& a_Pattern, char a_Separator)
        : m_Pattern(vcl::FormatSettings().ShortDateFormat), m_Separator(vcl::FormatSettings().DateSeparator)
    {
        vcl::FormatSettings().ShortDateFormat = a_Pattern;
        vcl::FormatSettings().DateSeparator = a_Separator;
    }
    ~TDateSettingsScope()
    {
        vcl::FormatSettings().ShortDateFormat = m_Pattern;
        vcl::FormatSettings().DateSeparator = m_Separator;
    }
    TDateSettingsScope(const TDateSettingsScope&) = delete;
    TDateSettingsScope& operator=(const TDateSettingsScope&) = delete;

private:
    std::string m_Pattern;
    char m_Separator;
};
} // namespace

void TWexDateComboItem::SetDate(vcl::TDateTime a_Value)
{
    if (a_Value != m_Date)
    {
        m_Date = a_Value;
        SetIsNull(false);
        Changed();
    }
}

void TWexDateComboItem::Assign(const TWexComboItem& a_Item)
{
    // The date is copied before the base's Assign, so whatever that sets off already finds the new
    // date.
    m_Date = AsDateItem(a_Item).m_Date;
    TWexComboItem::Assign(a_Item);
}

bool TWexDateComboItem::IsEqual(const TWexComboItem& a_Item) const
{
    return m_Date == AsDateItem(a_Item).m_Date;
}

TWexPopupCalendar::TWexPopupCalendar(vcl::TComponent* a_Owner) : TWexCalendar(a_Owner)
{
    SetVisible(false);
    SetTabStop(false);
    SetColor(vcl::clBtnFace);
}

TWexCustomDateCombo2* TWexPopupCalendar::GetCombo() const
{
    // The calendar is created without an owner and learns its combo from InitPopup, so it cannot
    // be used before that has run.
    VCL_ASSERT(m_Combo != nullptr, ClassName() + ".GetCombo :Owner is geen TWexCustomDateCombo2");
    return m_Combo;
}

void TWexPopupCalendar::CreateParams(TCreateParams& a_Params)
{
    TWexCalendar::CreateParams(a_Params);
    // Without a parent the calendar is a top-level window and can extend beyond the form; the tool
    // window style keeps it off the taskbar.
    a_Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    a_Params.WndParent = nullptr;
}

void TWexPopupCalendar::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWexCalendar::MouseUp(a_Button, a_Shift, a_X, a_Y);
    // Only a click on a day accepts and closes; other clicks in the calendar leave it open.
    if (DayClicked())
    {
        GetCombo()->CloseUp(true);
    }
}

void TWexPopupCalendar::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEACTIVATE)
    {
        // The click is still delivered, but the calendar's window is not activated, so the focus
        // stays in the combo's edit.
        a_Message.Result = MA_NOACTIVATE;
        return;
    }
    TWexCalendar::WndProc(a_Message);
}

TWexCustomDateCombo2::TWexCustomDateCombo2(vcl::TComponent* a_Owner)
    : TWexComboBase(a_Owner), m_CustomDateSeparator(vcl::FormatSettings().DateSeparator)
{
    SetIncSearchDelay(0);
    SetAllowNew(false);
    // The combo completes day words itself, in CompleteText.
    SetAutoComplete(false);
    SetAlignment(vcl::TAlignment::taLeftJustify);
    SetButtonKind(bkCalendar);
    SetButtonWidth(kButtonWidth);
}

TWexCustomDateCombo2::~TWexCustomDateCombo2() noexcept(false) = default;

TWexPopupCalendar& TWexCustomDateCombo2::Calendar()
{
    auto* calendar = dynamic_cast<TWexPopupCalendar*>(&Popup());
    VCL_ASSERT(calendar != nullptr, "Assertion failure");
    return *calendar;
}

TWexDateComboItem& TWexCustomDateCombo2::DateItem()
{
    return AsDateItem(Item());
}

void TWexCustomDateCombo2::SetDateTime(vcl::TDateTime a_Value)
{
    DateItem().SetDate(a_Value);
    DoItemChange();
}

void TWexCustomDateCombo2::SetCustomDateFormat(TWexCustomDateFormat a_Value)
{
    if (a_Value != m_CustomDateFormat)
    {
        m_CustomDateFormat = a_Value;
        ItemToText();
    }
}

void TWexCustomDateCombo2::SetCustomDateSeparator(char a_Value)
{
    VCL_ASSERT(a_Value != 't' && a_Value != 'T',
               ClassName() + ".SetCustomDateSeparator : Ongeldige date seperator");
    if (a_Value != m_CustomDateSeparator)
    {
        m_CustomDateSeparator = a_Value;
        ItemToText();
    }
}

char TWexCustomDateCombo2::SeparatorInForce() const
{
    // DF_SHORTDATE takes the separator, like the pattern, from the live settings, so a custom
    // separator has no effect there.
    return m_CustomDateFormat == DF_SHORTDATE ? vcl::FormatSettings().DateSeparator : m_CustomDateSeparator;
}

std::string TWexCustomDateCombo2::GetDateFormatString() const
{
    if (m_CustomDateFormat == DF_SHORTDATE)
    {
        return vcl::FormatSettings().ShortDateFormat;
    }
    // The table ends just before DF_SHORTDATE, so that value must have returned above. The parts
    // dd, mm and yyyy give "dd/mm/yyyy".
    const auto& parts = kFormatParts[static_cast<size_t>(m_CustomDateFormat)];
    // "/" is the platform's place of the date separator.
    return std::string(parts[0]) + "/" + parts[1] + "/" + parts[2];
}

std::unique_ptr<TWexComboItem> TWexCustomDateCombo2::NewItem()
{
    return std::make_unique<TWexDateComboItem>(this);
}

vcl::TWinControl* TWexCustomDateCombo2::NewPopup()
{
    return new TWexPopupCalendar(nullptr);
}

void TWexCustomDateCombo2::InitPopup()
{
    Calendar().SetCombo(this);
}

void TWexCustomDateCombo2::CompleteText(const std::string& a_Typed, const std::string& a_Full)
{
    SetText(a_Full);
    // The added part is left selected so that the next keystroke replaces it: typing "ma" shows
    // "Maandag" with the last five letters selected.
    SetSelStart(static_cast<int>(a_Typed.size()));
    SetSelLength(static_cast<int>(a_Full.size() - a_Typed.size()));
}

bool TWexCustomDateCombo2::CompleteKeyword(const std::string& a_Text, vcl::TDateTime& a_Date)
{
    const vcl::TDateTime today = vcl::Date();
    for (const TDayWord& word : kDayWords)
    {
        if (!StartsWithIgnoringCase(word.Word, a_Text))
        {
            continue;
        }
        if (word.WeekDay == 0)
        {
            a_Date = today + word.Offset;
        }
        else
        {
            // Starting from tomorrow makes a weekday lie one to seven days ahead: "maandag" typed
            // on a Monday means next week's, and "dinsdag" on a Wednesday is six days away.
            a_Date = today + 1;
            while (DayOfTheWeek(a_Date) != word.WeekDay)
            {
                a_Date += 1;
            }
        }
        CompleteText(a_Text, word.Word);
        return true;
    }
    return false;
}

bool TWexCustomDateCombo2::DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item)
{
    TWexDateComboItem& item = AsDateItem(a_Item);
    // Empty text is a valid answer, no date. It has to be caught here, because as a prefix it
    // would match the first day word.
    if (a_Text.empty())
    {
        item.Clear();
        return true;
    }
    vcl::TDateTime date = 0;
    bool known = CompleteKeyword(a_Text, date);
    // At most two characters, all digits, keeps std::stoi from failing or overflowing in the tests
    // below.
    const bool digits =
        a_Text.size() <= 2 &&
        std::all_of(a_Text.begin(), a_Text.end(),
                    [](char a_Char) { return std::isdigit(static_cast<unsigned char>(a_Char)) != 0; });
    if (!known && digits && std::stoi(a_Text) >= 1 && std::stoi(a_Text) <= 31)
    {
        const int wanted = std::stoi(a_Text);
        date = vcl::Date();
        // The search starts with today and runs forward: on the 20th, "20" is today and "5" is the
        // 5th of next month. Months without the day are passed over, so "31" on 1 April gives 31
        // May.
        while (DecodeDate(date).Day != wanted)
        {
            date += 1;
        }
        known = true;
    }
    // Stays in force until the method returns, so StrToDate reads the fields in the order and with
    // the separator the combo displays.
    TDateSettingsScope settings(GetDateFormatString(), SeparatorInForce());
    if (known)
    {
        item.SetDate(date);
        return true;
    }
    try
    {
        item.SetDate(vcl::StrToDate(a_Text));
    }
    catch (const vcl::EConvertError&)
    {
        // Unreadable text empties the item and reports failure, so no earlier date is left behind;
        // other exceptions pass through.
        item.Clear();
        return false;
    }
    return true;
}

void TWexCustomDateCombo2::GetPopupItem(TWexComboItem& a_Item)
{
    AsDateItem(a_Item).SetDate(Calendar().Value());
}

void TWexCustomDateCombo2::TextToItem(const std::string& /*a_Text*/, TWexComboItem& a_Item)
{
    // Typed text becomes a date in DoIncSearch; here the text is ignored and the item simply
    // emptied.
    a_Item.Clear();
}

void TWexCustomDateCombo2::PositionPopup()
{
    // Without a date, or with date 0, the calendar opens on today; the item itself is not given
    // that date here.
    const bool empty = DateItem().IsNull() || DateItem().Date() == 0;
    Calendar().SetValue(empty ? vcl::Date() : DateItem().Date());
}

void TWexCustomDateCombo2::ItemToText()
{
    if (DateItem().IsNull())
    {
        SetText({});
        return;
    }
    TDateSettingsScope settings(GetDateFormatString(), SeparatorInForce());
    // "ddddd" stands for the platform's short date format, which at this point is the combo's own
    // pattern.
    SetText(vcl::FormatDateTime("ddddd", DateItem().Date()));
}

void TWexCustomDateCombo2::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if (Enabled() && !ReadOnly())
    {
        const vcl::TDateTime date = DateItem().Date();
        const TDateParts parts = DecodeDate(date);
        const bool control = (a_Shift & vcl::ssCtrl) != 0;
        switch (a_Key)
        {
        case VK_PRIOR:
            // Page Up goes back a month, or a year with Ctrl, and January wraps to December of the
            // year before. The day is passed on as it is, so 31 March asks for 31 February and
            // SafeEncodeDate has to deal with that.
            SetDateTime(control
                            ? SafeEncodeDate(parts.Year - 1, parts.Month, parts.Day)
                            : (parts.Month == 1 ? SafeEncodeDate(parts.Year - 1, 12, parts.Day)
                                                : SafeEncodeDate(parts.Year, parts.Month - 1, parts.Day)));
            break;
        case VK_NEXT:
            SetDateTime(control
                            ? SafeEncodeDate(parts.Year + 1, parts.Month, parts.Day)
                            : (parts.Month == 12 ? SafeEncodeDate(parts.Year + 1, 1, parts.Day)
                                                 : SafeEncodeDate(parts.Year, parts.Month + 1, parts.Day)));
            break;
        case VK_UP:
            SetDateTime(date - 1);
            break;
        case VK_DOWN:
            SetDateTime(date + 1);
            break;
        default:
            break;
        }
    }
    TWexComboBase::KeyDown(a_Key, a_Shift);
}

void TWexCustomDateCombo2::KeyPress(char& a_Key)
{
    switch (a_Key)
    {
    case ' ':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case ';':
        // Common separators all become the one in force, so "1.2" is entered as "1-2" when that is
        // a dash and fits what DoIncSearch parses.
        a_Key = SeparatorInForce();
        break;
    default:
        break;
    }
    TWexComboBase::KeyPress(a_Key);
}

void TWexCustomDateCombo2::DoExit()
{
    // A search still waiting for its tick takes the typed text first, so that leaving
    // the field at once does not lose it.
    TWexComboBase::DoExit();
    // Rewrites whatever was typed from the item, so a bare "5" becomes a full date in the combo's
    // format and an emptied item leaves the field blank.
    ItemToText();
}
