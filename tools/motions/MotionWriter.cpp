/*
 * Serialises a whole motion as text or as binary. Both forms put the name, path count and bone
 * name checksum ahead of the optional event and name blocks, and the paths come last. Text can
 * embed its paths in whichever form the caller picks, while binary uses the binary path form
 * throughout.
 */
#include "ByteWriter.h"
#include "MotionFiles.h"

namespace motionfiles
{
namespace
{
constexpr uint32_t BINARY_VERSION = 0xF0;
constexpr uint32_t BINARY_MAINTAIN_NAMES = 1u << 16;
constexpr uint32_t TYPE_PATHS = 2;
constexpr uint32_t HAS_EVENTS = 1u << 0;
constexpr uint32_t HAS_NAMES = 1u << 1;
} // namespace

std::string WriteMotionText(const Motion& a_Motion, PathForm a_PathForm)
{
    ByteWriter out;
    out.Line("MOTN").Line("0.F0");
    if (!a_Motion.Name.empty())
        out.Line("NameID " + a_Motion.Name);
    out.Line(a_Motion.MaintainNames ? "MaintainNames 1" : "MaintainNames 0");
    out.Line("PathCount " + std::to_string(a_Motion.Paths.size()));
    out.Line("NameChecksum " + std::to_string(StringBlockChecksum(a_Motion.BoneNames)));
    out.Line(a_Motion.Events.empty() ? "Events 0" : "Events 1");
    if (!a_Motion.Events.empty())
        out.Raw(WriteEventsText(a_Motion.Events));
    out.Line(a_Motion.BoneNames.empty() ? "NameArray 0" : "NameArray 1");
    if (!a_Motion.BoneNames.empty())
        out.Raw(WriteStringBlockText(a_Motion.BoneNames));
    // The path count is written a second time here, right before the paths, so both must come from
    // the same vector.
    out.Line("PathArray " + std::to_string(a_Motion.Paths.size()));
    for (const Path& path : a_Motion.Paths)
        out.Raw(WritePath(path, a_PathForm));
    return out.Bytes();
}

std::string WriteMotionBinary(const Motion& a_Motion)
{
    // The length counts the closing zero, so "Wave" gives 5, while an empty name gives 0 and
    // writes no bytes.
    const uint32_t nameLength = a_Motion.Name.empty() ? 0 : static_cast<uint32_t>(a_Motion.Name.size() + 1);
    ByteWriter out;
    out.Raw("MTNB").U32(BINARY_VERSION);
    // One word holds the name length in its low 16 bits, the flag at bit 16 and the type from bit
    // 24. "Wave" with maintained names gives 0x02010005. The length has to stay below 65536 to
    // keep clear of the flag.
    out.U32(nameLength | (a_Motion.MaintainNames ? BINARY_MAINTAIN_NAMES : 0) | (TYPE_PATHS << 24));
    if (nameLength)
        out.Raw(a_Motion.Name + '\0');
    out.I32(static_cast<int32_t>(a_Motion.Paths.size())).I32(StringBlockChecksum(a_Motion.BoneNames));
    out.U32((a_Motion.Events.empty() ? 0 : HAS_EVENTS) | (a_Motion.BoneNames.empty() ? 0 : HAS_NAMES));
    if (!a_Motion.Events.empty())
        out.Raw(WriteEventsBinary(a_Motion.Events));
    if (!a_Motion.BoneNames.empty())
        out.Raw(WriteStringBlockBinary(a_Motion.BoneNames));
    for (const Path& path : a_Motion.Paths)
        out.Raw(WritePath(path, PathForm::Binary));
    return out.Bytes();
}
} // namespace motionfiles
