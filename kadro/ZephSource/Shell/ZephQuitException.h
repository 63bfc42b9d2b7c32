#pragma once
// The quit request met inside a nested loop (a fade, the loading screen, the intro, a
// modal state): thrown by the message pump, caught by the application's start.

#include "WexException.h"

class CZephQuitException : public CWexException
{
public:
    CZephQuitException() : CWexException("CZephQuitException") {}
};
