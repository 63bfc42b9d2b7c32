#pragma once
// CKdGStateMENU: the game's in-game menu state, the framework's menu state unchanged: it
// runs the cursor the game lends it over the game state and never fades. The game owns
// it.

#include "ZephGameState_GS_MENU.h"

class CKdGStateMENU : public CZephGameState_GS_MENU
{
public:
    using CZephGameState_GS_MENU::CZephGameState_GS_MENU;
};
