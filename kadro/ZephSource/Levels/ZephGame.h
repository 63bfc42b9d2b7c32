#pragma once
// The game: the state machine that the main loop hands one frame per pass. The
// framework creates it through the application's factory operation and deletes it at
// the shutdown; the game derives its own class.

#include "WexObject.h"

class CZephGame : public CWexObject
{
};
