/*
 * Turns the type flags of a message box call into a button set, an icon and a default button, then
 * collects an answer. With a window system the box first runs as a window of the platform; the
 * host's box is asked when that gives -1, or straight away when the host is headless. Either way
 * the answer is a button index, which the same button set turns into the identifier returned.
 */
#include "win32/MessageBox.h"

#include "win32/DebugOutput.h"
#include "win32/MessageBoxWindow.h"
#include "win32/SystemWords.h"

#include "host/Host.h"
#include "host/StopSignal.h"

#include <algorithm>
#include <string>

namespace
{
using win32::words::Word;

// Words and Ids run in parallel: the index of a button on screen picks its identifier. Only the
// first Count entries are in use.
struct ButtonSet
{
    int Count;
    Word Words[3];
    int Ids[3];
    // The answer of a box closed from outside: the one that does not go on.
    int Cancel;
};

// Indexed by the low four bits of the type, so the rows must stay in the order of MB_OK to
// MB_RETRYCANCEL. MB_YESNO is 4 and finds Yes and No in the fifth row.
constexpr ButtonSet MODULE_ButtonSets[] = {
    {1, {Word::Ok}, {IDOK}, IDOK},
    {2, {Word::Ok, Word::Cancel}, {IDOK, IDCANCEL}, IDCANCEL},
    {3, {Word::Abort, Word::Retry, Word::Ignore}, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
    {3, {Word::Yes, Word::No, Word::Cancel}, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
    {2, {Word::Yes, Word::No}, {IDYES, IDNO}, IDNO},
    {2, {Word::Retry, Word::Cancel}, {IDRETRY, IDCANCEL}, IDCANCEL},
};

const ButtonSet& ButtonsOf(UINT a_Type)
{
    const UINT kind = a_Type & 0x0F;
    // A kind past the table, such as 6, gets the single OK button.
    return kind < std::size(MODULE_ButtonSets) ? MODULE_ButtonSets[kind] : MODULE_ButtonSets[0];
}

win32::msgbox::Icon IconOf(UINT a_Type)
{
    switch (a_Type & 0xF0)
    {
    case MB_ICONHAND:
        return win32::msgbox::Icon::Stop;
    case MB_ICONQUESTION:
        return win32::msgbox::Icon::Question;
    case MB_ICONEXCLAMATION:
        return win32::msgbox::Icon::Exclamation;
    case MB_ICONASTERISK:
        return win32::msgbox::Icon::Information;
    default:
        return win32::msgbox::Icon::None;
    }
}

// Escape presses Cancel, or the only button; a box without either takes no Escape.
int EscapeButtonOf(const ButtonSet& a_Buttons)
{
    if (a_Buttons.Count == 1)
        return 0;
    const int* end = a_Buttons.Ids + a_Buttons.Count;
    const int* cancel = std::find(a_Buttons.Ids, end, IDCANCEL);
    // OK and Cancel give 1, Yes, No and Cancel give 2, and Yes and No give -1.
    return cancel != end ? static_cast<int>(cancel - a_Buttons.Ids) : -1;
}

// The caption in the box's window: all but OK and Cancel answer their first letter.
std::string WindowCaptionOf(Word a_Word)
{
    const std::string text = win32::words::Text(a_Word);
    return a_Word == Word::Ok || a_Word == Word::Cancel ? text : "&" + text;
}

// The host has no kind of its own here for a question, so it shares Information with boxes that
// have no icon.
host::MessageBoxKind KindOf(UINT a_Type)
{
    switch (a_Type & 0xF0)
    {
    case MB_ICONHAND:
        return host::MessageBoxKind::Error;
    case MB_ICONEXCLAMATION:
        return host::MessageBoxKind::Warning;
    default:
        return host::MessageBoxKind::Information;
    }
}

int DefaultButtonOf(UINT a_Type, const ButtonSet& a_Buttons)
{
    // Bits 8 to 11 hold the default button's index, held to the last button: MB_DEFBUTTON3 with
    // MB_YESNO gives min(2, 1) = 1, the No button.
    return std::min(static_cast<int>((a_Type >> 8) & 0x0F), a_Buttons.Count - 1);
}
} // namespace

namespace win32::msgbox
{
Request MakeRequest(HWND a_Owner, LPCSTR a_Text, LPCSTR a_Caption, UINT a_Type)
{
    const ButtonSet& buttons = ButtonsOf(a_Type);
    Request request;
    request.Caption = a_Caption != nullptr ? a_Caption : "Error";
    request.Text = a_Text != nullptr ? a_Text : "";
    request.Symbol = IconOf(a_Type);
    for (int n = 0; n < buttons.Count; ++n)
        request.Buttons.push_back(WindowCaptionOf(buttons.Words[n]));
    request.DefaultButton = DefaultButtonOf(a_Type, buttons);
    request.CancelButton = EscapeButtonOf(buttons);
    request.Owner = a_Owner;
    return request;
}
} // namespace win32::msgbox

int MessageBoxA(HWND a_Owner, LPCSTR a_Text, LPCSTR a_Caption, UINT a_Type)
{
    const ButtonSet& buttons = ButtonsOf(a_Type);
    const int defaultButton = DefaultButtonOf(a_Type, buttons);
    const std::string caption = a_Caption != nullptr ? a_Caption : "Error";
    const std::string text = a_Text != nullptr ? a_Text : "";
    const char* labels[3] = {};
    for (int n = 0; n < buttons.Count; ++n)
        labels[n] = win32::words::Text(buttons.Words[n]);

    host::Host& machine = host::GetHost();
    int chosen = machine.IsHeadless() ? -1
                                      : win32::msgbox::RunMessageBoxWindow(
                                            win32::msgbox::MakeRequest(a_Owner, a_Text, a_Caption, a_Type));
    // The host gets the plain words, without the "&" marks that MakeRequest adds.
    if (chosen == -1)
        chosen = machine.ShowMessageBox(KindOf(a_Type), caption, text, labels, buttons.Count, defaultButton);
    if (chosen == host::MESSAGE_BOX_STOPPED)
    {
        OutputDebugStringA(
            ("MessageBox [" + caption + "]: " + text + " -> closed by a stop signal\n").c_str());
        return buttons.Cancel;
    }
    const bool answered = chosen >= 0 && chosen < buttons.Count;
    if (answered && !machine.IsHeadless())
    {
        return buttons.Ids[chosen];
    }
    // Reached when headless or without a valid index. The default button then stands in, and the
    // debug output tells which button was taken.
    const int button = answered ? chosen : defaultButton;
    const std::string line = "MessageBox [" + caption + "]: " + text + " -> " + labels[button] + "\n";
    OutputDebugStringA(line.c_str());
    return buttons.Ids[button];
}
