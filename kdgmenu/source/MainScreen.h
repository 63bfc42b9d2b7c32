#pragma once
// The menu's main screen: the base screen on the background "MainScre".

#include "GameMenuScreen.h"

class TfrmMainScreen : public TGameMenuScreen
{
public:
    explicit TfrmMainScreen(vcl::TComponent* a_Owner)
        : TGameMenuScreen(a_Owner, ScreenClassOf<TfrmMainScreen>())
    {
        BtnQuit->SetOnClick(vcl::TNotifyEvent::Of<&TfrmMainScreen::BtnQuitClick>(this));
    }

    // The quit question; confirmed, the program ends.
    void BtnQuitClick(vcl::TObject*) { ConfirmAndQuit(false); }
};
