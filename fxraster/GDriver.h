#pragma once
// The driver's one table, handed to the engine by `DriverHook`.

#include "Engine/kyDriver.h"

kyDriverTable& GDriver_GetTable();

extern "C" kyDriver_Bool DriverHook(kyDriverTable** a_Table);
