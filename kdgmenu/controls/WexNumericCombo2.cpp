/*
 * Holds a number twice, as a double and as that double rounded to 32 bits, and keeps the pair in
 * step through the item's two setters. Typed text reaches the item through DoIncSearch and the
 * calculator's result through GetPopupItem; both go through SetFloat, so both meet the same range
 * check. A calculator result that fails it is remembered until CloseUp puts it on show, while the
 * item keeps its old value.
 */
#include "WexNumericCombo2.h"

#include "vcl/FormatSettings.h"
#include "vcl/SysUtils.h"

#include <cmath>
#include <limits>

namespace
{
const TWexNumericComboItem& AsNumericItem(const TWexComboItem& a_Item)
{
    // The combo's items are made by NewItem as TWexNumericComboItem, which is what this cast
    // relies on.
    const auto* item = dynamic_cast<const TWexNumericComboItem*>(&a_Item);
    VCL_ASSERT(item != nullptr, "Assertion failure");
    return *item;
}

TWexNumericComboItem& AsNumericItem(TWexComboItem& a_Item)
{
    // Casting const away is sound here because the caller's item was not const.
    return const_cast<TWexNumericComboItem&>(AsNumericItem(static_cast<const TWexComboItem&>(a_Item)));
}

// The nearest integer, halves to the even one; ERangeError outside 32 bits.
int32_t RoundToInteger(double a_Value)
{
    // Rounding comes before the range test: 2.5 gives 2 and 3.5 gives 4, 2147483647.4 still fits,
    // but 2147483647.5 becomes 2147483648 and is refused. NaN and infinities fail the isfinite
    // test.
    const double rounded = std::nearbyint(a_Value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
    {
        throw vcl::ERangeError("Range check error");
    }
    return static_cast<int32_t>(rounded);
}
} // namespace

void TWexNumericComboItem::SetFloat(double a_Value)
{
    if (IsNull() || a_Value != m_Float)
    {
        // Rounded before a field is written, so an ERangeError leaves the item as it was.
        const int32_t rounded = RoundToInteger(a_Value);
        m_Float = a_Value;
        m_Integer = rounded;
        SetIsNull(false);
        Changed();
    }
}

void TWexNumericComboItem::SetInteger(int32_t a_Value)
{
    // Only the integer is compared: an item holding 2.4 (integer 2) keeps its 2.4 when given 2.
    if (IsNull() || a_Value != m_Integer)
    {
        m_Float = a_Value;
        m_Integer = a_Value;
        SetIsNull(false);
        Changed();
    }
}

void TWexNumericComboItem::Assign(const TWexComboItem& a_Item)
{
    const TWexNumericComboItem& other = AsNumericItem(a_Item);
    m_Float = other.m_Float;
    m_Integer = other.m_Integer;
    TWexComboItem::Assign(a_Item);
}

bool TWexNumericComboItem::IsEqual(const TWexComboItem& a_Item) const
{
    const TWexNumericComboItem& other = AsNumericItem(a_Item);
    return m_Float == other.m_Float && m_Integer == other.m_Integer && IsNull() == other.IsNull();
}

TWexCustomNumericCombo2::TWexCustomNumericCombo2(vcl::TComponent* a_Owner) : TWexCalculatorCombo(a_Owner)
{
}

TWexCustomNumericCombo2::~TWexCustomNumericCombo2() noexcept(false) = default;

TWexNumericComboItem& TWexCustomNumericCombo2::NumericItem()
{
    return AsNumericItem(Item());
}

void TWexCustomNumericCombo2::SetAsInteger(int32_t a_Value)
{
    if ((ComponentState() & vcl::csLoading) == 0)
    {
        NumericItem().SetInteger(a_Value);
        // Runs even when the item already had this value.
        DoItemChange();
    }
}

void TWexCustomNumericCombo2::SetAsFloat(double a_Value)
{
    if ((ComponentState() & vcl::csLoading) == 0)
    {
        NumericItem().SetFloat(a_Value);
        DoItemChange();
    }
}

std::unique_ptr<TWexComboItem> TWexCustomNumericCombo2::NewItem()
{
    return std::make_unique<TWexNumericComboItem>(this);
}

bool TWexCustomNumericCombo2::DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item)
{
    TWexNumericComboItem& item = AsNumericItem(a_Item);
    if (a_Text.empty())
    {
        item.Clear();
        return true;
    }
    try
    {
        item.SetFloat(vcl::StrToFloat(a_Text));
    }
    catch (const vcl::EConvertError&)
    {
        // The item may still hold an earlier number, so a failed reading such as "abc" has to
        // empty it.
        item.Clear();
        return false;
    }
    catch (const vcl::ERangeError&)
    {
        // Text such as "3000000000" converts to a double but does not fit the integer.
        item.Clear();
        return false;
    }
    return true;
}

void TWexCustomNumericCombo2::GetPopupItem(TWexComboItem& a_Item)
{
    const double number = Calculator().Number();
    try
    {
        AsNumericItem(a_Item).SetFloat(number);
    }
    catch (const vcl::ERangeError&)
    {
        a_Item.Assign(Item()); // the value stays as it was
        m_RangeError = true;
        m_RefusedNumber = number;
    }
}

void TWexCustomNumericCombo2::CloseUp(bool a_Accept)
{
    // Cleared first, so that only a number refused during this close-up is shown below.
    m_RangeError = false;
    TWexCalculatorCombo::CloseUp(a_Accept);
    if (m_RangeError && CanAct())
    {
        // Shown during an action, so that no search takes the refused number.
        TComboActionScope action(*this, caPopupChoice);
        SetText(vcl::FloatToStr(m_RefusedNumber));
        Font().SetColor(ErrorColor());
    }
}

void TWexCustomNumericCombo2::TextToItem(const std::string& /*a_Text*/, TWexComboItem& a_Item)
{
    a_Item.Clear();
}

void TWexCustomNumericCombo2::PositionPopup()
{
    // The full float is handed over, so 2.75 opens as 2.75 and not as 3.
    Calculator().SetNumber(NumericItem().IsNull() ? 0.0 : NumericItem().Float());
}

void TWexCustomNumericCombo2::ItemToText()
{
    SetText(NumericItem().IsNull() ? std::string() : vcl::FloatToStr(NumericItem().Float()));
}
