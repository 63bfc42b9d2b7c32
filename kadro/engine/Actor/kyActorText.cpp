/*
 * Reads text in layers: the line reader strips line endings, the content reader skips blank lines,
 * and the version, keyword and float readers each take one content line into a local buffer and
 * parse it there. The parsers return the position after what they used, so null means failure and
 * a result can feed the next parse. Failure is reported by the return value alone. A line that
 * fails to parse has still been consumed, because the file position is not put back.
 */
#include "Actor/kyActorText.h"

#include "Engine/kyVFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
bool IsBlank(char a_Char)
{
    return a_Char == ' ' || a_Char == '\t' || a_Char == '\r' || a_Char == '\n';
}

bool HoldsContent(const char* a_Line)
{
    for (; *a_Line; ++a_Line)
        if (!IsBlank(*a_Line))
            return true;
    return false;
}

// One hexadecimal number as "%X" reads it, at most 0xFFFF.
bool ParseHex(const char*& a_Text, long* a_Value)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(a_Text, &end, 16);
    if (end == a_Text || errno == ERANGE || value < 0 || value > 0xFFFF)
        return false;
    a_Text = end;
    *a_Value = value;
    return true;
}
} // namespace

bool kyActorText_ReadLine(kyVFile* a_File, char* a_Line, int a_Size)
{
    if (!kyVFile_ReadLine(a_File, a_Line, a_Size))
        return false;
    size_t length = std::strlen(a_Line);
    // The line feed goes first, since in a "\r\n" ending the carriage return is last only after
    // that. The length tests keep an empty line from indexing before the buffer.
    if (length > 0 && a_Line[length - 1] == '\n')
        a_Line[--length] = '\0';
    if (length > 0 && a_Line[length - 1] == '\r')
        a_Line[--length] = '\0';
    return true;
}

bool kyActorText_ReadContentLine(kyVFile* a_File, char* a_Line, int a_Size)
{
    while (kyActorText_ReadLine(a_File, a_Line, a_Size))
        if (HoldsContent(a_Line))
            return true;
    return false;
}

bool kyActorText_ReadTag(kyVFile* a_File, char* a_Tag)
{
    return kyVFile_Read(a_File, a_Tag, 4);
}

bool kyActorText_IsTag(const char* a_Tag, const char* a_Expected)
{
    return std::memcmp(a_Tag, a_Expected, 4) == 0;
}

bool kyActorText_ReadVersion(kyVFile* a_File, int* a_Version)
{
    char line[KY_ACTOR_TEXT_LINE];
    if (!kyActorText_ReadContentLine(a_File, line, sizeof(line)))
        return false;
    const char* text = line;
    long major = 0;
    long minor = 0;
    // The operands must run in this order, as each moves text forward. For "F.1", major is 15 and
    // minor 1, giving 15 * 16 + 1 = 0xF1. Text after the minor number is ignored.
    if (!ParseHex(text, &major) || *text++ != '.' || !ParseHex(text, &minor))
        return false;
    *a_Version = static_cast<int>(major * 16 + minor);
    return true;
}

const char* kyActorText_AfterKeyword(const char* a_Line, const char* a_Keyword)
{
    const size_t length = std::strlen(a_Keyword);
    // A line shorter than the keyword stops at its terminator, which differs from the keyword's
    // character. The casts matter because tolower is undefined for negative char values.
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(a_Line[i])) !=
            std::tolower(static_cast<unsigned char>(a_Keyword[i])))
            return nullptr;
    const char* rest = a_Line + length;
    // Without this test the keyword "Bone" would also match a line starting with "Bones".
    return *rest == '\0' || IsBlank(*rest) ? rest : nullptr;
}

const char* kyActorText_ParseInts(const char* a_Text, int* a_Values, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
    {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(a_Text, &end, 10);
        if (end == a_Text || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            return nullptr;
        // Values parsed before a failure stay written, so the array is meaningful only when the
        // result is not null.
        a_Values[i] = static_cast<int>(value);
        a_Text = end;
    }
    return a_Text;
}

const char* kyActorText_ParseFloats(const char* a_Text, float* a_Values, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
    {
        char* end = nullptr;
        const float value = std::strtof(a_Text, &end);
        if (end == a_Text)
            return nullptr;
        a_Values[i] = value;
        a_Text = end;
    }
    return a_Text;
}

bool kyActorText_ReadKeywordInts(kyVFile* a_File, const char* a_Keyword, int* a_Values, int a_Count)
{
    char line[KY_ACTOR_TEXT_LINE];
    if (!kyActorText_ReadContentLine(a_File, line, sizeof(line)))
        return false;
    const char* rest = kyActorText_AfterKeyword(line, a_Keyword);
    return rest && kyActorText_ParseInts(rest, a_Values, a_Count);
}

bool kyActorText_ReadFloats(kyVFile* a_File, float* a_Values, int a_Count)
{
    char line[KY_ACTOR_TEXT_LINE];
    return kyActorText_ReadContentLine(a_File, line, sizeof(line)) &&
           kyActorText_ParseFloats(line, a_Values, a_Count);
}

int64_t kyActorText_BytesLeft(kyVFile* a_File)
{
    int position = 0;
    int length = 0;
    if (!kyVFile_GetPosition(a_File, &position) || !kyVFile_GetLength(a_File, &length) || length < position)
        return 0;
    return length - position;
}
