#pragma once
// Every kind the moving-enemy factory makes.

#include "KdBat.h"
#include "KdGhost.h"
#include "KdMushroomBrutus.h"
#include "KdWalkers.h"
#include "KdWitch.h"
