// Fuzz target for the bitmap file readers (KyBm and BMP): every input either loads
// or fails through the error log, and a loaded bitmap survives being read in another
// format and having its mips rebuilt, leaving nothing behind.
#include "Bitmap/kyBitmap.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyVFile.h"
#include "FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// Larger bitmaps are loaded, but not converted: that is only slow, not new ground.
constexpr int64_t MODULE_MaxExercisedPixels = 1 << 18;

void Exercise(kyBitmap* a_Bitmap)
{
    kyBitmap_Info info{};
    kyBitmap_GetInfo(a_Bitmap, &info, nullptr);
    if (int64_t{info.Stride} * info.Height > MODULE_MaxExercisedPixels)
        return;
    for (int level = info.MinimumMip; level <= info.MaximumMip; ++level)
    {
        kyBitmap* view = nullptr;
        if (kyBitmap_LockForRead(a_Bitmap, &view, level, level, KY_PIXELFORMAT_32BIT_ARGB, false, 0))
            kyBitmap_UnLock(view);
    }
    kyBitmap_RefreshMips(a_Bitmap);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    {
        const FuzzInputFile file(a_Data, a_Size);
        kyBitmap* bitmap = kyBitmap_CreateFromFile(file.Get());
        if (bitmap)
            Exercise(bitmap);
        kyBitmap_Destroy(&bitmap);
    }
    if (kyBitmap_GetLiveCount() != 0)
        std::abort();
    kyErrorLog_Reset();
    return 0;
}
