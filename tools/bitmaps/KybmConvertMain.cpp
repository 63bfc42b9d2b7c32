// kybmconvert: turns a BMP or PNG file into the engine's KyBm file.
//   kybmconvert [-f format] [-m mips] [-k key] input output
// -f converts to an engine pixel format (number), -m makes that many mip levels,
// -k sets a colour key (a pixel value of the output format, decimal or 0x hex).
#include "BitmapFiles.h"
#include "KyBmWriter.h"
#include "PngReader.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyErrorLog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
struct Options
{
    int Format = 0;
    int Mips = 1;
    bool HasKey = false;
    uint32_t Key = 0;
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

bool ParseOptions(int a_Count, char** a_Arguments, Options* a_Options)
{
    for (int i = 1; i < a_Count; ++i)
    {
        const std::string argument = a_Arguments[i];
        long value = 0;
        if ((argument == "-f" || argument == "-m" || argument == "-k") && i + 1 < a_Count)
        {
            const char* text = a_Arguments[++i];
            if (argument == "-f" && ParseNumber(text, 1, 19, &value))
                a_Options->Format = static_cast<int>(value);
            else if (argument == "-m" && ParseNumber(text, 1, 8, &value))
                a_Options->Mips = static_cast<int>(value);
            else if (argument == "-k" && ParseNumber(text, 0, 0x7FFFFFFF, &value))
                a_Options->HasKey = true, a_Options->Key = static_cast<uint32_t>(value);
            else
                return false;
        }
        else if (!a_Options->Input)
            a_Options->Input = a_Arguments[i];
        else if (!a_Options->Output)
            a_Options->Output = a_Arguments[i];
        else
            return false;
    }
    return a_Options->Input && a_Options->Output;
}

// Conversion, colour key and mip levels as asked.
bool Prepare(kyBitmap* a_Bitmap, const Options& a_Options)
{
    if (a_Options.Format && !kyBitmap_ConvertFormat(a_Bitmap, a_Options.Format))
        return false;
    if (a_Options.HasKey && !kyBitmap_SetColorKey(a_Bitmap, true, a_Options.Key, false))
        return false;
    if (a_Options.Mips > 1)
    {
        kyBitmap* views[8] = {};
        if (!kyBitmap_LockForWrite(a_Bitmap, views, 0, a_Options.Mips - 1))
            return false;
        kyBitmap_UnLockArray(views, a_Options.Mips);
    }
    return true;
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
    Options options;
    if (!ParseOptions(argc, argv, &options))
    {
        std::fprintf(stderr,
                     "usage: kybmconvert [-f format] [-m mips] [-k key] input.(bmp|png) output.kybm\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!kybm::ReadFile(options.Input, &bytes))
        return Fail("cannot read", options.Input);
    kyBitmap* bitmap = kybm::IsPng(bytes) ? kybm::LoadPng(bytes) : kybm::Load(bytes);
    if (!bitmap)
        return Fail("not a readable BMP or PNG file", options.Input);
    kybm::Image image;
    const bool made = Prepare(bitmap, options) && kybm::ImageOf(bitmap, &image);
    kyBitmap_Destroy(&bitmap);
    if (!made)
        return Fail("cannot convert", options.Input);
    if (!kybm::WriteFileReplacing(options.Output, kybm::Write(image)))
        return Fail("cannot write", options.Output);
    return 0;
}
