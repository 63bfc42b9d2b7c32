/*
 * Puts the calculator in a combo's drop-down and filters what is typed into the edit. A click on
 * the popup does not activate it, so the edit can keep the focus. InitPopup routes the
 * calculator's event to CalcButtonClicked, which tracks in m_PendingOperator whether "=" still has
 * to compute or may close the popup; ShowPopup resets this at each opening.
 */
#include "WexCalculatorCombo.h"

#include "vcl/FormatSettings.h"

#include "win32/Shell.h"
#include "win32/Message.h"
#include "win32/MessageBox.h"
#include "win32/Window.h"

namespace
{
constexpr char kBackspace = '\b';
// The keys the open calculator hears: digits, space, operators, the letters of AC, CE
// and Backspace, Backspace, Enter and 46 (the decimal point, the Delete key).
constexpr const char kCalculatorKeys[] = "0123456789 %+-x/*=cCaAbB\b\r.";
} // namespace

TWexPopupCalculator::TWexPopupCalculator(vcl::TComponent* a_Owner) : TWexCalculator(a_Owner)
{
    SetVisible(false);
    SetTabStop(false);
}

void TWexPopupCalculator::CreateParams(TCreateParams& a_Params)
{
    TWexCalculator::CreateParams(a_Params);
    // With no parent window the popup is not clipped to the form, and WS_EX_TOOLWINDOW keeps it
    // off the taskbar.
    a_Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    a_Params.WndParent = nullptr;
}

void TWexPopupCalculator::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEACTIVATE)
    {
        // MA_NOACTIVATE still delivers the click, so the button works although the popup is not
        // activated.
        a_Message.Result = MA_NOACTIVATE;
        return;
    }
    TWexCalculator::WndProc(a_Message);
}

TWexCalculatorCombo::TWexCalculatorCombo(vcl::TComponent* a_Owner) : TWexComboBase(a_Owner)
{
    SetIncSearchDelay(0);
    SetAllowNew(false);
    SetAutoComplete(false);
    SetAlignment(vcl::TAlignment::taRightJustify);
    std::vector<TWexComboKey> keys;
    for (const char* key = kCalculatorKeys; *key != '\0'; ++key)
    {
        keys.push_back(MakeComboKey(static_cast<WORD>(static_cast<unsigned char>(*key)), CK_WHEN_OPEN));
    }
    SetComboKeys(keys);
    SetButtonKind(bkCalculator);
}

TWexCalculatorCombo::~TWexCalculatorCombo() noexcept(false) = default;

TWexPopupCalculator& TWexCalculatorCombo::Calculator()
{
    // The cast holds as long as NewPopup creates a TWexPopupCalculator.
    auto* calculator = dynamic_cast<TWexPopupCalculator*>(&Popup());
    VCL_ASSERT(calculator != nullptr, "Assertion failure");
    return *calculator;
}

bool TWexCalculatorCombo::OccursOutsideSelection(char a_Char) const
{
    const size_t found = Text().find(a_Char);
    if (found == std::string::npos)
    {
        return false;
    }
    // Made 1-based to compare with SelStart, the number of characters before the selection. In
    // 12.5 the point is at 3; with "2." selected, SelStart is 1 and SelLength 2, so it lies inside
    // and may be typed over.
    const int position = static_cast<int>(found) + 1;
    if (SelLength() == 0)
    {
        return true;
    }
    return position <= SelStart() || position > SelStart() + SelLength();
}

void TWexCalculatorCombo::CalcButtonClicked(TWexCalculator* /*a_Sender*/, char a_Char)
{
    switch (a_Char)
    {
    case '=':
        // The first "=" after an operator only shows the result and restores the OK caption; the
        // next one closes the popup and takes the number.
        if (m_PendingOperator)
        {
            Calculator().SetEqualsCaption(OkCaption());
            m_PendingOperator = false;
        }
        else
        {
            CloseUp(true);
        }
        break;
    case '*':
    case '+':
    case '-':
    case '/':
    case 'x':
        Calculator().SetEqualsCaption("=");
        m_PendingOperator = true;
        break;
    default:
        break;
    }
}

void TWexCalculatorCombo::InitPopup()
{
    Calculator().SetOnBtnClick([this](TWexCalculator* a_Sender, char a_Char)
                               { CalcButtonClicked(a_Sender, a_Char); });
}

vcl::TCursor TWexCalculatorCombo::GetEditCursor(bool /*a_AllowNew*/)
{
    return vcl::crIBeam;
}

vcl::TWinControl* TWexCalculatorCombo::NewPopup()
{
    return new TWexPopupCalculator(nullptr);
}

void TWexCalculatorCombo::SizePopup()
{
    Popup().SetBounds(Popup().Left(), Popup().Top(), TWexCalculator::kWidth, TWexCalculator::kHeight);
}

void TWexCalculatorCombo::ShowPopup()
{
    TWexComboBase::ShowPopup();
    m_PendingOperator = false;
    Calculator().SetEqualsCaption(OkCaption());
}

void TWexCalculatorCombo::KeyPress(char& a_Key)
{
    const char decimal = vcl::FormatSettings().DecimalSeparator;
    // A blank over a selection becomes Backspace, which passes the filter below as a control code.
    if (a_Key == ' ' && SelLength() > 0)
    {
        a_Key = kBackspace;
    }
    // Unsigned, because a char above 127 can be negative and would otherwise pass as a control
    // code.
    const auto code = static_cast<unsigned char>(a_Key);
    const bool allowed =
        code < 32 || a_Key == ',' || a_Key == '-' || a_Key == '.' || (a_Key >= '0' && a_Key <= '9');
    if (!allowed)
    {
        MessageBeep(MB_OK);
        a_Key = 0;
        return;
    }
    // Either key gives the configured separator. This must precede the check for a second one,
    // which compares with it.
    if (a_Key == ',' || a_Key == '.')
    {
        a_Key = decimal;
    }
    if ((a_Key == '-' || a_Key == decimal) && OccursOutsideSelection(a_Key))
    {
        MessageBeep(MB_OK);
        a_Key = 0;
        return;
    }
    TWexComboBase::KeyPress(a_Key);
}
