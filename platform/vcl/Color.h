#pragma once
// Colours of the component layer: red + green * 256 + blue * 65536, as the device
// contexts take them, or a system colour: 0x80000000 + the system colour's index.

#include <cstdint>

namespace vcl
{
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// No colour: what it would fill stays as it is.
constexpr TColor clNone = 0x1FFFFFFF;
// The colour something takes when it is given none of its own.
constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColor(int a_Index)
{
    return static_cast<TColor>(0x80000000U | static_cast<uint32_t>(a_Index));
}
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

// The colour as red + green * 256 + blue * 65536: a system colour becomes the system's
// value for it, any other keeps its low 24 bits.
uint32_t ColorToRGB(TColor a_Color);
// The colour as a 32-bit pixel holds it: blue in the lowest byte, then green and red.
uint32_t RgbPixelOf(TColor a_Color);
} // namespace vcl
