#pragma once
// TWexCalculator: a four-function pocket calculator as a control: a display and twenty
// buttons on a fixed 188 x 157 face, driven by clicks or typed characters. Sums and
// differences are exact in the decimals typed; an arithmetic fault shows "Fout" until
// AC. It owns its buttons and its display.

#include "WexSpeedButton.h"

#include "vcl/CustomControl.h"
#include "vcl/Panel.h"

#include <array>
#include <functional>
#include <string>

class TWexCalculator;
// A button pressed or a key typed: the calculator and the key's character.
using TCalcBtnEvent = std::function<void(TWexCalculator* a_Sender, char a_Char)>;

class TWexCalculator : public vcl::TCustomControl
{
public:
    static constexpr int kWidth = 188;
    static constexpr int kHeight = 157;
    static constexpr int kButtonCount = 20;

    explicit TWexCalculator(vcl::TComponent* a_Owner);
    ~TWexCalculator() noexcept(false) override;

    // The number typed, else the result, else the operand, else 0.
    double Number() const;
    // Shown as the next entry; the next digit starts a new one.
    void SetNumber(double a_Value);
    // The "=" button's caption (it sends "=" whatever it reads).
    void SetEqualsCaption(const std::string& a_Caption);
    bool Border() const { return m_Border; }
    void SetBorder(bool a_Value);
    void SetOnBtnClick(TCalcBtnEvent a_Event) { m_OnBtnClick = std::move(a_Event); }
    // What the display shows, with its trailing blank.
    const std::string& DisplayText() const { return m_Display->Caption(); }
    char DecimalChar() const { return m_DecimalChar; }
    bool ErrorState() const { return m_ErrorState; }
    // The button that sends a_Caption's key; null for none.
    TWexSpeedButton* ButtonOf(const std::string& a_Caption) const;
    // Handles one key as a button press or a typed character would.
    void ProcessKey(char a_Char);
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;

protected:
    // The click of every button.
    virtual void KeyButtonClick(vcl::TObject* a_Sender);
    // The display's caption: a_Text and a blank.
    virtual void ShowText(const std::string& a_Text);
    // The face, framed when Border.
    void Paint() override;
    // Enter is "=".
    void KeyPress(char& a_Key) override;

private:
    void Commit(bool a_IsOperator);
    void ApplyUnary(char a_Char);
    void Compute(char a_Operation);
    void ShowError();
    void UpdateDisplay();
    double EntryValue() const;

    std::array<TWexSpeedButton*, kButtonCount> m_Buttons{};
    TWexSpeedButton* m_EqualsButton = nullptr;
    bool m_Border = true;
    vcl::TPanel* m_Display = nullptr;
    std::string m_Entry;
    char m_DecimalChar = '.';
    TCalcBtnEvent m_OnBtnClick;
    double m_Accumulator = 0;
    double m_Operand = 0;
    bool m_HasAccumulator = false;
    bool m_HasOperand = false;
    bool m_ReplaceEntry = false;
    char m_PendingOp = 0;
    bool m_ErrorState = false;
};
