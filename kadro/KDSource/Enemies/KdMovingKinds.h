#pragma once
// Every kind the moving-enemy factory makes.

#include "KdBat.h"
#include "KdBoneBrutus.h"
#include "KdGhost.h"
#include "KdWalkers.h"
