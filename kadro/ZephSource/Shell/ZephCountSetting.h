#pragma once
// Counts that settings files give: how many of something the reader then reads or
// makes one by one. A count outside its limits is a data error, never a loop bound.

#include <string>

// The key's integer (default 0) when it lies in 0 to a_Max; otherwise the error is
// reported and the nearer limit is taken.
int ZephReadCountSetting(const std::string& a_Key, const std::string& a_Section,
                         const std::string& a_IniFileName, int a_Max);
