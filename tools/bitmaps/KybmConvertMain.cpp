// kybmconvert: turns a BMP or PNG file into the engine's KyBm file.
//   kybmconvert [-f format] [-m mips] [-k key] input output
// -f converts to an engine pixel format (number), -m makes that many mip levels,
// -k sets a colour key (a pixel value of the output format, decimal or 0x hex).
#include "BitmapFiles.h"
#include "KyBmConvert.h"

#include "Engine/kyErrorLog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
struct Arguments
{
    kybm::ConvertOptions Options;
    const char* Input = nullptr;
    const char* Output = nullptr;
};

bool ParseNumber(const char* a_Text, long a_Min, long a_Max, long* a_Value)
{
    char* end = nullptr;
    const long value = std::strtol(a_Text, &end, 0);
    if (!end || *end || end == a_Text || value < a_Min || value > a_Max)
        return false;
    *a_Value = value;
    return true;
}

bool Parse(int a_Count, char** a_Arguments, Arguments* a_Parsed)
{
    kybm::ConvertOptions& options = a_Parsed->Options;
    for (int i = 1; i < a_Count; ++i)
    {
        const std::string argument = a_Arguments[i];
        long value = 0;
        if ((argument == "-f" || argument == "-m" || argument == "-k") && i + 1 < a_Count)
        {
            const char* text = a_Arguments[++i];
            if (argument == "-f" && ParseNumber(text, 1, 19, &value))
                options.Format = static_cast<int>(value);
            else if (argument == "-m" && ParseNumber(text, 1, 8, &value))
                options.Mips = static_cast<int>(value);
            else if (argument == "-k" && ParseNumber(text, 0, 0x7FFFFFFF, &value))
                options.HasKey = true, options.Key = static_cast<uint32_t>(value);
            else
                return false;
        }
        else if (!a_Parsed->Input)
            a_Parsed->Input = a_Arguments[i];
        else if (!a_Parsed->Output)
            a_Parsed->Output = a_Arguments[i];
        else
            return false;
    }
    return a_Parsed->Input && a_Parsed->Output;
}

int Fail(const char* a_Text, const char* a_Name)
{
    std::fprintf(stderr, "kybmconvert: %s: %s\n", a_Text, a_Name);
    for (int i = 0; i < kyErrorLog_GetCount(); ++i)
        std::fprintf(stderr, "  %s\n", kyErrorLog_GetEntry(i));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!Parse(argc, argv, &arguments))
    {
        std::fprintf(stderr,
                     "usage: kybmconvert [-f format] [-m mips] [-k key] input.(bmp|png) output.kybm\n");
        return 2;
    }
    std::vector<uint8_t> input;
    std::vector<uint8_t> output;
    if (!kybm::ReadFile(arguments.Input, &input))
        return Fail("cannot read", arguments.Input);
    if (!kybm::Convert(input, arguments.Options, &output))
        return Fail("not a convertible BMP or PNG file", arguments.Input);
    if (!kybm::WriteFileReplacing(arguments.Output, output))
        return Fail("cannot write", arguments.Output);
    return 0;
}
