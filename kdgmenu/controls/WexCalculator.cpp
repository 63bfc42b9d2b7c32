/*
 * Runs a pocket calculator from single key characters: a clicked button sends its caption's first
 * character, a typed key sends itself, and both end in ProcessKey. Typed text gathers in m_Entry
 * until Commit moves it into the accumulator or, when that is taken, into the operand. Compute
 * then joins the two with the waiting operator and leaves the result in the accumulator.
 * UpdateDisplay derives the display from this state, and the click event is raised last. After an
 * arithmetic fault, keys are ignored until AC.
 */
#include "WexCalculator.h"

#include "vcl/FormatSettings.h"
#include "vcl/SysUtils.h"

#include "win32/MessageBox.h"
#include "win32/Shell.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace
{
// Digits extend the entry only below this length, the separator included; UpdateDisplay reformats
// a longer text before showing it.
constexpr size_t kMaxEntry = 15;
constexpr char kBackspace = '\b';
constexpr char kEnter = '\r';
const char* const kErrorText = "Fout";

struct TButtonLayout
{
    const char* Caption;
    int Left;
    int Top;
    int Width;
    int Height;
    int FontHeight; // 0: the default height
    bool Bold;
    vcl::TColor Color;
};

// The order is that of m_Buttons. "=" must stay last, because the constructor takes the last
// button as m_EqualsButton. First characters carry meaning: "AC" sends A, "CE" sends C and " +/- "
// sends a blank, so its leading space must stay.
constexpr std::array<TButtonLayout, TWexCalculator::kButtonCount> kLayout = {{
    {"7", 10, 50, 25, 25, -11, false, vcl::clBtnText},
    {"8", 35, 50, 25, 25, -11, false, vcl::clBtnText},
    {"9", 60, 50, 25, 25, -11, false, vcl::clBtnText},
    {"4", 10, 75, 25, 25, -11, false, vcl::clBtnText},
    {"5", 35, 75, 25, 25, -11, false, vcl::clBtnText},
    {"6", 60, 75, 25, 25, -11, false, vcl::clBtnText},
    {"1", 10, 100, 25, 25, -11, false, vcl::clBtnText},
    {"2", 35, 100, 25, 25, -11, false, vcl::clBtnText},
    {"3", 60, 100, 25, 25, -11, false, vcl::clBtnText},
    {"0", 10, 125, 50, 25, 0, false, vcl::clBtnText},
    {".", 60, 125, 25, 25, -11, true, vcl::clBtnText},
    {"+", 90, 50, 25, 25, -11, true, vcl::clBtnText},
    {"-", 90, 75, 25, 25, -11, true, vcl::clBtnText},
    {"x", 90, 100, 25, 25, -11, true, vcl::clBtnText},
    {"/", 90, 125, 25, 25, -11, true, vcl::clBtnText},
    {"AC", 125, 50, 50, 25, -11, false, 255},
    {"CE", 125, 75, 50, 25, -11, false, vcl::clBtnText},
    {"%", 125, 100, 25, 25, -11, false, vcl::clBtnText},
    {" +/- ", 125, 125, 25, 25, -11, false, vcl::clBtnText},
    {"=", 150, 100, 25, 50, -11, false, vcl::clBtnText},
}};

// 0, which m_PendingOp holds while no operator waits, is refused, so Compute then does nothing.
bool IsOperation(char a_Char)
{
    return a_Char == '+' || a_Char == '-' || a_Char == '*' || a_Char == 'x' || a_Char == 'X' || a_Char == '/';
}

// The decimals of the number as the platform writes it.
int DecimalsOf(double a_Value, char a_DecimalChar)
{
    const std::string text = vcl::FloatToStr(a_Value);
    const size_t point = text.find(a_DecimalChar);
    if (point == std::string::npos)
    {
        return 0;
    }
    // For "12.34" the point is at index 2 of 5 characters, so 5 - 2 - 1 gives 2; an exponent part
    // is left out of the count.
    const size_t exponent = text.find_first_of("eE", point);
    return static_cast<int>((exponent == std::string::npos ? text.size() : exponent) - point - 1);
}
// A product or quotient of numbers other than 0 that is too small for a normal number.
bool Underflows(double a_Result, double a_First, double a_Second)
{
    return a_First != 0 && a_Second != 0 && std::fabs(a_Result) < std::numeric_limits<double>::min();
}
} // namespace

TWexCalculator::TWexCalculator(vcl::TComponent* a_Owner) : vcl::TCustomControl(a_Owner)
{
    // 1.0 written with one decimal has the separator as its second character ("1.0" or "1,0"), so
    // this is the one the formatting really uses.
    m_DecimalChar = vcl::FloatToStrFixed(1.0, 15, 1).at(1);
    m_Display = new vcl::TPanel(this);
    m_Display->SetParent(this);
    m_Display->SetBounds(10, 16, 166, 25);
    m_Display->Font().SetHeight(-13);
    m_Display->Font().SetColor(vcl::clWindowText);
    m_Display->SetColor(vcl::clWindow);
    m_Display->SetAlignment(vcl::TAlignment::taRightJustify);
    m_Display->SetBevelOuter(vcl::TPanelBevel::bvLowered);
    m_Display->SetCaption("0 ");
    for (size_t index = 0; index < kLayout.size(); ++index)
    {
        const TButtonLayout& layout = kLayout[index];
        auto* button = new TWexSpeedButton(this);
        button->SetParent(this);
        button->SetBounds(layout.Left, layout.Top, layout.Width, layout.Height);
        button->SetCaption(layout.Caption);
        if (layout.FontHeight != 0)
        {
            button->Font().SetHeight(layout.FontHeight);
        }
        button->Font().SetStyle(layout.Bold ? vcl::fsBold : 0);
        button->Font().SetColor(layout.Color);
        button->SetOnClick(vcl::TNotifyEvent::Of<&TWexCalculator::KeyButtonClick>(this));
        m_Buttons[index] = button;
    }
    m_EqualsButton = m_Buttons.back();
    SetTabStop(false);
    SetBounds(Left(), Top(), kWidth, kHeight);
}

TWexCalculator::~TWexCalculator() noexcept(false) = default;

// Only the position is taken over: the buttons stand at fixed pixel places, so the size asked for
// is ignored.
void TWexCalculator::SetBounds(int a_Left, int a_Top, int /*a_Width*/, int /*a_Height*/)
{
    vcl::TCustomControl::SetBounds(a_Left, a_Top, kWidth, kHeight);
}

// An empty entry or a text that does not convert counts as 0, so callers need no check of their
// own.
double TWexCalculator::EntryValue() const
{
    try
    {
        return m_Entry.empty() ? 0.0 : vcl::StrToFloat(m_Entry);
    }
    catch (const vcl::EConvertError&)
    {
        return 0.0;
    }
}

double TWexCalculator::Number() const
{
    if (!m_Entry.empty())
    {
        return EntryValue();
    }
    if (m_HasAccumulator)
    {
        return m_Accumulator;
    }
    return m_HasOperand ? m_Operand : 0.0;
}

void TWexCalculator::SetNumber(double a_Value)
{
    m_Entry = vcl::FloatToStr(a_Value);
    // The flag lasts until a digit replaces the entry or Commit takes it, whichever comes first.
    m_ReplaceEntry = true;
    UpdateDisplay();
}

void TWexCalculator::SetEqualsCaption(const std::string& a_Caption)
{
    m_EqualsButton->SetCaption(a_Caption);
}

void TWexCalculator::SetBorder(bool a_Value)
{
    if (a_Value != m_Border)
    {
        m_Border = a_Value;
        Invalidate();
    }
}

// Compares with the captions of kLayout, not with those on the buttons, so "=" still finds its
// button after SetEqualsCaption.
TWexSpeedButton* TWexCalculator::ButtonOf(const std::string& a_Caption) const
{
    for (size_t index = 0; index < kLayout.size(); ++index)
    {
        if (a_Caption == kLayout[index].Caption)
        {
            return m_Buttons[index];
        }
    }
    return nullptr;
}

void TWexCalculator::KeyButtonClick(vcl::TObject* a_Sender)
{
    // Tested by identity because SetEqualsCaption may have changed the caption; "OK" would
    // otherwise send O.
    if (a_Sender == m_EqualsButton)
    {
        ProcessKey('=');
        return;
    }
    const auto* button = dynamic_cast<const TWexSpeedButton*>(a_Sender);
    if (button != nullptr && !button->Caption().empty())
    {
        ProcessKey(button->Caption().front());
    }
}

void TWexCalculator::ShowText(const std::string& a_Text)
{
    m_Display->SetCaption(a_Text + " ");
}

void TWexCalculator::Paint()
{
    Canvas().Brush().Style = vcl::TBrushStyle::bsSolid;
    Canvas().Brush().Color = vcl::clBtnFace;
    Canvas().FillRect(ClientRect());
    if (m_Border)
    {
        Canvas().Brush().Style = vcl::TBrushStyle::bsClear;
        Canvas().Rectangle(0, 0, Width(), Height());
    }
}

void TWexCalculator::KeyPress(char& a_Key)
{
    // The base goes first and may change the key; one that it sets to 0 goes no further.
    vcl::TCustomControl::KeyPress(a_Key);
    if (a_Key == kEnter)
    {
        a_Key = '=';
    }
    if (a_Key != 0)
    {
        ProcessKey(a_Key);
    }
}

void TWexCalculator::ProcessKey(char a_Char)
{
    // AC is the only key that leaves the error state; its normal case below then also clears the
    // error text. Other keys return without raising the event.
    if (m_ErrorState && (a_Char == 'A' || a_Char == 'a'))
    {
        m_ErrorState = false;
    }
    if (m_ErrorState)
    {
        return;
    }
    // A point works as well as the platform's separator, but m_DecimalChar is what gets stored, so
    // that the text converts. A second separator only beeps.
    if (a_Char == m_DecimalChar || a_Char == '.')
    {
        if (m_Entry.find(m_DecimalChar) != std::string::npos)
        {
            MessageBeep(MB_ICONEXCLAMATION);
        }
        else
        {
            m_Entry += m_DecimalChar;
        }
    }
    switch (a_Char)
    {
    case kBackspace:
    case 'B':
    case 'b':
        if (!m_Entry.empty())
        {
            m_Entry.pop_back();
        }
        break;
    case ' ':
    case '%':
        Commit(false);
        ApplyUnary(a_Char);
        break;
    // The waiting operator is worked out before the new one is kept, so a chain runs from left to
    // right without precedence: 2 + 3 x 4 = gives 5 at the x and then 20. If nothing was typed
    // since the last operator, the new one just replaces it.
    case '*':
    case '+':
    case '-':
    case '/':
    case 'x':
        Commit(true);
        Compute(m_PendingOp);
        m_PendingOp = a_Char;
        break;
    case '=':
        Commit(false);
        Compute(m_PendingOp);
        break;
    case 'A':
    case 'a':
        m_Entry.clear();
        m_PendingOp = 0;
        m_HasAccumulator = false;
        m_HasOperand = false;
        break;
    // Repeated presses remove one layer at a time: the entry, then the operand, then the
    // accumulator.
    case 'C':
    case 'c':
        if (!m_Entry.empty())
        {
            m_Entry.clear();
        }
        else if (m_HasOperand)
        {
            m_HasOperand = false;
        }
        else
        {
            m_HasAccumulator = false;
        }
        break;
    default:
        if (a_Char >= '0' && a_Char <= '9')
        {
            if (m_ReplaceEntry)
            {
                m_Entry = std::string(1, a_Char);
                m_ReplaceEntry = false;
            }
            else if (m_Entry.size() < kMaxEntry && !(a_Char == '0' && m_Entry.empty()))
            {
                m_Entry += a_Char;
            }
            // With no operator waiting the accumulator is a finished result, and the new number
            // replaces it instead of becoming its operand.
            if (m_PendingOp == 0)
            {
                m_HasAccumulator = false;
            }
        }
        break;
    }
    if (!m_ErrorState)
    {
        UpdateDisplay();
    }
    // Raised after state and display are updated, so a handler can read Number for the outcome of
    // this key.
    if (m_OnBtnClick)
    {
        m_OnBtnClick(this, a_Char);
    }
}

// Fills the accumulator if it is free, otherwise the operand. For an operator an empty entry is
// left out; "=" and the unary keys commit it as 0, so 5 + = gives 5.
void TWexCalculator::Commit(bool a_IsOperator)
{
    const double value = EntryValue();
    if (!a_IsOperator || !m_Entry.empty())
    {
        if (m_HasAccumulator)
        {
            m_Operand = value;
            m_HasOperand = true;
        }
        else
        {
            m_Accumulator = value;
            m_HasAccumulator = true;
        }
    }
    m_Entry.clear();
    m_ReplaceEntry = false;
}

void TWexCalculator::ApplyUnary(char a_Char)
{
    // ProcessKey commits first, so there is an accumulator by now. A blank negates it and %
    // divides it by 100: 5 % becomes 0.05.
    double* target = m_HasAccumulator ? &m_Accumulator : (m_HasOperand ? &m_Operand : nullptr);
    if (target == nullptr)
    {
        return;
    }
    *target = a_Char == ' ' ? -*target : *target / 100.0;
}

// Does nothing unless both numbers and an operator are present, so ProcessKey can call it after a
// commit without checking.
void TWexCalculator::Compute(char a_Operation)
{
    if (!m_HasAccumulator || !m_HasOperand || !IsOperation(a_Operation))
    {
        return;
    }
    double result = 0;
    if (a_Operation == '+' || a_Operation == '-')
    {
        // Sums are taken on whole numbers to keep binary fractions out: 0.1 + 0.2 has one decimal,
        // so factor 10 gives 1 + 2 = 3 and then 0.3, where plain addition gives
        // 0.30000000000000004.
        const int decimals =
            std::max(DecimalsOf(m_Accumulator, m_DecimalChar), DecimalsOf(m_Operand, m_DecimalChar));
        const double factor = std::pow(10.0, decimals);
        const double first = std::round(m_Accumulator * factor);
        const double second = std::round(m_Operand * factor);
        // int64_t ends near 9.22e18 and converting a larger double is undefined, so such numbers
        // become an error before the cast.
        if (std::fabs(first) >= 9.2e18 || std::fabs(second) >= 9.2e18)
        {
            ShowError();
            return;
        }
        const auto a = static_cast<int64_t>(first);
        const auto b = static_cast<int64_t>(second);
        result = static_cast<double>(a_Operation == '+' ? a + b : a - b) / factor;
    }
    else
    {
        result = a_Operation == '/' ? m_Accumulator / m_Operand : m_Accumulator * m_Operand;
        if (Underflows(result, m_Accumulator, m_Operand))
        {
            ShowError();
            return;
        }
    }
    // Dividing by 0 gives an infinity or, for 0 / 0, a NaN, and a product can overflow; these end
    // as an error too.
    if (!std::isfinite(result))
    {
        ShowError();
        return;
    }
    // The result stays as the first number for a following operator. Clearing m_PendingOp marks it
    // as finished, which ProcessKey checks at the next digit.
    m_Accumulator = result;
    m_PendingOp = 0;
    m_HasOperand = false;
    m_Entry.clear();
}

// Puts the error text where the entry was, so UpdateDisplay shows it like typed text; it is short
// enough to skip the conversion there.
void TWexCalculator::ShowError()
{
    m_HasAccumulator = false;
    m_HasOperand = false;
    m_PendingOp = 0;
    m_ErrorState = true;
    m_Entry = kErrorText;
    UpdateDisplay();
}

// Shows the entry, else the accumulator, else the operand, else 0, so after an operator the
// running result stays visible until a new entry begins.
void TWexCalculator::UpdateDisplay()
{
    std::string text = m_Entry;
    if (text.empty() && m_HasAccumulator)
    {
        text = vcl::FloatToStr(m_Accumulator);
    }
    else if (text.empty() && m_HasOperand)
    {
        text = vcl::FloatToStr(m_Operand);
    }
    if (text.empty())
    {
        text = "0";
    }
    // A text over the limit is converted and formatted again, or shown as 0 if it does not
    // convert; m_Entry keeps its full text.
    if (text.size() > kMaxEntry)
    {
        double value = 0;
        try
        {
            value = vcl::StrToFloat(text);
        }
        catch (const vcl::EConvertError&)
        {
        }
        text = vcl::FloatToStr(value);
    }
    // Only the shown text gets the missing 0: .5 appears as 0.5 and -.5 as -0.5, while m_Entry
    // stays as typed.
    if (text.front() == m_DecimalChar)
    {
        text.insert(0, "0");
    }
    else if (text.size() > 1 && text[0] == '-' && text[1] == m_DecimalChar)
    {
        text.insert(1, "0");
    }
    ShowText(text);
}
