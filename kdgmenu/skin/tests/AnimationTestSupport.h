#pragma once
// Files the animation and linked-graphic tests are made of: pictures whose pixels
// tell where they came from, WXD descriptions and small movies.

#include "vcl/Dib.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skin_testing
{
// The colour a test picture holds at (x, y) of picture a_Mark, as PixelRgb gives it.
uint32_t MarkColour(int a_X, int a_Y, int a_Mark);
// A 24-bit picture of a_Width x a_Height whose pixels are MarkColour(x, y, a_Mark).
void FillMarked(vcl::TDIB& a_Picture, int a_Width, int a_Height, int a_Mark);
// Saves a marked picture as a Targa (".tga") or a BMP (any other name).
void WriteMarkedPicture(const std::string& a_FileName, int a_Width, int a_Height, int a_Mark);
// A WXD description: [Properties] from "Key=Value" lines, then [Frames] 0, 1, ...
std::string WxdText(const std::vector<std::string>& a_Properties, const std::vector<std::string>& a_Frames);
// A 24-bit movie whose frame n is marked n, at a_Rate frames per second.
std::vector<uint8_t> MarkedMovie(int a_Width, int a_Height, int a_Frames, uint32_t a_Rate);
// The text of the exception a_Call raises, without the assertion's "(unit, line)"
// tail; "no exception" when it raises none.
template <class Call> std::string FailureOf(Call&& a_Call)
{
    try
    {
        a_Call();
    }
    catch (const std::exception& e)
    {
        std::string text = e.what();
        const size_t tail = text.rfind(" (");
        return tail != std::string::npos && text.back() == ')' ? text.substr(0, tail) : text;
    }
    return "no exception";
}
} // namespace skin_testing
