// The calculator: exact sums, the error state that only AC leaves, the entry's limits,
// pending operations, its buttons and its face.

#include "WexCalculator.h"

#include "ControlHarness.h"

#include "win32/Keyboard.h"

#include <string>
#include <vector>

namespace
{
using namespace vcl;

// Places a calculator on the harness form and records in m_Clicks the character of each key it
// reports, so that tests can check both the display and the events fired.
class WexCalculatorTest : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Calculator = Place<TWexCalculator>(10, 10);
        // The lambda holds the fixture's this pointer. That is sound because the form, and the
        // calculator with it, is deleted in TearDown while the fixture still exists.
        m_Calculator->SetOnBtnClick([this](TWexCalculator*, char a_Char) { m_Clicks.push_back(a_Char); });
    }
    // The display without its trailing blank.
    std::string Shown() const
    {
        const std::string& text = m_Calculator->DisplayText();
        return text.substr(0, text.size() - 1);
    }
    // Hands the characters straight to the calculator, without focus, window messages or keyboard
    // layout.
    void Keys(const std::string& a_Keys)
    {
        for (const char key : a_Keys)
            m_Calculator->ProcessKey(key);
    }

    TWexCalculator* m_Calculator = nullptr;
    std::string m_Clicks;
};

TEST_F(WexCalculatorTest, KeySequencesShowTheirResults)
{
    // A space changes the sign and b removes the last digit. C drops only the entry, so "4+5C6="
    // is 4 + 6 = 10. An entry stops at 15 digits, so the 16th is ignored, and a digit after =
    // starts a new number: "9=3" shows 3.
    const struct
    {
        const char* Keys;
        const char* Shown;
    } cases[] = {
        {"0.1+0.2=", "0,3"},
        {"5+=", "5"},
        {"5 ", "-5"},
        {"2+3+", "5"},
        {"2+3+4=", "9"},
        {"50%", "0,5"},
        {"7x6=", "42"},
        {"1/4=", "0,25"},
        {"8-10=", "-2"},
        {"12b", "1"},
        {"9=3", "3"},
        {".5", "0,5"},
        {"1234567890123456", "123456789012345"},
        {"0007", "7"},
        {"4+5C6=", "10"},
    };
    for (const auto& sample : cases)
    {
        // A clears everything, including a pending operation, so that no case depends on the one
        // before it.
        Keys("A");
        Keys(sample.Keys);
        EXPECT_EQ(Shown(), sample.Shown) << sample.Keys;
    }
}

TEST_F(WexCalculatorTest, ASecondDecimalSeparatorBeeps)
{
    Keys("1.2");
    // Counts from here, so that only the two extra separators matter. Comma and point are both
    // taken as the separator, though the display shows a comma.
    const int beeps = controls_test::BeepCount();
    Keys(",");
    Keys(".");
    EXPECT_EQ(controls_test::BeepCount(), beeps + 2);
    EXPECT_EQ(Shown(), "1,2");
}

TEST_F(WexCalculatorTest, DivisionByZeroShowsFoutUntilAC)
{
    Keys("1/0=");
    EXPECT_EQ(Shown(), "Fout");
    EXPECT_TRUE(m_Calculator->ErrorState());
    // Forgets the keys of the division, so that an empty record proves that the ignored keys fired
    // no event.
    m_Clicks.clear();
    Keys("12+=C");
    EXPECT_EQ(Shown(), "Fout") << "every key but AC is ignored";
    EXPECT_TRUE(m_Clicks.empty()) << "and fires nothing";
    Keys("A");
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(m_Clicks, "A");
    Keys("2+2=");
    EXPECT_EQ(Shown(), "4");
}

TEST_F(WexCalculatorTest, ResultsTooSmallForANumberShowFout)
{
    for (const char* keys : {"/100000000000=", "x0.00000000001="})
    {
        Keys("A");
        // Set directly because so small a number does not fit in a 15 digit entry. Divided by 1e11
        // or multiplied by 1e-11 it gives about 1e-311, below the smallest normal double of about
        // 2.2e-308.
        m_Calculator->SetNumber(1e-300);
        Keys(keys);
        EXPECT_EQ(Shown(), "Fout") << keys;
    }
    Keys("A");
    m_Calculator->SetNumber(0);
    Keys("/5=");
    EXPECT_EQ(Shown(), "0") << "0 is no underflow";
}

TEST_F(WexCalculatorTest, SettingTheNumberShowsItAndTheNextDigitStartsAgain)
{
    m_Calculator->SetNumber(12.5);
    EXPECT_EQ(Shown(), "12,5");
    EXPECT_DOUBLE_EQ(m_Calculator->Number(), 12.5);
    Keys("3");
    EXPECT_EQ(Shown(), "3");
    // After + the entry is empty and Number gives the stored 3. Typing 4 then makes it give the
    // entry instead.
    Keys("+");
    EXPECT_DOUBLE_EQ(m_Calculator->Number(), 3) << "the accumulator while nothing is typed";
    Keys("4");
    EXPECT_DOUBLE_EQ(m_Calculator->Number(), 4) << "the entry";
}

TEST_F(WexCalculatorTest, ButtonsAndTypedKeysDriveIt)
{
    m_Form->Show();
    Pump();
    for (const char* caption : {"7", "+", "8"})
    {
        TWexSpeedButton* button = m_Calculator->ButtonOf(caption);
        ASSERT_NE(button, nullptr) << caption;
        ClickOn(*button, 5, 5);
    }
    m_Calculator->SetEqualsCaption("OK");
    // The button is still found under "=" although it now reads OK, so the lookup goes by the key
    // it sends and not by its label.
    ClickOn(*m_Calculator->ButtonOf("="), 5, 5);
    EXPECT_EQ(Shown(), "15") << "the relabelled button still sends =";
    EXPECT_EQ(m_Clicks, "7+8=");

    // Typed keys go to the focused window, so the calculator needs the focus before the text is
    // sent. The first 3 starts a new number after the shown 15, and * multiplies just as x does.
    m_Calculator->SetTabStop(true);
    m_Calculator->SetFocus();
    TypeText("3*3");
    PressKey(VK_RETURN);
    EXPECT_EQ(Shown(), "9") << "Enter is =";
}

TEST_F(WexCalculatorTest, TheFaceMatchesItsGoldenPicture)
{
    EXPECT_EQ(m_Calculator->Width(), 188);
    EXPECT_EQ(m_Calculator->Height(), 157);
    m_Calculator->SetBounds(10, 10, 300, 300);
    EXPECT_EQ(m_Calculator->Width(), 188) << "the size is fixed";
    // Puts digits and a decimal comma on the display, so that the golden picture covers the text
    // as well as the buttons.
    Keys("1234.5");
    TBitmap picture;
    Picture(*m_Calculator, picture);
    ExpectGolden(picture, "calculator");
}
} // namespace
