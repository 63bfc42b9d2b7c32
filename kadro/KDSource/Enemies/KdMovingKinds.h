#pragma once
// Every kind the moving-enemy factory makes.

#include "KdBat.h"
#include "KdBoneBrutus.h"
#include "KdGhost.h"
#include "KdMushroomBrutus.h"
#include "KdSkeleton.h"
#include "KdSpider.h"
#include "KdWalkers.h"
#include "KdWitch.h"
