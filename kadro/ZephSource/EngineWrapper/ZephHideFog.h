#pragma once
// The hide-fog bitmap's registered name: the engine wrapper loads it at start, and every
// sub level adds it to its world, the empty one as well.

class CZeph3DBitmapFileName;

const CZeph3DBitmapFileName& ZephGetHideFogBitmapFileName();
