#pragma once
// The frames of a movie filmed from a screen: halved from the screen's 32-bit pixels to
// 24-bit rows, faded in and out at its ends, and stored with one palette of 256 colours
// chosen for the whole movie.

#include "AviWriter.h"

#include <cstdint>
#include <vector>

namespace movies
{
constexpr uint32_t FRAMES_PER_SECOND = 10;
// Frames fade in from black over this many frames at the start and out at the end.
constexpr int FADE_FRAMES = 5;

// A movie of half the 640 x 480 screen, 24 bits, without frames.
Movie EmptyMovie();
// The screen's 0x00RRGGBB pixels, a_Width x a_Height rows top first, scaled to the
// movie's size by averaging, as 24-bit rows bottom first padded to four bytes.
std::vector<uint8_t> HalvedFrame(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height);
// Darkens the first and last FADE_FRAMES frames of a 24-bit movie towards black.
void FadeEnds(Movie& a_Movie);
// Turns a 24-bit movie into an 8-bit one with one palette chosen for all its frames.
void Palettise(Movie& a_Movie);
} // namespace movies
