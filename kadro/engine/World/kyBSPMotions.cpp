// The motion chunk of a world file: text lines that name a model and give its motion.
#include "Actor/kyMotion.h"
#include "Engine/kyVFile.h"
#include "World/kyBSP.h"
#include "World/kyBSPError.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int LINE_SIZE = 200;
constexpr int WORD_SIZE = LINE_SIZE;

// The first word of a_Line and what follows it, as "%s" would split them.
const char* SplitWord(const char* a_Line, char* a_Word)
{
    const char* text = a_Line + std::strspn(a_Line, " \t\r\n\v\f");
    const size_t length = std::strcspn(text, " \t\r\n\v\f");
    std::memcpy(a_Word, text, length);
    a_Word[length] = '\0';
    return text + length;
}

// A line of the keyword a_Keyword and one integer (read as "%i" reads it).
bool ReadKeywordNumber(kyVFile* a_File, const char* a_Keyword, int* a_Number)
{
    char line[LINE_SIZE];
    char word[WORD_SIZE];
    if (!kyVFile_ReadLine(a_File, line, sizeof(line)))
        return false;
    const char* rest = SplitWord(line, word);
    if (std::strcmp(word, a_Keyword) != 0)
        return false;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(rest, &end, 0);
    if (end == rest || errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return false;
    *a_Number = static_cast<int>(number);
    return true;
}

// The first line: the tag word and one more word.
bool ReadTagLine(kyVFile* a_File)
{
    char line[LINE_SIZE];
    char tag[WORD_SIZE];
    char second[WORD_SIZE];
    if (!kyVFile_ReadLine(a_File, line, sizeof(line)))
        return false;
    SplitWord(SplitWord(line, tag), second);
    return std::strcmp(tag, "Kyrrex_Motion_File") == 0 && second[0] != '\0';
}

bool ReadModelMotion(kyBSP* a_Data, kyVFile* a_File)
{
    int model = 0;
    if (!ReadKeywordNumber(a_File, "ModelNum", &model))
        return KY_BSP_ERROR("kyBSP_ReadMotions: bad ModelNum line");
    if (model < 0 || model >= a_Data->NumModels)
        return KY_BSP_ERROR("kyBSP_ReadMotions: a motion for a model that is not in the file");
    kyMotion*& slot = a_Data->Models[model].Motion;
    if (slot)
        return KY_BSP_ERROR("kyBSP_ReadMotions: a model has two motions");
    if (!(slot = kyMotion_CreateFromFile(a_File)))
        return KY_BSP_ERROR("kyBSP_ReadMotions: bad motion");
    return true;
}
} // namespace

bool kyBSP_ReadMotions(kyBSP* a_Data, kyVFile* a_File)
{
    if (!ReadTagLine(a_File))
        return KY_BSP_ERROR("kyBSP_ReadMotions: not a motion chunk");
    int count = 0;
    if (!ReadKeywordNumber(a_File, "NumMotions", &count) || count < 0)
        return KY_BSP_ERROR("kyBSP_ReadMotions: bad NumMotions line");
    for (int i = 0; i < count; ++i)
        if (!ReadModelMotion(a_Data, a_File))
            return false;
    return true;
}
