#pragma once
// Reads the text form of an actor sub-file: lines, tags, version lines and keyword lines
// with their numbers. Numbers are read as "%d", "%f" and "%X" would read them, with range
// checks; nothing here reads past the end of the file.

#include <cstdint>

struct kyVFile;

// A line of up to 255 characters and its terminator.
constexpr int KY_ACTOR_TEXT_LINE = 256;

// The next line without its line feed and a carriage return before it; false at the end.
bool kyActorText_ReadLine(kyVFile* a_File, char* a_Line, int a_Size);
// The next line that holds more than blanks: the rest of a tag's line when it holds more.
bool kyActorText_ReadContentLine(kyVFile* a_File, char* a_Line, int a_Size);
// The four tag characters at the file's position.
bool kyActorText_ReadTag(kyVFile* a_File, char* a_Tag);
bool kyActorText_IsTag(const char* a_Tag, const char* a_Expected);
// A version line "%X.%X": major * 16 + minor, so "F.0" and "0.F0" both give 0xF0.
bool kyActorText_ReadVersion(kyVFile* a_File, int* a_Version);
// The text after a_Keyword when a_Line begins with it in any letter case, followed by a
// blank or the line's end; null otherwise.
const char* kyActorText_AfterKeyword(const char* a_Line, const char* a_Keyword);
// a_Count numbers separated by blanks: the text after them, or null when one is missing
// or out of range.
const char* kyActorText_ParseInts(const char* a_Text, int* a_Values, int a_Count);
const char* kyActorText_ParseFloats(const char* a_Text, float* a_Values, int a_Count);
// The next content line: a_Keyword and a_Count numbers.
bool kyActorText_ReadKeywordInts(kyVFile* a_File, const char* a_Keyword, int* a_Values, int a_Count);
// The next content line: a_Count floats.
bool kyActorText_ReadFloats(kyVFile* a_File, float* a_Values, int a_Count);
// Bytes left after the file's position (0 when unknown). Every counted item of a text
// takes at least one byte, so a count above this cannot be read.
int64_t kyActorText_BytesLeft(kyVFile* a_File);
