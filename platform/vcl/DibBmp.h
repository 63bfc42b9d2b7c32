#pragma once
// The DIB's stream form: a Windows BMP file of 1, 4, 8, 16, 24 or 32 bits per pixel,
// rows bottom-up or top-down, with its colour table. Every size is checked against
// what the stream holds before anything is made.

#include "vcl/Dib.h"

namespace vcl
{
// Replaces a_Dib with the BMP at the stream's position and leaves the stream after
// its pixels. A file this layer cannot read fails with EInvalidGraphic "Bitmap image
// is not valid"; one cut short with EReadError. a_Dib is left cleared on failure.
void ReadBmp(TStream& a_Stream, TDIB& a_Dib);
// Writes a_Dib as an uncompressed bottom-up BMP with its colour table; an empty
// image writes nothing.
void WriteBmp(TStream& a_Stream, const TDIB& a_Dib);
} // namespace vcl
