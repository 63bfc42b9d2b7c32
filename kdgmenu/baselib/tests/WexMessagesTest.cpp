/*
 * Checks how the message box layer translates its own kinds, button sets, default buttons and
 * answers to and from the numeric values of the Windows MessageBox call. The first tests call the
 * translation functions directly, including with values outside their enumerations. The later ones
 * go through the complete box functions, which show no window here: they answer with the default
 * button and write a line to the debug output of the fixture, which the tests compare.
 */
#include "BaseLibTest.h"

#include "WexMessages.h"

#include "win32/MessageBox.h"

namespace
{
using BaseLibMessages = BaseLibTest;

TEST_F(BaseLibMessages, KindsAndButtonSetsMapToPlatformFlags)
{
    // Indexed by the numeric value of the kind, so reordering the enumeration breaks the table.
    // Two kinds share the warning icon 0x30.
    const UINT kindFlags[] = {0x20, 0x00, 0x10, 0x30, 0x40, 0x30};
    for (uint8_t kind = mkQuestion; kind <= mkExclamation; ++kind)
    {
        EXPECT_EQ(WexMsgToWindows(static_cast<TWexMsgKind>(kind)), kindFlags[kind]);
    }
    const UINT buttonFlags[] = {2, 0, 1, 5, 4, 3};
    for (uint8_t buttons = mbsAbortRetryIgnore; buttons <= mbsYesNoCancel; ++buttons)
    {
        EXPECT_EQ(WexMsgBtnToWindows(static_cast<TWexMsgButtons>(buttons)), buttonFlags[buttons]);
    }
    EXPECT_ASSERTION(WexMsgToWindows(static_cast<TWexMsgKind>(6)), "WexMsgToWindows:  Unhandled case-part");
    EXPECT_ASSERTION(WexMsgBtnToWindows(static_cast<TWexMsgButtons>(6)),
                     "WexMsgBtnToWindows:  Unhandled case-part");
}

TEST_F(BaseLibMessages, DefaultButtonFlagIsItsPlaceInTheSet)
{
    const struct
    {
        TWexMsgButtons Buttons;
        TWexDefaultButton Default;
        UINT Flag;
    } cases[] = {
        {mbsYesNoCancel, mdbNone, 0},
        {mbsAbortRetryIgnore, mdbAbort, 0},
        {mbsAbortRetryIgnore, mdbRetry, 0x100},
        {mbsAbortRetryIgnore, mdbIgnore, 0x200},
        {mbsOK, mdbOK, 0},
        {mbsOKCancel, mdbCancel, 0x100},
        {mbsRetryCancel, mdbRetry, 0},
        {mbsRetryCancel, mdbCancel, 0x100},
        {mbsYesNo, mdbNo, 0x100},
        {mbsYesNoCancel, mdbYes, 0},
        {mbsYesNoCancel, mdbCancel, 0x200},
    };
    // The flag is the place of the button within its set times 0x100, counted from 0. Cancel is
    // therefore 0x100 in mbsOKCancel but 0x200 in mbsYesNoCancel. mdbNone gives 0, which makes the
    // first button the default.
    for (const auto& c : cases)
    {
        EXPECT_EQ(WexDefaultBtnToWindows(c.Buttons, c.Default), c.Flag)
            << int(c.Buttons) << " " << int(c.Default);
    }
    // A button that the set does not contain is refused, with a different message than an unknown
    // set gets below.
    EXPECT_ASSERTION(WexDefaultBtnToWindows(mbsYesNo, mdbCancel),
                     "WexDefaultBtnToWindows: Invalid default button");
    EXPECT_ASSERTION(WexDefaultBtnToWindows(mbsOK, mdbYes), "WexDefaultBtnToWindows: Invalid default button");
    EXPECT_ASSERTION(WexDefaultBtnToWindows(static_cast<TWexMsgButtons>(9), mdbOK),
                     "WexDefaultBtnToWindows:  Unhandled case-part");
}

TEST_F(BaseLibMessages, PlatformAnswersMapToResults)
{
    const TWexMsgResult results[] = {mrsOK, mrsCancel, mrsAbort, mrsRetry, mrsIgnore, mrsYes, mrsNo};
    // Windows numbers its answers from 1 for OK to 7 for No, hence the index of answer - 1.
    for (int answer = 1; answer <= 7; ++answer)
    {
        EXPECT_EQ(WindowsToWexMsgResult(answer), results[answer - 1]);
    }
    EXPECT_ASSERTION(WindowsToWexMsgResult(8), "WindowsToWexMsgResult:  Unhandled case-part");
    // MessageBox returns 0 when it fails, so this is a runtime error and not an assertion. It
    // carries a technical message and a separate Dutch one for the user.
    try
    {
        WindowsToWexMsgResult(0);
        ADD_FAILURE() << "no exception";
    }
    catch (const EHarlowe& harlowe)
    {
        EXPECT_EQ(harlowe.Message(), "WindowsToWexMsgResult: Not enough memory to create message box.");
        EXPECT_EQ(harlowe.UserMessage(), "Niet genoeg geheugen om melding te tonen.");
    }
}

TEST_F(BaseLibMessages, HeadlessBoxesAnswerWithTheDefaultButton)
{
    vcl::Application().SetTitle("Menu");
    const struct
    {
        TWexMsgKind Kind;
        TWexMsgButtons Buttons;
        TWexDefaultButton Default;
        TWexMsgResult Result;
        const char* Button;
    } cases[] = {
        {mkWarning, mbsYesNoCancel, mdbCancel, mrsCancel, "Cancel"},
        {mkQuestion, mbsYesNo, mdbNone, mrsYes, "Yes"},
        {mkQuestion, mbsYesNo, mdbNo, mrsNo, "No"},
        {mkError, mbsAbortRetryIgnore, mdbRetry, mrsRetry, "Retry"},
        {mkPlain, mbsOKCancel, mdbNone, mrsOK, "OK"},
    };
    for (const auto& c : cases)
    {
        // The output accumulates, so it is emptied for each row to hold one box only.
        m_DebugOutput.clear();
        EXPECT_EQ(WexMessageBox("Opslaan?", c.Kind, c.Buttons, c.Default), c.Result);
        EXPECT_EQ(m_DebugOutput, std::string("MessageBox [Menu]: Opslaan? -> ") + c.Button + "\n");
    }
}

TEST_F(BaseLibMessages, ShortcutsUseTheirKindAndButtons)
{
    EXPECT_EQ(AskYesNoQuestion("Verwijderen?", mdbNone), mrsYes);
    EXPECT_EQ(AskYesNoQuestion("Verwijderen?", mdbNo), mrsNo);
    // Drops the lines of the two questions above.
    m_DebugOutput.clear();
    ShowWarning("Let op");
    ShowWarningMessage("Pas op", mdbOK);
    ShowExclamationMessage("Klaar", mdbNone);
    // The brackets are empty, so the title set in the preceding test must not carry over into this
    // one.
    EXPECT_EQ(m_DebugOutput,
              "MessageBox []: Let op -> OK\nMessageBox []: Pas op -> OK\nMessageBox []: Klaar -> OK\n");
}
} // namespace
