#pragma once
// The menu's main screen: the base screen on the background "MainScre".

#include "GameMenuScreen.h"

class TfrmMainScreen : public TGameMenuScreen
{
public:
    explicit TfrmMainScreen(vcl::TComponent* a_Owner) : TGameMenuScreen(a_Owner, typeid(TfrmMainScreen)) {}
};
