#pragma once
// The sound log "Sound.log" in the working folder: one line per message, the file
// opened and closed for each. The process's first message starts the file anew.
// A log that cannot be opened is passed over.

#if defined(__GNUC__)
#define KY_SOUNDLOG_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define KY_SOUNDLOG_FORMAT
#endif

void kySoundLog_Write(const char* a_Format, ...) KY_SOUNDLOG_FORMAT;

// For tests: the next message starts the file anew.
void kySoundLog_Reset();
