#pragma once
// TWexCustomNumericCombo2: the numeric combo: a floating-point number and its value
// rounded to a 32-bit integer (halves to the even neighbour), with the calculator as
// its popup. The text is the platform's plain writing of the number.

#include "WexCalculatorCombo.h"

class TWexNumericComboItem : public TWexComboItem
{
public:
    using TWexComboItem::TWexComboItem;

    double Float() const { return m_Float; }
    int32_t Integer() const { return m_Integer; }
    // When null or different: the float, its rounded integer (ERangeError outside 32
    // bits, nothing changed then), not null, Changed.
    void SetFloat(double a_Value);
    // When null or different from the integer: both take it.
    void SetInteger(int32_t a_Value);
    void Assign(const TWexComboItem& a_Item) override;
    bool IsEqual(const TWexComboItem& a_Item) const override;

private:
    double m_Float = 0;
    int32_t m_Integer = 0;
};

class TWexCustomNumericCombo2 : public TWexCalculatorCombo
{
public:
    explicit TWexCustomNumericCombo2(vcl::TComponent* a_Owner);
    ~TWexCustomNumericCombo2() noexcept(false) override;

    TWexNumericComboItem& NumericItem();
    int32_t AsInteger() { return NumericItem().Integer(); }
    // Ignored while loading.
    void SetAsInteger(int32_t a_Value);
    double AsFloat() { return NumericItem().Float(); }
    void SetAsFloat(double a_Value);

    std::unique_ptr<TWexComboItem> NewItem() override;
    // A number from the calculator too large for the integer stays on show in
    // ErrorColor after the close-up; the value is unchanged.
    void CloseUp(bool a_Accept) override;

protected:
    std::string OkCaption() const override { return "OK"; }
    bool CloseUpOnEnter() override { return false; }
    bool DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item) override;
    // The calculator's number unchanged; one too large for the integer leaves the item
    // and shows the number in ErrorColor.
    void GetPopupItem(TWexComboItem& a_Item) override;
    void TextToItem(const std::string& a_Text, TWexComboItem& a_Item) override;
    void PositionPopup() override;
    void ItemToText() override;

private:
    bool m_RangeError = false;
    double m_RefusedNumber = 0;
};
