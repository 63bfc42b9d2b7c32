#pragma once
// Files of the item tests: the pick-up effect's ray bitmap and score pictures, the
// items' actor files (the sample figure) and their pick-up sounds.

#include "TempGameFolder.h"

namespace kd_item_test
{
void WriteItemFiles(const testing_support::TempGameFolder& a_Game);
} // namespace kd_item_test
