#pragma once
// The manager of the shared actor definitions. The engine wrapper owns the one
// instance from its initialisation to its release.

#include "WexObject.h"

class CZephActorDefMgr : public CWexObject
{
};
