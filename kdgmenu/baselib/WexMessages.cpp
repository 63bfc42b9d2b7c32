/*
 * Translates the library's message kinds, button sets and default buttons into Windows message box
 * flags, shows the box and translates the answer back. The translations are table lookups by
 * enumerator value, so the tables and the enums must keep the same order. The show and ask
 * functions all end in WexMessageBox, which joins the three flag groups and passes the answer
 * through WindowsToWexMsgResult.
 */
#include "WexMessages.h"

#include "WexObj.h"

#include "vcl/Forms.h"
#include "win32/MessageBox.h"

#include <algorithm>
#include <array>

namespace
{
constexpr const char* RS_NO_MEMORY_FOR_MESSAGE = "Niet genoeg geheugen om melding te tonen.";

// Indexed by TWexMsgKind. The 0 for mkPlain means no icon, and mkWarning and mkExclamation share
// one icon.
constexpr UINT MODULE_KindFlags[] = {
    MB_ICONQUESTION, 0u, MB_ICONSTOP, MB_ICONEXCLAMATION, MB_ICONINFORMATION, MB_ICONEXCLAMATION};

// Indexed by TWexMsgButtons, as is MODULE_ButtonOrder; a new button set needs an entry in both.
constexpr UINT MODULE_ButtonFlags[] = {MB_ABORTRETRYIGNORE, MB_OK,    MB_OKCANCEL,
                                       MB_RETRYCANCEL,      MB_YESNO, MB_YESNOCANCEL};

// The buttons of each set in the order the box shows them; mdbNone fills unused places.
constexpr std::array<TWexDefaultButton, 3> MODULE_ButtonOrder[] = {
    {mdbAbort, mdbRetry, mdbIgnore}, {mdbOK, mdbNone, mdbNone}, {mdbOK, mdbCancel, mdbNone},
    {mdbRetry, mdbCancel, mdbNone},  {mdbYes, mdbNo, mdbNone},  {mdbYes, mdbNo, mdbCancel},
};

// Indexed by a button's place in its set, counted from 0.
constexpr UINT MODULE_DefaultFlags[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3};

// Indexed by the platform's answer 1 .. 7.
constexpr TWexMsgResult MODULE_Results[] = {mrsOK, mrsCancel, mrsAbort, mrsRetry, mrsIgnore, mrsYes, mrsNo};
} // namespace

UINT WexMsgToWindows(TWexMsgKind a_Kind)
{
    VCL_ASSERT(a_Kind < std::size(MODULE_KindFlags), "WexMsgToWindows:  Unhandled case-part");
    return MODULE_KindFlags[a_Kind];
}

UINT WexMsgBtnToWindows(TWexMsgButtons a_Buttons)
{
    VCL_ASSERT(a_Buttons < std::size(MODULE_ButtonFlags), "WexMsgBtnToWindows:  Unhandled case-part");
    return MODULE_ButtonFlags[a_Buttons];
}

UINT WexDefaultBtnToWindows(TWexMsgButtons a_Buttons, TWexDefaultButton a_Default)
{
    // mdbNone must leave here because it also fills the unused places of MODULE_ButtonOrder: for
    // mbsOK the search would find it in the second place and ask for a button that the box lacks.
    if (a_Default == mdbNone)
    {
        return 0;
    }
    VCL_ASSERT(a_Buttons < std::size(MODULE_ButtonOrder), "WexDefaultBtnToWindows:  Unhandled case-part");
    const std::array<TWexDefaultButton, 3>& order = MODULE_ButtonOrder[a_Buttons];
    // The flag names a place, not a button: mdbCancel is third in mbsYesNoCancel and gives
    // MB_DEFBUTTON3, but second in mbsOKCancel and gives MB_DEFBUTTON2.
    const auto place = std::find(order.begin(), order.end(), a_Default);
    VCL_ASSERT(place != order.end(), "WexDefaultBtnToWindows: Invalid default button");
    return MODULE_DefaultFlags[place - order.begin()];
}

TWexMsgResult WindowsToWexMsgResult(int a_Result)
{
    if (a_Result == 0)
    {
        // The technical text goes into the exception's message, while the Dutch text is kept apart
        // for the user.
        throw EHarlowe("", "WindowsToWexMsgResult: ", "Not enough memory to create message box.",
                       RS_NO_MEMORY_FOR_MESSAGE);
    }
    VCL_ASSERT(a_Result > 0 && a_Result <= static_cast<int>(std::size(MODULE_Results)),
               "WindowsToWexMsgResult:  Unhandled case-part");
    // Answers count from 1 and the table from 0, so 6 reads entry 5, mrsYes.
    return MODULE_Results[a_Result - 1];
}

TWexMsgResult WexMessageBox(const std::string& a_Text, TWexMsgKind a_Kind, TWexMsgButtons a_Buttons,
                            TWexDefaultButton a_Default)
{
    // The groups use separate bits, so adding them equals combining them. A yes/no question with
    // mdbNo gives 0x20 + 0x4 + 0x100 = 0x124.
    const UINT flags = WexMsgToWindows(a_Kind) + WexMsgBtnToWindows(a_Buttons) +
                       WexDefaultBtnToWindows(a_Buttons, a_Default);
    vcl::TApplication& application = vcl::Application();
    application.BringToFront();
    return WindowsToWexMsgResult(application.MessageBox(a_Text, application.Title(), flags));
}

void ShowWarningMessage(const std::string& a_Text, TWexDefaultButton a_Default)
{
    WexMessageBox(a_Text, mkWarning, mbsOK, a_Default);
}

TWexMsgResult AskYesNoQuestion(const std::string& a_Text, TWexDefaultButton a_Default)
{
    // With this button set the answer is mrsYes or mrsNo.
    return WexMessageBox(a_Text, mkQuestion, mbsYesNo, a_Default);
}

void ShowExclamationMessage(const std::string& a_Text, TWexDefaultButton a_Default)
{
    WexMessageBox(a_Text, mkExclamation, mbsOK, a_Default);
}

void ShowWarning(const std::string& a_Text)
{
    ShowWarningMessage(a_Text, mdbNone);
}
