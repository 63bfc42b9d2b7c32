#pragma once
// TWexCustomDateCombo2: the date combo: its popup is a floating calendar, its value a
// date. It reads typed dates in a configurable format and separator, completes Dutch
// day words ("Vandaag", "Morgen", weekday names), takes a lone day number as the next
// such day of the month, and steps the date with the arrow and page keys.

#include "WexCalendar.h"
#include "WexComboBase.h"

class TWexCustomDateCombo2;

class TWexDateComboItem : public TWexComboItem
{
public:
    using TWexComboItem::TWexComboItem;

    vcl::TDateTime Date() const { return m_Date; }
    // A new date: stored, not null, Changed.
    void SetDate(vcl::TDateTime a_Value);
    void Assign(const TWexComboItem& a_Item) override;
    // The dates only.
    bool IsEqual(const TWexComboItem& a_Item) const override;

private:
    vcl::TDateTime m_Date = 0;
};

// The calendar as a top-level tool window; a day click takes the date.
class TWexPopupCalendar : public TWexCalendar
{
public:
    explicit TWexPopupCalendar(vcl::TComponent* a_Owner);

    // "<class>.GetCombo :Owner is geen TWexCustomDateCombo2" without one.
    TWexCustomDateCombo2* GetCombo() const;
    void SetCombo(TWexCustomDateCombo2* a_Combo) { m_Combo = a_Combo; }

protected:
    void CreateParams(TCreateParams& a_Params) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    TWexCustomDateCombo2* m_Combo = nullptr;
};

enum TWexCustomDateFormat
{
    DF_DD_MM_YY,
    DF_DD_MM_YYYY,
    DF_MM_DD_YY,
    DF_MM_DD_YYYY,
    DF_D_MM_YY,
    DF_D_MM_YYYY,
    DF_MM_D_YY,
    DF_MM_D_YYYY,
    DF_DD_M_YY,
    DF_DD_M_YYYY,
    DF_M_DD_YY,
    DF_M_DD_YYYY,
    DF_D_M_YY,
    DF_D_M_YYYY,
    DF_M_D_YY,
    DF_M_D_YYYY,
    DF_SHORTDATE,
};

class TWexCustomDateCombo2 : public TWexComboBase
{
public:
    // No new values, no completion, searched on the next tick; the locale's separator.
    explicit TWexCustomDateCombo2(vcl::TComponent* a_Owner);
    ~TWexCustomDateCombo2() noexcept(false) override;

    TWexPopupCalendar& Calendar();
    TWexDateComboItem& DateItem();
    vcl::TDateTime DateTime() { return DateItem().Date(); }
    void SetDateTime(vcl::TDateTime a_Value);
    TWexCustomDateFormat CustomDateFormat() const { return m_CustomDateFormat; }
    void SetCustomDateFormat(TWexCustomDateFormat a_Value);
    char CustomDateSeparator() const { return m_CustomDateSeparator; }
    // "t" and "T" fail "<class>.SetCustomDateSeparator : Ongeldige date seperator".
    void SetCustomDateSeparator(char a_Value);
    // The locale's separator for DF_SHORTDATE, else CustomDateSeparator.
    char SeparatorInForce() const;
    // The platform pattern of CustomDateFormat.
    std::string GetDateFormatString() const;

    std::unique_ptr<TWexComboItem> NewItem() override;

protected:
    void DoActivatePopup() override {}
    bool CloseUpOnEnter() override { return false; }
    void InitPopup() override;
    vcl::TWinControl* NewPopup() override;
    bool DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item) override;
    void GetPopupItem(TWexComboItem& a_Item) override;
    void TextToItem(const std::string& a_Text, TWexComboItem& a_Item) override;
    void PositionPopup() override;
    void ItemToText() override;
    // The page and arrow keys step the date, then the combo's own handling.
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    // Separator characters become the separator in force.
    void KeyPress(char& a_Key) override;
    // The base's exit (a waiting search runs), then the text is written again.
    void DoExit() override;

private:
    // The keyword the text begins, completed in the edit; false when none.
    bool CompleteKeyword(const std::string& a_Text, vcl::TDateTime& a_Date);
    void CompleteText(const std::string& a_Typed, const std::string& a_Full);

    TWexCustomDateFormat m_CustomDateFormat = DF_SHORTDATE;
    char m_CustomDateSeparator;
};
