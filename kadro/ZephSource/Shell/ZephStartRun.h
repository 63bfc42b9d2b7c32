#pragma once
// The checks and trace lines that open and close a run of the game program, called by
// the program entry around the application's life.

#include <string>

// Repairs the current player's display settings: Quality and Effects outside 0 to 3
// become 3, Mode outside 0 to 2 becomes 2; each repair is logged and written back.
void ZephCheckDisplaySettings();
// The display check, then the rendering drivers' crash guard; true. No driver type left
// to probe fails an assertion.
bool ZephCanStart();

// The application, the way-point settings and the crash guard released; the settings
// they write back go to disk after the release, each file in one replacement.
void ZephReleaseRun();

// "Start run <time>" to the error log and the trace, then the build banner.
void ZephTraceStartRun();
// "This version compiled on <date>, <time> with:" and one line per build switch, in a
// fixed order, with the value this program was built with.
void ZephTraceBuildFlags();
void ZephTraceBuildFlag(const std::string& a_Name, bool a_On);
// "End run <time>" to the trace.
void ZephTraceEndRun();
