/*
 * Asks the user what to do after an unexpected error: start the service program and quit, quit, or
 * carry on. ShowExceptionDialog fills the modal form and runs it; the OK button turns the chosen
 * radio button into the modal result, which decides whether SERVICE.EXE is started and the
 * application ended. The form opens without the error text, at a reduced height, and grows to its
 * full height when the details are asked for.
 */
#include "FormException2.h"

#include "ExceptionLogger.h"
#include "MainForm.h"
#include "MenuUtils.h"

#include "WexMessages.h"

#include "vcl/Clipbrd.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "win32/Gdi.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace
{
constexpr int DIALOG_WIDTH = 436;
constexpr int DIALOG_HEIGHT = 356;
constexpr int BOTTOM_HEIGHT = 40;
constexpr int ICON_SIZE = 32;
constexpr int MEMO_TOP = 216;
constexpr int MESSAGE_HEIGHT = 26;
constexpr char CTRL_C = 3;
constexpr int SW_SHOW_WINDOW = 5;

// a_Format's "%s" filled with a_Title everywhere.
std::string WithTitle(std::string a_Format, const std::string& a_Title)
{
    // The search goes on behind the inserted title, so a "%s" within the title itself is not
    // filled and cannot keep the loop going. With "Menu" in "%s &afsluiten" it resumes at position
    // 4.
    for (size_t at = a_Format.find("%s"); at != std::string::npos;
         at = a_Format.find("%s", at + a_Title.size()))
        a_Format.replace(at, 2, a_Title);
    return a_Format;
}
} // namespace

TfrmException2::TfrmException2(vcl::TComponent* a_Owner) : vcl::TForm(a_Owner)
{
    SetBorderStyle(vcl::TFormBorderStyle::bsDialog);
    SetColor(vcl::clBtnFace);
    // The form receives the keys before the focused control does, so KeyPress sees Ctrl+C wherever
    // the focus is.
    SetKeyPreview(true);
    SetClientSize(DIALOG_WIDTH, DIALOG_HEIGHT);
    // Centred after the client size is set, because Width and Height include the border and title
    // bar.
    SetBounds((vcl::Screen().Width() - Width()) / 2, (vcl::Screen().Height() - Height()) / 2, Width(),
              Height());
    lblError = new vcl::TLabel(this);
    lblError->SetName("lblError");
    lblError->SetParent(this);
    lblError->SetAutoSize(false);
    lblError->SetWordWrap(true);
    // Down to the first choice: the platform's face needs a seventh line for the text.
    lblError->SetBounds(56, 8, 369, 104 - 8);
    imgError = new vcl::TImage(this);
    imgError->SetName("imgError");
    imgError->SetParent(this);
    imgError->SetBounds(8, 8, ICON_SIZE, ICON_SIZE);
    vcl::TBitmap& icon = imgError->Picture().Bitmap();
    icon.SetSize(ICON_SIZE, ICON_SIZE);
    // The icon is drawn over the dialog's own colour, so its transparent parts blend in. A stock
    // icon loaded without a module is shared and must not be destroyed.
    icon.Canvas().Brush().Color = vcl::clBtnFace;
    icon.Canvas().FillRect({0, 0, ICON_SIZE, ICON_SIZE});
    DrawIcon(icon.Canvas().Handle(), 0, 0, LoadIconA(nullptr, IDI_HAND));
    radioService = MakeRadio("radioService", 104);
    radioCloseApp = MakeRadio("radioCloseApp", 128);
    radioIgnore = MakeRadio("radioIgnore", 152);
    radioService->SetChecked(true);
    btnDetails = new TWexButton(this);
    btnDetails->SetName("btnDetails");
    btnDetails->SetParent(this);
    btnDetails->SetKind(bkNext);
    btnDetails->SetCaption("&Details >>");
    btnDetails->SetBounds(56, 184, 104, 24);
    btnDetails->SetOnClick(vcl::TNotifyEvent::Of<&TfrmException2::btnDetailsClick>(this));
    lblMessage = new vcl::TLabel(this);
    lblMessage->SetName("lblMessage");
    lblMessage->SetParent(this);
    // Two lines over the memo's width, ending just above it: on one line the
    // platform's face reaches past the dialog's edge.
    lblMessage->SetAutoSize(false);
    lblMessage->SetWordWrap(true);
    // The top is 216 - 2 - 26 = 188, within the band from 184 to 208 that the details button
    // takes. The two overlap, so btnDetailsClick hides the button when it shows this label.
    lblMessage->SetBounds(56, MEMO_TOP - 2 - MESSAGE_HEIGHT, 361, MESSAGE_HEIGHT);
    lblMessage->SetCaption("Foutmelding (Toets Ctrl+C om de melding naar het klembord te kopi\xEB"
                           "ren)");
    lblMessage->SetVisible(false);
    memoMsg = new vcl::TMemo(this);
    memoMsg->SetName("memoMsg");
    memoMsg->SetParent(this);
    memoMsg->SetBounds(56, MEMO_TOP, 361, 89);
    memoMsg->SetVisible(false);
    pnlBottom = new vcl::TPanel(this);
    pnlBottom->SetName("pnlBottom");
    pnlBottom->SetParent(this);
    pnlBottom->SetBevelOuter(vcl::TPanelBevel::bvNone);
    pnlBottom->SetTopLine(true);
    btnOk = new TWexButton(this);
    btnOk->SetName("btnOk");
    btnOk->SetParent(pnlBottom);
    btnOk->SetKind(bkOK);
    btnOk->SetBounds(320, 8, 104, 24);
    btnOk->SetOnClick(vcl::TNotifyEvent::Of<&TfrmException2::btnOkClick>(this));
    // Has to wait until pnlBottom exists, since it sets that panel's bounds too.
    SetFormHeight(DIALOG_HEIGHT);
    SetOnCreate(vcl::TNotifyEvent::Of<&TfrmException2::FormCreate>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmException2::FormShow>(this));
}

// The three buttons get the same parent, which makes them one group: checking one clears the
// others.
vcl::TRadioButton* TfrmException2::MakeRadio(const char* a_Name, int a_Top)
{
    auto* radio = new vcl::TRadioButton(this);
    radio->SetName(a_Name);
    radio->SetParent(this);
    radio->SetColor(vcl::clBtnFace);
    radio->SetBounds(56, a_Top, 369, 17);
    return radio;
}

void TfrmException2::SetFormHeight(int a_Height)
{
    SetClientSize(DIALOG_WIDTH, a_Height);
    // Keeps the button bar at the lower edge: at a height of 356 its top is 316.
    pnlBottom->SetBounds(0, a_Height - BOTTOM_HEIGHT, DIALOG_WIDTH, BOTTOM_HEIGHT);
}

vcl::TModalResult TfrmException2::Execute()
{
    const vcl::TModalResult result = ShowModal();
    // Closing the dialog without OK gives mrCancel, which counts as ignoring the error, so callers
    // see just the three choices.
    return result == vcl::mrCancel ? EXCEPTION_IGNORE : result;
}

void TfrmException2::FormCreate(vcl::TObject*)
{
    // Taken while the form still has its full height. FormShow and btnDetailsClick both work from
    // it, so this has to run before either of them.
    m_FullHeight = ClientHeight();
}

void TfrmException2::FormShow(vcl::TObject*)
{
    // Leaves out the memo and 8 pixels more: 356 - 89 - 8 = 259, which puts the button bar at 219,
    // below the details button that ends at 208.
    SetFormHeight(m_FullHeight - memoMsg->Height() - 8);
}

// Works one way: the button hides itself, so the details stay open until the dialog closes.
void TfrmException2::btnDetailsClick(vcl::TObject*)
{
    SetFormHeight(m_FullHeight);
    lblMessage->SetVisible(true);
    memoMsg->SetVisible(true);
    btnDetails->SetVisible(false);
}

void TfrmException2::btnOkClick(vcl::TObject*)
{
    // Setting the modal result is what ends ShowModal. If neither of the first two is checked, the
    // outcome is to ignore the error.
    SetModalResult(radioService->Checked()    ? EXCEPTION_SERVICE
                   : radioCloseApp->Checked() ? EXCEPTION_CLOSE_APP
                                              : EXCEPTION_IGNORE);
}

void TfrmException2::KeyPress(char& a_Key)
{
    // Copies the whole error text, but only once the details are open. The key goes on to the base
    // class either way.
    if (a_Key == CTRL_C && memoMsg->Visible())
        vcl::SetClipboardText(memoMsg->Text());
    vcl::TForm::KeyPress(a_Key);
}

void ExecuteWexService()
{
    const std::string title = vcl::Application().Title();
    // The title follows the switch without a space: "Menu" gives "-rMenu".
    const std::string parameters = "-r" + title;
    const std::string program = AppPath() + "SERVICE.EXE";
    HWND parent = frmMain != nullptr ? frmMain->Handle() : nullptr;
    const auto result = reinterpret_cast<intptr_t>(
        ShellExecuteA(parent, "open", program.c_str(), parameters.c_str(), "", SW_SHOW_WINDOW));
    // ShellExecute reports success with a value above 32; lower values are error codes. A failure
    // is logged with its code and shown to the user, but not returned to the caller.
    if (result > 32)
        return;
    TWexExceptionLogger::WriteLog(
        "", "ExecuteWexService",
        vcl::Format("Error: could not start Wex-Service, returnvalue %d", static_cast<int>(result)));
    ShowExclamationMessage(WithTitle("%s heeft Wex-Service niet kunnen opstarten.\n"
                                     "Controleer of Wex-Service op uw computer is ge\xEFnstalleerd.",
                                     title),
                           mdbNone);
}

void ShowExceptionDialog(const std::string& a_Title, const std::string& a_Text)
{
    vcl::TApplication& application = vcl::Application();
    // Waiting messages are handled first, and one of them may end the application; the test after
    // it then leaves the dialog out.
    application.ProcessMessages();
    if (application.Terminated())
        return;
    auto* dialog = vcl::CreateComponent<TfrmException2>(frmMain);
    dialog->SetCaption(a_Title);
    dialog->lblError->SetCaption(
        WithTitle("Er is een onverwachte fout opgetreden in %s.\n"
                  "Controleer met Wex-Service of er een oplossing is voor dit probleem.\n"
                  "Het is raadzaam om %s nu af te sluiten en opnieuw op te starten.\n\n"
                  "Maak een keuze uit onderstaande opties.",
                  a_Title));
    dialog->memoMsg->AddLine(a_Text);
    dialog->radioService->SetCaption(WithTitle("Wex-Service &starten (%s zal worden afgesloten)", a_Title));
    dialog->radioCloseApp->SetCaption(WithTitle("%s &afsluiten", a_Title));
    dialog->radioIgnore->SetCaption(WithTitle("De fout negeren en verder werken in %s", a_Title));
    const vcl::TModalResult result = dialog->Execute();
    // The result is already in a local variable, so the dialog can go before the service starts or
    // the application ends.
    vcl::FreeComponent(dialog);
    // The service starts before the application is told to end. The application ends even if the
    // start failed, as ExecuteWexService reports nothing back.
    if (result == EXCEPTION_SERVICE)
        ExecuteWexService();
    if (result == EXCEPTION_SERVICE || result == EXCEPTION_CLOSE_APP)
        application.Terminate();
}
