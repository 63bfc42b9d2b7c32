/*
 * Fills the framework player's three creation hooks: the game's input, the game's properties tied
 * to this player, and the framework's own HUD class.
 */
#include "KdViewerPlayer.h"
#include "KdPlayerInput.h"
#include "KdPlayerProperties.h"

#include "ZephHUD.h"

CZephPlayerInput* CKdViewerPlayer::DoCreatePlayerInput()
{
    return new CKdPlayerInput();
}

CZephPlayerGameProperties* CKdViewerPlayer::DoCreateGameProperties()
{
    return new CKdPlayerProperties(this);
}

CZephHUD* CKdViewerPlayer::DoCreateHUD(CZephPlayer* a_Player)
{
    return new CZephHUD(a_Player);
}

CZephGO* KdMakeViewerPlayer()
{
    return new CKdViewerPlayer();
}
