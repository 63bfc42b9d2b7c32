#pragma once
// TWexCalculatorCombo: what the currency and numeric combos share: a calculator popup
// (188 x 157) that the calculator keys reach while it is open, a filter of typed
// characters (digits, one sign, one decimal separator), and the calculator's "="
// button that reads "OK" while its number is final and takes it.

#include "WexCalculator.h"
#include "WexComboBase.h"

class TWexCalculatorCombo;

// The calculator as a top-level tool window that is never activated.
class TWexPopupCalculator : public TWexCalculator
{
public:
    explicit TWexPopupCalculator(vcl::TComponent* a_Owner);

protected:
    void CreateParams(TCreateParams& a_Params) override;
    void WndProc(vcl::TMessage& a_Message) override;
};

class TWexCalculatorCombo : public TWexComboBase
{
public:
    // No search delay, no new values, no completion, right-aligned, the calculator kind.
    explicit TWexCalculatorCombo(vcl::TComponent* a_Owner);
    ~TWexCalculatorCombo() noexcept(false) override;

    TWexPopupCalculator& Calculator();
    bool PendingOperator() const { return m_PendingOperator; }

protected:
    // Whether the text holds a_Char outside the selection that typing replaces.
    bool OccursOutsideSelection(char a_Char) const;
    // The calculator's buttons and keys: operators make "=" pending, "=" takes the number.
    void CalcButtonClicked(TWexCalculator* a_Sender, char a_Char);
    // The caption of the "=" button when the number is final.
    virtual std::string OkCaption() const = 0;

    void DoActivatePopup() override {}
    void InitPopup() override;
    bool DropDownOnEditClick() override { return false; }
    vcl::TCursor GetEditCursor(bool a_AllowNew) override;
    vcl::TWinControl* NewPopup() override;
    void SizePopup() override;
    // The base's, then "OK" and no pending operator.
    void ShowPopup() override;
    // Refuses what is no number before the edit sees it.
    void KeyPress(char& a_Key) override;

private:
    bool m_PendingOperator = false;
};
