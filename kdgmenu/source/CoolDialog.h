#pragma once
// The base of the menu's dialogs: a borderless skinned window shown modally over the
// current screen, sized to its background picture, with OK, Cancel and Help in fixed
// corners, the program's tile, a title, a darkening overlay and a place for the help
// agent. It owns its components. Descendants make their own components in their
// constructors and set texts in code in LoadCaptions, which runs after the caption
// file and the standard captions were applied.

#include "GDIButton.h"
#include "GDIForm.h"
#include "GDIGraphic.h"
#include "Targa.h"
#include "TransparentControl.h"

#include "vcl/Label.h"

class TfrmCoolDialog : public TGDIForm
{
public:
    // The background is the picture named by the class name's characters 5 to 12
    // ("CoolDial"), from the bitmap folder or the archive; the size follows it, also
    // when none was found.
    explicit TfrmCoolDialog(vcl::TComponent* a_Owner);
    // The background is a copy of a_Background, whose size the dialog takes.
    TfrmCoolDialog(vcl::TComponent* a_Owner, const TTarga& a_Background);

    // The caption file, the captions of Cancel (59), OK (58) and Help (41), then
    // LoadCaptions, then the creation handler.
    void AfterConstruction() override;

    // Help at the top right; Cancel at the bottom right, 2 pixels up; OK left of it.
    void AlignButtons();

    // OnShow: the focus on OK, the agent away.
    virtual void GDIFormShow(vcl::TObject* a_Sender);
    // Modal result OK (Cancel), the agent away.
    virtual void btnReqOkClick(vcl::TObject* a_Sender);
    virtual void btnReqCancelClick(vcl::TObject* a_Sender);
    void btnReqHelpClick(vcl::TObject* a_Sender);
    void BalloonClosed(vcl::TObject* a_Agent);

    TGDIGraphic* imgBackGround;
    TGDIButton* btnReqHelp;
    TGDIButton* btnReqCancel;
    TGDIButton* btnReqOk;
    TGDIGraphic* imgTitle;
    vcl::TLabel* lblTitle;
    TTransparentControl* pnlAgent;
    TGDIGraphic* imgBlack;

protected:
    // Texts set in code; runs once, after the caption file.
    virtual void LoadCaptions() {}

private:
    void MakeComponents();
    TGDIButton* MakeButton(const char* a_Name, const char* a_Definition, vcl::TNotifyEvent a_OnClick);
    // Background and size from a_Picture; the overlay over it; buttons aligned; centred.
    void TakeBackground(const TTarga& a_Picture);

    bool m_BackgroundByName = false;
};
