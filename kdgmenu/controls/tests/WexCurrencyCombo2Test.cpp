// The currency and numeric combos: the notation rule, the typed-character filter,
// the plain and the formatted text, the calculator popup and the rounded integer.

#include "WexCurrencyCombo2.h"
#include "WexNumericCombo2.h"

#include "ControlHarness.h"

#include "vcl/FormatSettings.h"

#include "win32/Keyboard.h"

namespace
{
using namespace vcl;

// The tests expect a locale with a decimal comma and "fl" as its currency symbol.
class WexCurrencyCombo2Test : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Currency = Place<TWexCustomCurrencyCombo2>(10, 10);
        m_Numeric = Place<TWexCustomNumericCombo2>(10, 60);
    }

    TWexCustomCurrencyCombo2* m_Currency = nullptr;
    TWexCustomNumericCombo2* m_Numeric = nullptr;
};

TEST_F(WexCurrencyCombo2Test, MoreThanFourDecimalsFail)
{
    // The combo's own notation counts only when it no longer follows the locale, so this comes
    // before its decimals are set.
    m_Currency->SetCurFollowWindowsSettings(false);
    m_Currency->SetCurDecimals(4);
    EXPECT_EQ(m_Currency->CurDecimals(), 4);
    // Currency is stored in ten-thousandths, so a fifth decimal could not be kept. The refused
    // call leaves the old setting of 4.
    EXPECT_EQ(controls_test::AssertionText([&] { m_Currency->SetCurDecimals(5); }),
              "TWexCustomCurrencyCombo2.SetCurDecimals: Currency cannot have more than 4 decimals.");
    EXPECT_EQ(m_Currency->CurDecimals(), 4);
}

TEST_F(WexCurrencyCombo2Test, TheNotationReadsTheLocaleWhileFollowingIt)
{
    // The symbol is stored although the getter still answers with the locale's; it comes into view
    // once following is switched off.
    m_Currency->SetCurSymbol("EUR");
    EXPECT_EQ(m_Currency->CurSymbol(), "fl") << "the locale's, while following it";
    m_Currency->SetCurFollowWindowsSettings(false);
    EXPECT_EQ(m_Currency->CurSymbol(), "EUR");
}

TEST_F(WexCurrencyCombo2Test, TheTextIsPlainWhileFocusedAndFormattedOtherwise)
{
    m_Currency->SetFocus();
    TypeText("1,5");
    // Tab moves the focus to the numeric combo, and leaving is what turns the typed text into a
    // formatted amount.
    PressKey(VK_TAB);
    EXPECT_EQ(m_Currency->AsCurrency(), Currency::FromDouble(1.5));
    EXPECT_EQ(m_Currency->Text(), "fl 1,50");
    m_Currency->SetFocus();
    Pump();
    // On return the text is made again from the value, without symbol or padded zeros: "1,5" and
    // not "1,50".
    EXPECT_EQ(m_Currency->Text(), "1,5");
    EXPECT_EQ(m_Currency->SelLength(), 3) << "AutoSelect";
}

TEST_F(WexCurrencyCombo2Test, TypedCharactersAreFiltered)
{
    m_Currency->SetFocus();
    const struct
    {
        const char* Typed;
        const char* Text;
        int Beeps;
    } cases[] = {
        {"12a", "12", 1}, {"1.5", "1,5", 0}, {"1,5,", "1,5", 1},
        {"-1-", "-1", 1}, {"1 ", "1", 1},    {"x", "", 1},
    };
    for (const auto& sample : cases)
    {
        m_Currency->SetText("");
        // The beep counter runs on through the cases, so each one compares it with its own
        // starting value.
        const int beeps = controls_test::BeepCount();
        TypeText(sample.Typed);
        EXPECT_EQ(m_Currency->Text(), sample.Text) << sample.Typed;
        EXPECT_EQ(controls_test::BeepCount() - beeps, sample.Beeps) << sample.Typed;
    }
    m_Currency->SetText("-5");
    // The typed sign replaces the selected one, so the filter has to judge the text as it will be
    // after the selection is gone.
    m_Currency->SelectAll();
    TypeText("-");
    EXPECT_EQ(m_Currency->Text(), "-") << "a sign inside the selection may be typed again";
    m_Currency->SelectAll();
    TypeText(" ");
    EXPECT_EQ(m_Currency->Text(), "") << "a space deletes the selection";
}

TEST_F(WexCurrencyCombo2Test, TheCalculatorComputesAndOkTakesTheResult)
{
    m_Currency->SetFocus();
    PressKey(VK_F4);
    ASSERT_TRUE(m_Currency->DroppedDown());
    TWexPopupCalculator& calculator = m_Currency->Calculator();
    EXPECT_EQ(calculator.Width(), 188);
    EXPECT_EQ(calculator.Height(), 157);
    // One button serves two ends: it reads "OK" when there is nothing left to compute and "="
    // while an operation such as 2+3 is open.
    EXPECT_EQ(calculator.ButtonOf("=")->Caption(), "OK");
    TypeText("2+3");
    EXPECT_EQ(calculator.ButtonOf("=")->Caption(), "=");
    // The first "=" only computes and leaves the popup open; with the result on display the next
    // press takes it.
    TypeText("=");
    EXPECT_EQ(calculator.ButtonOf("=")->Caption(), "OK");
    EXPECT_TRUE(m_Currency->DroppedDown());
    EXPECT_EQ(calculator.DisplayText(), "5 ");
    ClickOn(*calculator.ButtonOf("="), 5, 5);
    EXPECT_FALSE(m_Currency->DroppedDown());
    EXPECT_EQ(m_Currency->AsCurrency(), Currency::FromDouble(5));
    // The symbol and decimals stay away because the combo still has the focus.
    EXPECT_EQ(m_Currency->Text(), "5");
    EXPECT_TRUE(m_Currency->Focused());

    PressKey(VK_F4);
    // The first digit replaces the 5 the combo held, which gives 7 and not 57. Nothing is left to
    // compute, so Enter takes it at once.
    TypeText("7");
    PressKey(VK_RETURN);
    EXPECT_FALSE(m_Currency->DroppedDown()) << "Enter reaches the calculator as =";
    EXPECT_EQ(m_Currency->AsCurrency(), Currency::FromDouble(7));

    PressKey(VK_F4);
    TypeText("9");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(m_Currency->AsCurrency(), Currency::FromDouble(7)) << "Esc takes nothing";

    PressKey(VK_F4);
    // The reference to the calculator taken above is still good here, as closing and opening do
    // not make a new one.
    ClickOn(*calculator.ButtonOf("4"), 5, 5);
    EXPECT_TRUE(m_Currency->DroppedDown()) << "a press on a calculator button is the combo's own";
    EXPECT_EQ(calculator.DisplayText(), "4 ");
    PressKey(VK_ESCAPE);
}

TEST_F(WexCurrencyCombo2Test, ShiftedCalculatorKeysDoNotReachThePopup)
{
    m_Currency->SetFocus();
    PressKey(VK_F4);
    TypeText("4");
    const int beeps = controls_test::BeepCount();
    // Judged by its key alone this would be a 5 and the display would become "45 ". With Shift
    // down it goes to the edit, whose filter refuses it with a beep.
    TypeText("%"); // Shift+5 on this layout
    EXPECT_EQ(m_Currency->Calculator().DisplayText(), "4 ");
    EXPECT_EQ(controls_test::BeepCount(), beeps + 1) << "the edit refuses it";
}

TEST_F(WexCurrencyCombo2Test, TheNumericComboRoundsHalvesToEven)
{
    const struct
    {
        double Float;
        int32_t Integer;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4, 2}, {2.6, 3}};
    for (const auto& sample : cases)
    {
        m_Numeric->SetAsFloat(sample.Float);
        EXPECT_DOUBLE_EQ(m_Numeric->AsFloat(), sample.Float);
        EXPECT_EQ(m_Numeric->AsInteger(), sample.Integer) << sample.Float;
    }
    m_Numeric->SetAsInteger(12);
    EXPECT_DOUBLE_EQ(m_Numeric->AsFloat(), 12);
    EXPECT_EQ(m_Numeric->Text(), "12");
    // 1e12 does not fit in 32 bits. The range is tested before anything is stored, so the 12
    // survives the exception.
    EXPECT_THROW(m_Numeric->SetAsFloat(1e12), ERangeError);
    EXPECT_EQ(m_Numeric->AsInteger(), 12) << "unchanged";
}

TEST_F(WexCurrencyCombo2Test, ANumericTextThatNoLongerParsesTurnsRedAndNull)
{
    m_Numeric->SetFocus();
    TypeText("2,5");
    PumpFor(30);
    EXPECT_DOUBLE_EQ(m_Numeric->AsFloat(), 2.5);
    m_Numeric->SetText("");
    // The filter must allow a lone sign, as it may begin a number, but it has no value of its own.
    // The old 2,5 is therefore dropped for null.
    TypeText("-");
    PumpFor(30);
    EXPECT_TRUE(m_Numeric->IsItemNull());
    EXPECT_EQ(m_Numeric->Font().Color(), m_Numeric->ErrorColor());
}
} // namespace

namespace
{
TEST_F(WexCurrencyCombo2Test, ANumberTooLargeForTheIntegerIsShownRedAndNotTaken)
{
    m_Numeric->SetAsFloat(3);
    m_Numeric->SetFocus();
    PressKey(VK_F4);
    // Set directly in the calculator and then accepted, as a result too large for the integer
    // would be.
    m_Numeric->Calculator().SetNumber(1e12);
    m_Numeric->CloseUp(true);
    PumpFor(30);
    // Unlike SetAsFloat, accepting the popup does not raise: the old value 3 stays and the refused
    // number is shown in the error colour.
    EXPECT_DOUBLE_EQ(m_Numeric->AsFloat(), 3);
    EXPECT_EQ(m_Numeric->Text(), "1000000000000");
    EXPECT_EQ(m_Numeric->Font().Color(), m_Numeric->ErrorColor());
}
} // namespace
