#pragma once
// CKdViewerPlayer: a player for tests that walks a level without the hero: the framework's
// player with the game's input and properties and an empty HUD. Tests create it for a
// sub level, which owns it.

#include "ZephPlayer.h"

class CKdViewerPlayer : public CZephPlayer
{
protected:
    CZephPlayerInput* DoCreatePlayerInput() override;
    CZephPlayerGameProperties* DoCreateGameProperties() override;
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override;
};

// A new viewer player, as the game's tests have their sub levels make.
CZephGO* KdMakeViewerPlayer();
