// The shots' pictures and the rays' flare written into the bitmaps folder, where missing.
#include "DemoContent.h"
#include "DemoShotPictures.h"

#include "ZephFileSystem.h"

namespace democontent
{
namespace
{
bool WritePair(const SShotFrame& a_Frame)
{
    return WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(a_Frame.m_Colour),
                          [&] { return bmp::Write(a_Frame.m_Picture); }) &&
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(a_Frame.m_Alpha),
                          [&] { return bmp::Write(a_Frame.m_Coverage); });
}
} // namespace

bool WriteShotPictures()
{
    bool ok = WritePair(DemoRayFlare());
    for (const SShotFrame& frame : DemoShotFrames())
        ok = ok && WritePair(frame);
    return ok;
}
} // namespace democontent
