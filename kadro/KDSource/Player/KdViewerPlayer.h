#pragma once
// CKdViewerPlayer: the player that walks a level until the hero exists: the framework's
// player with the game's input and properties and an empty HUD. The game creates it for
// every sub level; the sub level owns it.

#include "ZephPlayer.h"

class CKdViewerPlayer : public CZephPlayer
{
protected:
    CZephPlayerInput* DoCreatePlayerInput() override;
    CZephPlayerGameProperties* DoCreateGameProperties() override;
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override;
};
