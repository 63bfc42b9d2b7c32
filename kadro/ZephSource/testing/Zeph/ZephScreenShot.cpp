/*
 * Passes a headless host frame's pixels and size to the shared PNG writer.
 */
#include "ZephScreenShot.h"

#include "PictureFiles.h"

namespace zeph_testing
{
bool WriteFramePng(const host::HeadlessHost::Frame& a_Frame, const std::filesystem::path& a_Path)
{
    return testing_support::WritePicturePng(a_Frame.Pixels, a_Frame.Width, a_Frame.Height, a_Path);
}
} // namespace zeph_testing
