#pragma once
// TWexCustomCurrencyCombo2: the currency combo: an amount shown plainly while the
// field has the focus and in its currency notation otherwise, with the calculator as
// its popup. The notation comes from the locale at construction; while
// CurFollowWindowsSettings its properties read the locale's live values.

#include "WexCalculatorCombo.h"

#include "PropCurrency.h"

class TWexCurrencyComboItem : public TWexComboItem
{
public:
    using TWexComboItem::TWexComboItem;

    vcl::Currency Value() const { return m_Value; }
    // When null or different: stored, not null, Changed.
    void SetValue(vcl::Currency a_Value);
    void Assign(const TWexComboItem& a_Item) override;
    bool IsEqual(const TWexComboItem& a_Item) const override;

private:
    vcl::Currency m_Value;
};

class TWexCustomCurrencyCombo2 : public TWexCalculatorCombo
{
public:
    explicit TWexCustomCurrencyCombo2(vcl::TComponent* a_Owner);
    ~TWexCustomCurrencyCombo2() noexcept(false) override;

    TWexCurrencyComboItem& CurrencyItem();
    vcl::Currency AsCurrency() { return CurrencyItem().Value(); }
    void SetAsCurrency(vcl::Currency a_Value);

    int CurDecimals() const;
    // Above 4: "<class>.SetCurDecimals: Currency cannot have more than 4 decimals.".
    void SetCurDecimals(int a_Value);
    int CurNegativeNotation() const;
    void SetCurNegativeNotation(int a_Value);
    int CurPositiveNotation() const;
    void SetCurPositiveNotation(int a_Value);
    std::string CurSymbol() const;
    void SetCurSymbol(const std::string& a_Value);
    bool CurFollowWindowsSettings() const { return m_CurFollowWindowsSettings; }
    void SetCurFollowWindowsSettings(bool a_Value);

    // The plain amount while focused, else the notation's text.
    void RefreshText();

    std::unique_ptr<TWexComboItem> NewItem() override;

protected:
    std::string OkCaption() const override;
    bool CloseUpOnEnter() override { return true; }
    bool DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item) override;
    void GetPopupItem(TWexComboItem& a_Item) override;
    void TextToItem(const std::string& a_Text, TWexComboItem& a_Item) override;
    void PositionPopup() override;
    void ItemToText() override;
    // Entering shows the plain amount (selected with AutoSelect).
    void WndProc(vcl::TMessage& a_Message) override;
    // The base's exit (a waiting search runs), then the notation's text.
    void DoExit() override;

private:
    void ShowEditText();
    void ShowDisplayText();

    TCurrencyNotation m_Notation;
    bool m_CurFollowWindowsSettings = true;
};
