/*
 * Implements a currency combo with a calculator as its popup. The edit shows the value in two
 * forms, a plain number while it has the focus and the currency notation otherwise, and
 * RefreshText chooses between them. Typed text is parsed in DoIncSearch and the calculator's
 * number is rounded in GetPopupItem; both write into a currency item. On leaving the field,
 * waiting text is parsed before the notation is put back.
 */
#include "WexCurrencyCombo2.h"

#include "Utils.h"

#include "vcl/FormatSettings.h"
#include "vcl/SysUtils.h"

#include <cmath>

namespace
{
constexpr int kMaxDecimals = 4;
const char* const kOkCaption = "OK";

const TWexCurrencyComboItem& AsCurrencyItem(const TWexComboItem& a_Item)
{
    const auto* item = dynamic_cast<const TWexCurrencyComboItem*>(&a_Item);
    VCL_ASSERT(item != nullptr, "Assertion failure");
    return *item;
}

TWexCurrencyComboItem& AsCurrencyItem(TWexComboItem& a_Item)
{
    return const_cast<TWexCurrencyComboItem&>(AsCurrencyItem(static_cast<const TWexComboItem&>(a_Item)));
}
} // namespace

void TWexCurrencyComboItem::SetValue(vcl::Currency a_Value)
{
    // Clear leaves the stored number in place, so comparing values is not enough: an item cleared
    // at 5 and set to 5 again has to become not null and report it.
    if (IsNull() || a_Value != m_Value)
    {
        m_Value = a_Value;
        SetIsNull(false);
        Changed();
    }
}

void TWexCurrencyComboItem::Assign(const TWexComboItem& a_Item)
{
    m_Value = AsCurrencyItem(a_Item).m_Value;
    TWexComboItem::Assign(a_Item);
}

bool TWexCurrencyComboItem::IsEqual(const TWexComboItem& a_Item) const
{
    const TWexCurrencyComboItem& other = AsCurrencyItem(a_Item);
    return m_Value == other.m_Value && IsNull() == other.IsNull();
}

TWexCustomCurrencyCombo2::TWexCustomCurrencyCombo2(vcl::TComponent* a_Owner) : TWexCalculatorCombo(a_Owner)
{
    const vcl::TFormatSettings& locale = vcl::FormatSettings();
    m_Notation.Decimals = locale.CurrencyDecimals;
    m_Notation.NegCurrFormat = locale.NegCurrFormat;
    m_Notation.CurrencyFormat = locale.CurrencyFormat;
    m_Notation.CurrencySymbol = locale.CurrencyString;
}

TWexCustomCurrencyCombo2::~TWexCustomCurrencyCombo2() noexcept(false) = default;

TWexCurrencyComboItem& TWexCustomCurrencyCombo2::CurrencyItem()
{
    return AsCurrencyItem(Item());
}

void TWexCustomCurrencyCombo2::SetAsCurrency(vcl::Currency a_Value)
{
    CurrencyItem().SetValue(a_Value);
    DoItemChange();
}

int TWexCustomCurrencyCombo2::CurDecimals() const
{
    // The combo's own setting stays stored while Windows is followed, and is returned again once
    // that is switched off.
    return m_CurFollowWindowsSettings ? vcl::FormatSettings().CurrencyDecimals : m_Notation.Decimals;
}

void TWexCustomCurrencyCombo2::SetCurDecimals(int a_Value)
{
    // The limit is that of the Currency type, which counts in ten-thousandths.
    VCL_ASSERT(a_Value <= kMaxDecimals,
               ClassName() + ".SetCurDecimals: Currency cannot have more than 4 decimals.");
    if (a_Value != m_Notation.Decimals)
    {
        m_Notation.Decimals = a_Value;
        RefreshText();
    }
}

int TWexCustomCurrencyCombo2::CurNegativeNotation() const
{
    return m_CurFollowWindowsSettings ? vcl::FormatSettings().NegCurrFormat : m_Notation.NegCurrFormat;
}

void TWexCustomCurrencyCombo2::SetCurNegativeNotation(int a_Value)
{
    // The range is tested on the int before the narrowing cast, as 256 would otherwise turn into
    // 0. Values outside it are ignored without an error.
    if (a_Value != m_Notation.NegCurrFormat && a_Value >= 0 && a_Value <= 15)
    {
        m_Notation.NegCurrFormat = static_cast<uint8_t>(a_Value);
        RefreshText();
    }
}

int TWexCustomCurrencyCombo2::CurPositiveNotation() const
{
    return m_CurFollowWindowsSettings ? vcl::FormatSettings().CurrencyFormat : m_Notation.CurrencyFormat;
}

void TWexCustomCurrencyCombo2::SetCurPositiveNotation(int a_Value)
{
    if (a_Value != m_Notation.CurrencyFormat && a_Value >= 0 && a_Value <= 3)
    {
        m_Notation.CurrencyFormat = static_cast<uint8_t>(a_Value);
        RefreshText();
    }
}

std::string TWexCustomCurrencyCombo2::CurSymbol() const
{
    return m_CurFollowWindowsSettings ? vcl::FormatSettings().CurrencyString : m_Notation.CurrencySymbol;
}

void TWexCustomCurrencyCombo2::SetCurSymbol(const std::string& a_Value)
{
    if (a_Value != m_Notation.CurrencySymbol)
    {
        m_Notation.CurrencySymbol = a_Value;
        RefreshText();
    }
}

void TWexCustomCurrencyCombo2::SetCurFollowWindowsSettings(bool a_Value)
{
    if (a_Value != m_CurFollowWindowsSettings)
    {
        m_CurFollowWindowsSettings = a_Value;
        RefreshText();
    }
}

void TWexCustomCurrencyCombo2::ShowEditText()
{
    // A null item leaves the edit alone, so typed text that could not be parsed stays visible.
    if (!CurrencyItem().IsNull())
    {
        SetText(vcl::FloatToStr(CurrencyItem().Value().ToDouble()));
    }
}

void TWexCustomCurrencyCombo2::ShowDisplayText()
{
    if (!CurrencyItem().IsNull())
    {
        std::string text;
        CurrencyToText(m_Notation, text, CurrencyItem().Value());
        SetText(text);
    }
}

void TWexCustomCurrencyCombo2::RefreshText()
{
    if (Focused())
    {
        ShowEditText();
    }
    else
    {
        ShowDisplayText();
    }
}

std::unique_ptr<TWexComboItem> TWexCustomCurrencyCombo2::NewItem()
{
    return std::make_unique<TWexCurrencyComboItem>(this);
}

std::string TWexCustomCurrencyCombo2::OkCaption() const
{
    return kOkCaption;
}

bool TWexCustomCurrencyCombo2::DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item)
{
    TWexCurrencyComboItem& item = AsCurrencyItem(a_Item);
    if (a_Text.empty())
    {
        item.Clear();
        return true;
    }
    try
    {
        item.SetValue(TextToCurrency(a_Text, m_Notation));
    }
    catch (const vcl::EConvertError&)
    {
        // Unreadable text empties the item, so that the number of an earlier search does not live
        // on under it; false tells the base that the search failed.
        item.Clear();
        return false;
    }
    return true;
}

void TWexCustomCurrencyCombo2::GetPopupItem(TWexComboItem& a_Item)
{
    TWexCurrencyComboItem& item = AsCurrencyItem(a_Item);
    const double number = RoundToDecimals(CurDecimals(), Calculator().Number());
    // NaN needs the isfinite test, because comparing it with the limit gives false. The limit
    // stays just under what a 64-bit count of ten-thousandths can hold, about 9.22e14; a larger
    // result gives a null item instead of overflowing.
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e14)
    {
        item.Clear();
        return;
    }
    item.SetValue(vcl::Currency::FromDouble(number));
}

void TWexCustomCurrencyCombo2::TextToItem(const std::string& /*a_Text*/, TWexComboItem& a_Item)
{
    // Text is turned into a number only in DoIncSearch; here the item just becomes null.
    a_Item.Clear();
}

void TWexCustomCurrencyCombo2::PositionPopup()
{
    Calculator().SetNumber(CurrencyItem().IsNull() ? 0.0 : CurrencyItem().Value().ToDouble());
}

void TWexCustomCurrencyCombo2::ItemToText()
{
    if (CurrencyItem().IsNull())
    {
        // RefreshText does not touch the edit for a null item, so the old text has to be removed
        // here.
        SetText({});
        return;
    }
    RefreshText();
}

void TWexCustomCurrencyCombo2::WndProc(vcl::TMessage& a_Message)
{
    TWexCalculatorCombo::WndProc(a_Message);
    if (a_Message.Msg == vcl::CM_ENTER)
    {
        // The plain number replaces the notation first and is selected afterwards, so that the
        // selection covers the new text.
        ShowEditText();
        if (AutoSelect())
        {
            SelectAll();
        }
    }
}

void TWexCustomCurrencyCombo2::DoExit()
{
    // A search still waiting for its tick takes the typed text first, so that leaving
    // the field at once does not lose it.
    TWexCalculatorCombo::DoExit();
    // Called directly and not through RefreshText, because the edit may still report the focus
    // during the exit and would then get the plain number.
    ShowDisplayText();
}
