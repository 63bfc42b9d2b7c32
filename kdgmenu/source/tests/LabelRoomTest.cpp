// Every label of the menu's forms and dialogs has room for its text: each form that
// shows during a run is laid out and its labels measured, and the exception dialog is
// measured with its details shown as well.

#include "LabelRoom.h"
#include "MenuRunTest.h"

#include "ExceptionLogger.h"
#include "FormException2.h"
#include "MainForm.h"
#include "ReqMessage.h"

#include "WexObj.h"

#include <sstream>

namespace
{
// Gathers, over a whole menu run, the labels that are too small for their text. The test's
// callback measures the showing forms each time it runs, then answers whichever dialog is open, or
// raises the dialogs itself once the main screen is there. Both results are sets, so measuring a
// form again adds no duplicates.
class LabelRoomTest : public MenuRunTest
{
protected:
    // Measures every form that shows now.
    void MeasureShowingForms()
    {
        for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        {
            vcl::TForm* form = vcl::Screen().Forms(i);
            if (form->Showing())
            {
                m_Measured.insert(form->ClassName());
                FindLabelsCutOff(*form, form->ClassName(), m_Findings);
            }
        }
    }

    std::string Findings() const
    {
        std::ostringstream text;
        for (const std::string& finding : m_Findings)
            text << finding << "\n";
        return text.str();
    }

    // Class names of the measured forms. Without them an empty list of findings would also pass
    // when a form never showed.
    std::set<std::string> m_Measured;
    std::set<std::string> m_Findings;
};

TfrmException2* ShowingExceptionDialog()
{
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        if (auto* dialog = dynamic_cast<TfrmException2*>(vcl::Screen().Forms(i));
            dialog != nullptr && dialog->Showing())
            return dialog;
    return nullptr;
}

TEST_F(LabelRoomTest, EveryLabelOfTheMenusFormsAndDialogsHasRoomForItsText)
{
    bool raised = false;
    Run({"/FIRSTTIME"},
        [&]
        {
            // Comes before any click, since the clicks below close the dialog.
            MeasureShowingForms();
            if (TfrmException2* dialog = ShowingExceptionDialog())
            {
                dialog->btnDetailsClick(dialog);
                // Measured a second time because the details are visible only now.
                MeasureShowingForms();
                dialog->radioIgnore->Click();
                dialog->btnOk->Click();
                return;
            }
            if (frmReqMessage != nullptr && frmReqMessage->Showing())
            {
                frmReqMessage->btnReqOk->Click();
                return;
            }
            if (raised || MainScreen() == nullptr)
                return;
            // Set before the calls below: the callback runs again while their dialogs are open and
            // must not raise them twice.
            raised = true;
            const EHarlowe error("TData", "Laad", "technical", "Het laden mislukte");
            TWexExceptionLogger::HandleException(&error);
            ShowKeyNotAllowed();
            ConfirmDeletePlayer("Anna");
            // Posted last, so the menu closes only after all three calls have returned.
            PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
        });
    EXPECT_TRUE(raised);
    for (const char* form : {"TfrmMainScreen", "TfrmException2", "TfrmReqMessage"})
        EXPECT_EQ(m_Measured.count(form), 1u) << form << " was not measured";
    EXPECT_EQ(Findings(), "");
}
} // namespace
