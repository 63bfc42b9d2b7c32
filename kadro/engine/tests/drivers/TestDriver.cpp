// A driver library for the engine's tests: reports the interface version, the
// sub-drivers and the mode count it was built with, and what it answers when the
// engine refuses a mode.

#include "Engine/kyDriver.h"

#include <cstdio>

namespace
{
kyDriver_Bool EnumSubDrivers(kyDriver_EnumSubDriversCallback a_Callback, void* a_Context)
{
    char name[64];
    for (int id = 0; id < TEST_DRIVER_SUBDRIVERS; ++id)
    {
        std::snprintf(name, sizeof(name), "Test sub-driver %d", id);
        if (!a_Callback(id, name, a_Context))
        {
            break;
        }
    }
    return TEST_DRIVER_ENUM_RESULT;
}

kyDriver_Bool EnumModes(int32_t, const char*, kyDriver_EnumModesCallback a_Callback, void* a_Context)
{
    char name[64];
    for (int id = 0; id < TEST_DRIVER_MODES; ++id)
    {
        std::snprintf(name, sizeof(name), "mode %d", id);
        if (!a_Callback(id, name, 320 + id, 200 + id, a_Context))
        {
            return TEST_DRIVER_MODES_REFUSED_RESULT;
        }
    }
    return true;
}

[[maybe_unused]] kyDriverTable MODULE_Table = []
{
    kyDriverTable table = {};
    table.Name = "Test driver.";
    table.VersionMajor = TEST_DRIVER_VERSION_MAJOR;
    table.VersionMinor = TEST_DRIVER_VERSION_MINOR;
    table.EnumSubDrivers = EnumSubDrivers;
    table.EnumModes = EnumModes;
    return table;
}();
} // namespace

#if TEST_DRIVER_HAS_HOOK
extern "C" __attribute__((visibility("default"))) kyDriver_Bool DriverHook(kyDriverTable** a_Table)
{
    *a_Table = &MODULE_Table;
    return TEST_DRIVER_HOOK_RESULT;
}
#endif
