#pragma once
// Message boxes in the library's own terms, mapped onto the platform's flags and answers.

#include "win32/Types.h"

#include <cstdint>
#include <string>

enum TWexMsgKind : uint8_t
{
    mkQuestion,
    mkPlain,
    mkError,
    mkWarning,
    mkInformation,
    mkExclamation
};

enum TWexMsgButtons : uint8_t
{
    mbsAbortRetryIgnore,
    mbsOK,
    mbsOKCancel,
    mbsRetryCancel,
    mbsYesNo,
    mbsYesNoCancel
};

enum TWexDefaultButton : uint8_t
{
    mdbNone,
    mdbAbort,
    mdbRetry,
    mdbIgnore,
    mdbOK,
    mdbCancel,
    mdbYes,
    mdbNo
};

// The button pressed.
enum TWexMsgResult : uint8_t
{
    mrsAbort,
    mrsCancel,
    mrsIgnore,
    mrsNo,
    mrsOK,
    mrsRetry,
    mrsYes
};

UINT WexMsgToWindows(TWexMsgKind a_Kind);
UINT WexMsgBtnToWindows(TWexMsgButtons a_Buttons);
// The position of a_Default among a_Buttons as a default-button flag; mdbNone gives 0.
UINT WexDefaultBtnToWindows(TWexMsgButtons a_Buttons, TWexDefaultButton a_Default);
// A platform answer of 0 (no box shown) raises EHarlowe.
TWexMsgResult WindowsToWexMsgResult(int a_Result);

// Shows a_Text with the application's title as caption, in front of everything.
TWexMsgResult WexMessageBox(const std::string& a_Text, TWexMsgKind a_Kind, TWexMsgButtons a_Buttons,
                            TWexDefaultButton a_Default);
void ShowWarningMessage(const std::string& a_Text, TWexDefaultButton a_Default);
TWexMsgResult AskYesNoQuestion(const std::string& a_Text, TWexDefaultButton a_Default);
void ShowExclamationMessage(const std::string& a_Text, TWexDefaultButton a_Default);
void ShowWarning(const std::string& a_Text);
