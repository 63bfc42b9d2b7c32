#pragma once
// The engine error log: engine functions report a failure by returning false or null
// and appending one line here. A fixed ring keeps the last KY_ERRORLOG_MAX_ENTRIES lines.

constexpr int KY_ERRORLOG_MAX_ENTRIES = 30;
constexpr int KY_ERRORLOG_MAX_TEXT = 128;

// Appends "<Context> <base name of SourceFile> <Line>[ <Text>]<ExtraText>", cut at
// KY_ERRORLOG_MAX_TEXT characters. ErrorNumber is the caller's kind of failure (-1 for
// most) and is not kept. Context, Text and ExtraText may be null.
void kyErrorLog_Add(int a_ErrorNumber, const char* a_Context, const char* a_SourceFile, int a_Line,
                    const char* a_Text, const char* a_ExtraText);

// A module's refusal: no error number, no context, no extra text.
void kyErrorLog_AddRefusal(const char* a_SourceFile, int a_Line, const char* a_Text);

// Entries in use, and the text of one (0 is the oldest); null outside the range.
int kyErrorLog_GetCount();
const char* kyErrorLog_GetEntry(int a_Index);

// Forgets every entry.
void kyErrorLog_Reset();
