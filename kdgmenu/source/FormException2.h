#pragma once
// The exception dialog: the error's text with three choices (start the support tool
// and end the menu, end the menu, ignore the error) and the details, which Ctrl+C
// copies to the clipboard. It owns its components; each dialog serves one error.

#include "WexButton.h"

#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"

#include <string>

// The dialog's answers.
constexpr vcl::TModalResult EXCEPTION_IGNORE = 5;
constexpr vcl::TModalResult EXCEPTION_SERVICE = 6;
constexpr vcl::TModalResult EXCEPTION_CLOSE_APP = 7;

class TfrmException2 : public vcl::TForm
{
public:
    explicit TfrmException2(vcl::TComponent* a_Owner);

    // Shows the dialog modally; the close box counts as ignoring the error.
    vcl::TModalResult Execute();

    void FormCreate(vcl::TObject* a_Sender);
    // Without the details: the client area shorter by the memo's height and 8.
    void FormShow(vcl::TObject* a_Sender);
    void btnDetailsClick(vcl::TObject* a_Sender);
    // 6 with radioService, 7 with radioCloseApp, else 5.
    void btnOkClick(vcl::TObject* a_Sender);

    vcl::TLabel* lblError;
    vcl::TImage* imgError;
    vcl::TRadioButton* radioService;
    vcl::TRadioButton* radioCloseApp;
    vcl::TRadioButton* radioIgnore;
    TWexButton* btnDetails;
    vcl::TLabel* lblMessage;
    vcl::TMemo* memoMsg;
    vcl::TPanel* pnlBottom;
    TWexButton* btnOk;

protected:
    // Ctrl+C copies the details while they show.
    void KeyPress(char& a_Key) override;

private:
    vcl::TRadioButton* MakeRadio(const char* a_Name, int a_Top);
    void SetFormHeight(int a_Height);

    int m_FullHeight = 0; // of the client area
};

// "SERVICE.EXE" of the program folder with "-r" + the title; on failure logged and
// reported.
void ExecuteWexService();
// The dialog for the text; the menu ends when the user chooses so.
void ShowExceptionDialog(const std::string& a_Title, const std::string& a_Text);
