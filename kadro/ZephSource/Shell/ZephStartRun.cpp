/*
 * Repairs display settings that are out of range before the rendering drivers are checked, and
 * frames the run's trace with a start banner and an end line. The repairs share one helper, which
 * takes the setting, its limits and the replacement value. The build switches sit in a table fixed
 * at compile time, which the banner walks line by line.
 */
#include "ZephStartRun.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephCrashGuard.h"
#include "ZephGlobalSettings.h"

#include <ctime>
#include <string_view>

// A switch that is defined expands to something other than its own name.
#define ZEPH_EXPANDED_TEXT(a_Flag) #a_Flag
// Compares the switch's name with its expanded text. With DEBUG_SUN undefined both are
// "DEBUG_SUN", so it is off; defined as 1 the text is "1", and defined as nothing it is "", so
// both count as on. A switch defined as its own name would read as off.
#define ZEPH_BUILD_FLAG(a_Flag)                                                                              \
    {                                                                                                        \
#a_Flag, std::string_view(#a_Flag) != ZEPH_EXPANDED_TEXT(a_Flag)                                     \
    }

namespace
{
constexpr int MIN_QUALITY = 0;
constexpr int MAX_QUALITY = 3;
constexpr int MIN_EFFECTS = 0;
constexpr int MAX_EFFECTS = 3;
constexpr int MIN_DISPLAY_MODE = 0;
constexpr int MAX_DISPLAY_MODE = 2;

struct SBuildFlag
{
    const char* m_Name;
    bool m_On;
};

// Evaluated as this source file is compiled, so the table shows the switches as they were set for
// this file.
constexpr SBuildFlag MODULE_BuildFlags[] = {
    ZEPH_BUILD_FLAG(_DEBUG),           ZEPH_BUILD_FLAG(RELEASE),
    ZEPH_BUILD_FLAG(RELEASE_EXTERN),   ZEPH_BUILD_FLAG(WEXTRACE_ACTIVE),
    ZEPH_BUILD_FLAG(WEXASSERT_ACTIVE), ZEPH_BUILD_FLAG(DEBUG),
    ZEPH_BUILD_FLAG(KYRREX_DEBUG),     ZEPH_BUILD_FLAG(PRINT_ONSCREEN_INFO),
    ZEPH_BUILD_FLAG(DEBUG_RGB),        ZEPH_BUILD_FLAG(DEBUG_ACTOR_LIGHTING),
    ZEPH_BUILD_FLAG(DEBUG_SUN),        ZEPH_BUILD_FLAG(WEXTRACE_CHEAP),
    ZEPH_BUILD_FLAG(WEXTRACE1_ACTIVE), ZEPH_BUILD_FLAG(WEXTRACE2_ACTIVE),
    ZEPH_BUILD_FLAG(OWN_XSTRING),
};

// A value outside a_Min to a_Max becomes a_Repaired, written back at once, and the
// error is logged.
void Repair(CWexSetting& a_Setting, int a_Min, int a_Max, int a_Repaired, const char* a_Error)
{
    const int value = a_Setting.GetInt();
    // Both limits are valid values. For quality, 3 is kept, while 4 and -1 both become 3: the
    // replacement is the one the caller passes, not the nearest limit.
    if (value >= a_Min && value <= a_Max)
        return;
    a_Setting.SetValue(std::to_string(a_Repaired));
    WexLogError(__FILE__, __LINE__, a_Error);
}

// The runtime's text of the current time; it ends in a newline of its own.
std::string TimeText()
{
    const std::time_t now = std::time(nullptr);
    // std::ctime returns a buffer that later calls overwrite; the returned string holds its own
    // copy.
    return std::ctime(&now);
}
} // namespace

void ZephCheckDisplaySettings()
{
    Repair(GET_GLOBAL_SETTING_DisplayQuality(), MIN_QUALITY, MAX_QUALITY, MAX_QUALITY,
           "DisplayQuality setting out of range");
    Repair(GET_GLOBAL_SETTING_DisplayEffects(), MIN_EFFECTS, MAX_EFFECTS, MAX_EFFECTS,
           "DisplayEffects setting out of range");
    // The driver choice asserts the mode's range: a wrong value would end every start.
    Repair(GET_GLOBAL_SETTING_DisplayMode(), MIN_DISPLAY_MODE, MAX_DISPLAY_MODE, MAX_DISPLAY_MODE,
           "DisplayMode setting out of range");
}

// The repairs come first, so that the driver check already finds the settings within their ranges.
bool ZephCanStart()
{
    ZephCheckDisplaySettings();
    ZephCheckAllowedDrivers();
    return true;
}

void ZephTraceStartRun()
{
    // The time text brings its own newline, so the one added here leaves an empty line after the
    // start line.
    const std::string text = WexFormat("Start run %s\n", TimeText().c_str());
    WexWriteErrorLog(text.c_str());
    WexTraceString(text);
    ZephTraceBuildFlags();
}

void ZephTraceBuildFlags()
{
    // Date and time are those of compiling this source file; a build that does not recompile it
    // keeps the old ones.
    WexTraceString(std::string("This version compiled on ") + __DATE__ + ", " + __TIME__ + " with:");
    for (const SBuildFlag& flag : MODULE_BuildFlags)
        ZephTraceBuildFlag(flag.m_Name, flag.m_On);
}

void ZephTraceBuildFlag(const std::string& a_Name, bool a_On)
{
    WexTraceString(WexFormat("    %s: %s (%d)", a_Name.c_str(), a_On ? "ON" : "OFF", a_On ? 1 : 0));
}

void ZephTraceEndRun()
{
    // No newline is added here, since the time text already ends in one.
    WexTraceString(WexFormat("End run %s", TimeText().c_str()));
}
