/*
 * Builds test input in memory or on disk in which each pixel carries its own position and picture
 * number. MarkColour sets that code, FillMarked writes it into a picture, and the picture and
 * movie writers both go through FillMarked, so a change to the code reaches all of them. WxdText
 * stands apart and just joins strings. No state is kept between calls.
 */
#include "AnimationTestSupport.h"

#include "AviWriter.h"
#include "Targa.h"
#include "WexFileExtension.h"

namespace skin_testing
{
uint32_t MarkColour(int a_X, int a_Y, int a_Mark)
{
    // Each value keeps its low 8 bits: (1, 2, 3) gives 0x030201, and x = 256 looks the same as x =
    // 0.
    return static_cast<uint32_t>((a_X & 0xFF) | ((a_Y & 0xFF) << 8) | ((a_Mark & 0xFF) << 16));
}

void FillMarked(vcl::TDIB& a_Picture, int a_Width, int a_Height, int a_Mark)
{
    a_Picture.SetSize(a_Width, a_Height, 24);
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
        {
            const uint32_t colour = MarkColour(x, y, a_Mark);
            uint8_t* pixel = a_Picture.ScanLine(y) + x * 3;
            pixel[0] = static_cast<uint8_t>(colour);
            pixel[1] = static_cast<uint8_t>(colour >> 8);
            pixel[2] = static_cast<uint8_t>(colour >> 16);
        }
}

void WriteMarkedPicture(const std::string& a_FileName, int a_Width, int a_Height, int a_Mark)
{
    if (LowerFileExtension(a_FileName) == ".tga")
    {
        TTarga targa;
        FillMarked(targa, a_Width, a_Height, a_Mark);
        targa.SaveToFile(a_FileName);
        return;
    }
    vcl::TDIB dib;
    FillMarked(dib, a_Width, a_Height, a_Mark);
    dib.SaveToFile(a_FileName);
}

std::string WxdText(const std::vector<std::string>& a_Properties, const std::vector<std::string>& a_Frames)
{
    std::string text;
    // Without properties the [Properties] header is left out too, whereas [Frames] is written even
    // when it has no entries.
    if (!a_Properties.empty())
    {
        text += "[Properties]\r\n";
        for (const std::string& line : a_Properties)
            text += line + "\r\n";
    }
    text += "[Frames]\r\n";
    for (size_t index = 0; index < a_Frames.size(); ++index)
        text += std::to_string(index) + "=" + a_Frames[index] + "\r\n";
    return text;
}

std::vector<uint8_t> MarkedMovie(int a_Width, int a_Height, int a_Frames, uint32_t a_Rate)
{
    movies::Movie movie;
    movie.Width = a_Width;
    movie.Height = a_Height;
    movie.FramesPerSecond = a_Rate;
    for (int n = 0; n < a_Frames; ++n)
    {
        vcl::TDIB frame;
        FillMarked(frame, a_Width, a_Height, n);
        std::vector<uint8_t> bytes;
        // Rows are appended bottom row first, each at its full WidthBytes rather than a_Width * 3.
        for (int y = a_Height - 1; y >= 0; --y)
            bytes.insert(bytes.end(), frame.ScanLine(y), frame.ScanLine(y) + frame.WidthBytes());
        movie.Frames.push_back(std::move(bytes));
    }
    return movies::Write(movie);
}
} // namespace skin_testing
