#pragma once
// The report of every cache planning, appended to "GCache.Log" in the game folder.

struct GCache;

// Appends the cache's report; the first report of the process starts the file
// anew. A log that cannot be written is reported once on the debug output and
// does not count as a failure.
void GCacheLog_Write(const GCache& a_Cache);

// For tests: the next report starts the file anew and may report a failure again.
void GCacheLog_ResetForTests();
