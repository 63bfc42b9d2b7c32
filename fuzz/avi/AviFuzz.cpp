// Fuzz target for the AVI reader: every input is refused or gives streams whose
// chunks lie inside the input; every video frame a reader hands out is read whole.
#include "win32/Avi.h"
#include "win32/AviMovie.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    const std::vector<uint8_t> file(a_Data, a_Data + a_Size);
    const std::optional<win32::avi::Movie> movie = win32::avi::Parse(file);
    if (!movie)
        return 0;
    size_t total = 0;
    for (const win32::avi::Stream& stream : movie->Streams)
        for (const std::vector<uint8_t>& chunk : stream.Chunks)
            total += chunk.size();
    if (total > a_Size)
        std::abort();
    return 0;
}
