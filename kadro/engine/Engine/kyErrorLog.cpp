/*
 * Stores error lines in a fixed static array, oldest first, with MODULE_Count as the number in
 * use. Adding to a full log shifts the array down by one, so an index names a different line
 * afterwards.
 */
#include "Engine/kyErrorLog.h"

#include <cstdio>
#include <cstring>

namespace
{
char MODULE_Entries[KY_ERRORLOG_MAX_ENTRIES][KY_ERRORLOG_MAX_TEXT + 1];
int MODULE_Count = 0;

// Only a backslash counts as a separator; a path without one is returned whole.
const char* BaseName(const char* a_SourceFile)
{
    const char* lastSeparator = std::strrchr(a_SourceFile, '\\');
    return lastSeparator ? lastSeparator + 1 : a_SourceFile;
}

const char* OrEmpty(const char* a_Text)
{
    return a_Text ? a_Text : "";
}
} // namespace

void kyErrorLog_Add(int /*a_ErrorNumber*/, const char* a_Context, const char* a_SourceFile, int a_Line,
                    const char* a_Text, const char* a_ExtraText)
{
    if (MODULE_Count == KY_ERRORLOG_MAX_ENTRIES)
    {
        // The two ranges overlap, which memmove allows and memcpy does not.
        std::memmove(MODULE_Entries[0], MODULE_Entries[1],
                     sizeof(MODULE_Entries[0]) * (KY_ERRORLOG_MAX_ENTRIES - 1));
        --MODULE_Count;
    }
    const char* text = OrEmpty(a_Text);
    std::snprintf(MODULE_Entries[MODULE_Count], sizeof(MODULE_Entries[0]), "%s %s %d%s%s%s",
                  OrEmpty(a_Context), BaseName(OrEmpty(a_SourceFile)), a_Line, *text ? " " : "", text,
                  OrEmpty(a_ExtraText));
    ++MODULE_Count;
}

int kyErrorLog_GetCount()
{
    return MODULE_Count;
}

const char* kyErrorLog_GetEntry(int a_Index)
{
    if (a_Index < 0 || a_Index >= MODULE_Count)
        return nullptr;
    // Points into the log itself, so the text may change with the next entry added; copy it to
    // keep it.
    return MODULE_Entries[a_Index];
}

void kyErrorLog_Reset()
{
    MODULE_Count = 0;
}

void kyErrorLog_AddRefusal(const char* a_SourceFile, int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", a_SourceFile, a_Line, a_Text, nullptr);
}
