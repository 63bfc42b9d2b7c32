// Fuzz target for the BMP reader of the DIB: every input is either refused through
// the reader's own failures, leaving an empty picture, or gives a picture that is
// written again and reads back to the same pixels.
#include "vcl/DibBmp.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    vcl::TMemoryStream stream(std::vector<uint8_t>(a_Data, a_Data + a_Size));
    vcl::TDIB dib;
    try
    {
        vcl::ReadBmp(stream, dib);
    }
    catch (const vcl::Exception&)
    {
        if (!dib.Empty())
            std::abort();
        return 0;
    }
    if (stream.Position() > stream.Size())
        std::abort();
    vcl::TMemoryStream saved;
    vcl::WriteBmp(saved, dib);
    saved.SetPosition(0);
    vcl::TDIB again;
    vcl::ReadBmp(saved, again);
    if (again.Width() != dib.Width() || again.Height() != dib.Height() || again.Colors() != dib.Colors())
        std::abort();
    for (int y = 0; y < dib.Height(); ++y)
        if (std::memcmp(again.ScanLine(y), dib.ScanLine(y), static_cast<size_t>(dib.WidthBytes())) != 0)
            std::abort();
    return 0;
}
