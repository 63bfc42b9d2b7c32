#pragma once
// Times that level data, scripts and settings give in seconds, as whole game milliseconds.
// A value beyond what a game time can hold is bad data, not a time.

// The longest such time, about eleven days: its milliseconds fit an int.
constexpr double ZEPH_MAX_SECONDS = 1000000.0;

// True for 0 to ZEPH_MAX_SECONDS; false for anything else and for no number.
bool ZephIsSeconds(double a_Seconds);
// The seconds brought into 0 .. ZEPH_MAX_SECONDS (no number gives 0).
double ZephClampSeconds(double a_Seconds);
// The milliseconds of ZephClampSeconds, truncated.
int ZephSecondsToMilliseconds(double a_Seconds);
