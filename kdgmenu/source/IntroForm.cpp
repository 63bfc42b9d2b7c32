/*
 * Shows one movie in a modal window and closes the window at the movie's end or on input.
 * ShowIntroMovie makes the form, sets MoviePath and runs it; FormShow opens and starts the player,
 * whose notifications then arrive in MenuIntroNotify. MoviePath has to be set before the form is
 * shown, because FormShow reads it.
 */
#include "IntroForm.h"

#include "CoolBug.h"

#include "vcl/Forms.h"
#include "win32/Cursor.h"

TfrmIntro::TfrmIntro(vcl::TComponent* a_Owner) : vcl::TForm(a_Owner)
{
    SetColor(vcl::clBlack);
    // On a 1024 x 768 screen the window stands at (112, 84).
    SetBounds((vcl::Screen().Width() - WIDTH) / 2, (vcl::Screen().Height() - HEIGHT) / 2, WIDTH, HEIGHT);
    MenuIntro = new vcl::TMediaPlayer(this);
    MenuIntro->SetName("MenuIntro");
    MenuIntro->SetOnNotify(vcl::TNotifyEvent::Of<&TfrmIntro::MenuIntroNotify>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmIntro::FormShow>(this));
    SetOnKeyDown([this](vcl::TObject* a_Sender, WORD& a_Key, vcl::TShiftState a_Shift)
                 { FormKeyDown(a_Sender, a_Key, a_Shift); });
    SetOnMouseDown([this](vcl::TObject* a_Sender, vcl::TMouseButton a_Button, vcl::TShiftState a_Shift,
                          int a_X, int a_Y) { FormMouseDown(a_Sender, a_Button, a_Shift, a_X, a_Y); });
}

void TfrmIntro::FormShow(vcl::TObject*)
{
    try
    {
        MenuIntro->SetFileName(MoviePath);
        MenuIntro->SetDisplay(this);
        MenuIntro->SetWait(true);
        MenuIntro->SetNotify(true);
        MenuIntro->Open();
        // Comes after Open, because the VCL player takes a display rectangle only while its device
        // is open.
        MenuIntro->SetDisplayRect(ClientRect());
        MenuIntro->Play();
    }
    catch (const std::exception&)
    {
        // Posted rather than done on the spot, so the player is closed once the message loop gets
        // to it. The exception ends here and the form stays up.
        PostMessageA(Handle(), WM_CLOSE_PLAYER, 0, 0);
    }
    SetFocus();
}

void TfrmIntro::MenuIntroNotify(vcl::TObject*)
{
    const vcl::TMPModes mode = MenuIntro->Mode();
    // With a length of 500 this holds from position 499 on; a notification in mid-play does
    // nothing.
    if (mode == vcl::TMPModes::mpPlaying && MenuIntro->Position() >= MenuIntro->Length() - 1)
    {
        MenuIntro->Stop();
        MenuIntro->Rewind();
        Close();
    }
    else if (mode == vcl::TMPModes::mpStopped)
        Close();
}

void TfrmIntro::FormKeyDown(vcl::TObject*, WORD&, vcl::TShiftState)
{
    EndMovie();
}

void TfrmIntro::FormMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int)
{
    EndMovie();
}

void TfrmIntro::EndMovie()
{
    const vcl::TMPModes mode = MenuIntro->Mode();
    if (mode == vcl::TMPModes::mpPlaying)
    {
        MenuIntro->Stop();
        MenuIntro->Rewind();
    }
    else if (mode == vcl::TMPModes::mpOpen || mode == vcl::TMPModes::mpStopped)
        MenuIntro->Close();
    Close();
}

void TfrmIntro::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_CLOSE_PLAYER)
    {
        // Only the player closes here, not the form, and the base class doesn't see the message.
        MenuIntro->Close();
        return;
    }
    vcl::TForm::WndProc(a_Message);
}

void ShowIntroMovie(const std::string& a_Path)
{
    Debug().InProc("ShowIntroMovie", TRACE_ONE_LINE, {a_Path});
    // The form has no owner, so both ways out below free it, after putting the mouse cursor back.
    auto* intro = new TfrmIntro(nullptr);
    intro->MoviePath = a_Path;
    POINT mouse{};
    GetCursorPos(&mouse);
    // Both coordinates are the width: out of the picture at the bottom right.
    SetCursorPos(intro->ClientRect().right, intro->ClientRect().right);
    try
    {
        intro->ShowModal();
    }
    catch (...)
    {
        SetCursorPos(mouse.x, mouse.y);
        vcl::FreeComponent(intro);
        throw;
    }
    SetCursorPos(mouse.x, mouse.y);
    vcl::FreeComponent(intro);
}
