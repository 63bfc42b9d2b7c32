/*
 * Builds a dialog with OK, Cancel and Help buttons on a background picture that gives the dialog
 * its size. Both constructors make the components; one takes the caller's picture at once, the
 * other leaves AfterConstruction to fetch one named after the class. AfterConstruction then
 * applies the caption file, the standard button texts and LoadCaptions, in that order. OK and
 * Cancel set the modal result and, like showing the dialog and closing the help balloon, call
 * CloseAgent.
 */
#include "CoolDialog.h"

#include "CaptionLoader.h"
#include "Data.h"
#include "GameMenuScreen.h"
#include "MenuStrings.h"

#include "vcl/Forms.h"

namespace
{
constexpr int MOUSE_CHECK_DELAY = 60;
constexpr uint8_t OVERLAY_FACTOR = 100;
constexpr int TITLE_FONT_HEIGHT = -19;
// [MenuStrings] entries of the standard buttons.
constexpr int TEXT_OK = 58;
constexpr int TEXT_CANCEL = 59;
constexpr int TEXT_HELP = 41;
} // namespace

TfrmCoolDialog::TfrmCoolDialog(vcl::TComponent* a_Owner) : TGDIForm(a_Owner), m_BackgroundByName(true)
{
    MakeComponents();
}

TfrmCoolDialog::TfrmCoolDialog(vcl::TComponent* a_Owner, const TTarga& a_Background) : TGDIForm(a_Owner)
{
    MakeComponents();
    TakeBackground(a_Background);
}

void TfrmCoolDialog::MakeComponents()
{
    SetDoubleBuffered(true);
    SetBounds(Left(), Top(), 448, 311);
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmCoolDialog::GDIFormShow>(this));
    imgBackGround = new TGDIGraphic(this);
    imgBackGround->SetName("imgBackGround");
    imgBackGround->SetParent(this);
    btnReqHelp =
        MakeButton("btnReqHelp", "gdfHelpBtn", vcl::TNotifyEvent::Of<&TfrmCoolDialog::btnReqHelpClick>(this));
    btnReqCancel = MakeButton("btnReqCancel", "gdfCancelBtn",
                              vcl::TNotifyEvent::Of<&TfrmCoolDialog::btnReqCancelClick>(this));
    btnReqOk =
        MakeButton("btnReqOk", "gdfOkBtn", vcl::TNotifyEvent::Of<&TfrmCoolDialog::btnReqOkClick>(this));
    imgTitle = new TGDIGraphic(this);
    imgTitle->SetName("imgTitle");
    imgTitle->SetParent(this);
    imgTitle->SetBounds(8, 8, 128, 60);
    LoadAppTile(*imgTitle);
    lblTitle = new vcl::TLabel(this);
    lblTitle->SetName("lblTitle");
    lblTitle->SetParent(this);
    lblTitle->SetBounds(8, 72, lblTitle->Width(), lblTitle->Height());
    lblTitle->Font().SetColor(vcl::clWhite);
    lblTitle->Font().SetName("Comic Sans MS");
    lblTitle->Font().SetHeight(TITLE_FONT_HEIGHT);
    lblTitle->SetTransparent(true);
    pnlAgent = new TTransparentControl(this);
    pnlAgent->SetName("pnlAgent");
    pnlAgent->SetParent(this);
    pnlAgent->SetBounds(11, 104, 44, 66);
    imgBlack = new TGDIGraphic(this);
    imgBlack->SetName("imgBlack");
    imgBlack->SetParent(this);
    imgBlack->SetTranslucent(true);
    imgBlack->SetTranslucencyFactor(OVERLAY_FACTOR);
    imgBlack->LinkedGraphic().Assign(Data->Image(DATA_IMAGE_BLACK));
    // Starts hidden; TakeBackground stretches it over the whole dialog.
    imgBlack->SetVisible(false);
    // Enter and Esc answer the dialog as its OK and Cancel buttons do.
    btnReqOk->SetDefault(true);
    btnReqCancel->SetCancel(true);
    SetActiveControl(btnReqOk->WrappedControl());
}

TGDIButton* TfrmCoolDialog::MakeButton(const char* a_Name, const char* a_Definition,
                                       vcl::TNotifyEvent a_OnClick)
{
    auto* button = new TGDIButton(this);
    button->SetName(a_Name);
    button->SetParent(this);
    button->SetDefinition(Data->ButtonDef(a_Definition));
    button->SetBounds(button->Left(), button->Top(), 175, 67);
    // LoadFormCaptions takes this value as the default of the button's MouseCheckDelay key, so it
    // holds until the caption file says otherwise.
    button->SetMouseCheckDelay(MOUSE_CHECK_DELAY);
    button->SetTabStop(true);
    button->SetOnClick(a_OnClick);
    return button;
}

void TfrmCoolDialog::TakeBackground(const TTarga& a_Picture)
{
    imgBackGround->LinkedGraphic().Assign(a_Picture);
    // Centres the dialog: a picture of 640 by 480 on a screen of 800 by 600 gives left 80 and top
    // 60. A picture larger than the screen gives negative positions.
    SetBounds((vcl::Screen().Width() - a_Picture.Width()) / 2,
              (vcl::Screen().Height() - a_Picture.Height()) / 2, a_Picture.Width(), a_Picture.Height());
    imgBackGround->SetBounds(0, 0, Width(), Height());
    imgBlack->SetBounds(0, 0, Width(), Height());
    // Comes last because the buttons are placed from the dialog's new width and height.
    AlignButtons();
}

void TfrmCoolDialog::AfterConstruction()
{
    // This waits until here because the class name is that of the final class only when all
    // constructors have run.
    if (m_BackgroundByName)
    {
        TTarga picture;
        // Skips the first four characters and takes at most eight: "TfrmCoolDialog" gives
        // "CoolDial". A class name of fewer than four characters would make substr throw.
        Data->BitmapManager()->GetTargaFromFile(ClassName().substr(4, 8), &picture);
        TakeBackground(picture);
    }
    // Must follow the background, since the button positions set there are the defaults written to
    // the file. It must precede the texts below, because it also sets the captions of these
    // buttons and would replace them.
    LoadFormCaptions(this);
    btnReqCancel->SetCaption(MenuString(TEXT_CANCEL));
    btnReqOk->SetCaption(MenuString(TEXT_OK));
    btnReqHelp->SetCaption(MenuString(TEXT_HELP));
    LoadCaptions();
    TGDIForm::AfterConstruction();
}

void TfrmCoolDialog::AlignButtons()
{
    const int width = Width();
    const int height = Height();
    // With a dialog of 640 by 480 and buttons of 175 by 67, Help goes to 465, 0, Cancel to 465,
    // 411 and OK to 290, 411. OK takes its top from Cancel, so Cancel is placed first.
    btnReqHelp->SetBounds(width - btnReqHelp->Width(), 0, btnReqHelp->Width(), btnReqHelp->Height());
    btnReqCancel->SetBounds(width - btnReqCancel->Width(), height - btnReqCancel->Height() - 2,
                            btnReqCancel->Width(), btnReqCancel->Height());
    btnReqOk->SetBounds(width - 2 * btnReqOk->Width(), btnReqCancel->Top(), btnReqOk->Width(),
                        btnReqOk->Height());
}

void TfrmCoolDialog::GDIFormShow(vcl::TObject*)
{
    // Runs at each showing, so a dialog shown again starts on OK wherever the focus was before.
    SetActiveControl(btnReqOk->WrappedControl());
    CloseAgent();
}

void TfrmCoolDialog::btnReqOkClick(vcl::TObject*)
{
    // A modal result other than mrNone ends ShowModal, which returns it to the caller.
    SetModalResult(vcl::mrOk);
    CloseAgent();
}

void TfrmCoolDialog::btnReqCancelClick(vcl::TObject*)
{
    SetModalResult(vcl::mrCancel);
    CloseAgent();
}

void TfrmCoolDialog::btnReqHelpClick(vcl::TObject*)
{
    // BalloonClosed goes along as the handler, so the agent opened here is closed through
    // CloseAgent too.
    OpenHelpAgent(*this, pnlAgent, vcl::TNotifyEvent::Of<&TfrmCoolDialog::BalloonClosed>(this));
}

void TfrmCoolDialog::BalloonClosed(vcl::TObject*)
{
    CloseAgent();
}
