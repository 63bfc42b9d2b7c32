#pragma once
// The movie window: a borderless 800 x 600 form centred on the screen that plays one
// movie stretched over its client area and closes at the movie's end or on any key or
// mouse button. It owns its media player.

#include "vcl/Form.h"
#include "vcl/MediaPlayer.h"

#include <string>

class TfrmIntro : public vcl::TForm
{
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;
    // Posted to itself when the movie could not be played.
    static constexpr UINT WM_CLOSE_PLAYER = WM_USER;

    explicit TfrmIntro(vcl::TComponent* a_Owner);

    // Opens and plays the movie; a failure leaves the window up until a key or a click.
    void FormShow(vcl::TObject* a_Sender);
    // At the last frame or once stopped: the window closes.
    void MenuIntroNotify(vcl::TObject* a_Sender);
    void FormKeyDown(vcl::TObject* a_Sender, WORD& a_Key, vcl::TShiftState a_Shift);
    void FormMouseDown(vcl::TObject* a_Sender, vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X,
                       int a_Y);

    std::string MoviePath;
    vcl::TMediaPlayer* MenuIntro;

protected:
    void WndProc(vcl::TMessage& a_Message) override;

private:
    // Stops or closes the player, then the window.
    void EndMovie();
};

// Plays the movie modally in a TfrmIntro, the mouse cursor out of the picture meanwhile.
void ShowIntroMovie(const std::string& a_Path);
