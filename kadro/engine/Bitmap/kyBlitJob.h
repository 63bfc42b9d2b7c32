#pragma once
// One blit as its pixel loops see it.

#include "Bitmap/kyBitmapTypes.h"
#include "Engine/kyPixelFormat.h"

#include <cstddef>
#include <cstdint>

struct kyBlitSide
{
    const kyBitmap_Info* Info;
    uint8_t* Pixels;
    const kyPixelFormatInfo* Format;
    kyPalette* Palette;
    // The open alpha map at the first pixel, or null, and its row length in bytes.
    uint8_t* Alpha;
    size_t AlphaStride;

    size_t RowBytes() const { return static_cast<size_t>(Info->Stride) * Format->BytesPerPixel; }
    uint8_t* Row(int a_Y) const { return Pixels + a_Y * RowBytes(); }
    uint8_t* AlphaRow(int a_Y) const { return Alpha + a_Y * AlphaStride; }
    bool HasKey() const { return Info->HasColorKey != 0; }
    uint32_t Key() const { return Info->ColorKey; }
    bool HasAlpha() const { return Format->AlphaMask != 0; }
    // A composed pixel that would equal the key gets bit 0 flipped.
    uint32_t AvoidKey(uint32_t a_Value) const
    {
        return (HasKey() && a_Value == Key()) ? a_Value ^ 1u : a_Value;
    }
    // The key, or transparent black where there is no key.
    uint32_t KeyOrClear() const { return HasKey() ? Key() : Format->Compose(0, 0, 0, 0); }
};

struct kyBlitJob
{
    kyBlitSide Source;
    kyBlitSide Target;
    int Width;
    int Height;
};

bool kyBlit_Copy(const kyBlitJob& a_Job);
bool kyBlit_Convert(const kyBlitJob& a_Job);
bool kyBlit_PaletteToColor(const kyBlitJob& a_Job);
bool kyBlit_FromAlphaMap(const kyBlitJob& a_Job);
bool kyBlit_ToAlphaMap(const kyBlitJob& a_Job);
