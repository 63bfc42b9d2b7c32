#pragma once
// A temporary game folder for an engine wrapper on the built Glide driver in 640 x 480.

#include "TempGameFolder.h"

// Copies the driver beside the program and writes its engine settings, the hide-fog
// bitmap and the communicator's; false when the driver is not built.
bool BenchPrepareGlideFolder(const testing_support::TempGameFolder& a_Game);
