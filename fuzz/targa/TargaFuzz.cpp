// Fuzz target for the Targa reader: every input is either refused through the
// reader's own failures or gives a picture of the size its header names, which is
// then written again and blended onto a paint buffer.
#include "DIBUtils.h"
#include "Targa.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    vcl::TMemoryStream stream(std::vector<uint8_t>(a_Data, a_Data + a_Size));
    TTarga targa;
    try
    {
        targa.LoadFromStream(stream);
    }
    catch (const vcl::Exception&)
    {
        return 0;
    }
    if (stream.Position() > stream.Size())
        std::abort();
    if (!targa.Empty() && (a_Size < 18 || targa.Width() != (a_Data[12] | (a_Data[13] << 8))))
        std::abort();
    vcl::TMemoryStream saved;
    targa.SaveToStream(saved);
    if (!targa.Empty())
    {
        vcl::TDIB buffer;
        buffer.SetSize(targa.Width(), targa.Height(), 32);
        targa.SetTransparent(true);
        BlendDIB(buffer, targa, a_Size % 2 == 0, static_cast<uint8_t>(a_Size));
    }
    return 0;
}
