#include "win32/MessageBox.h"

#include "win32/DebugOutput.h"
#include "win32/SystemWords.h"

#include "host/Host.h"
#include "host/StopSignal.h"

#include <algorithm>
#include <string>

namespace
{
using win32::words::Word;

struct ButtonSet
{
    int Count;
    Word Words[3];
    int Ids[3];
    // The answer of a box closed from outside: the one that does not go on.
    int Cancel;
};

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
    return kind < std::size(MODULE_ButtonSets) ? MODULE_ButtonSets[kind] : MODULE_ButtonSets[0];
}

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
} // namespace

int MessageBoxA(HWND, LPCSTR a_Text, LPCSTR a_Caption, UINT a_Type)
{
    const ButtonSet& buttons = ButtonsOf(a_Type);
    const int defaultButton = std::min(static_cast<int>((a_Type >> 8) & 0x0F), buttons.Count - 1);
    const std::string caption = a_Caption != nullptr ? a_Caption : "Error";
    const std::string text = a_Text != nullptr ? a_Text : "";
    const char* labels[3] = {};
    for (int n = 0; n < buttons.Count; ++n)
        labels[n] = win32::words::Text(buttons.Words[n]);

    host::Host& machine = host::GetHost();
    const int chosen =
        machine.ShowMessageBox(KindOf(a_Type), caption, text, labels, buttons.Count, defaultButton);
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
    const int button = answered ? chosen : defaultButton;
    const std::string line = "MessageBox [" + caption + "]: " + text + " -> " + labels[button] + "\n";
    OutputDebugStringA(line.c_str());
    return buttons.Ids[button];
}
