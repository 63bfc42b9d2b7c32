/*
 * Turns one path into bytes in the form the caller selects: binary, key lists with or without an
 * interpolation index, or channels. WritePath dispatches to one writer per form. Binary and
 * key-list output hand the keys to the shared key writers, while channel output spells out each
 * key itself and first resolves regular times and one-axis angles into plain times and
 * quaternions. A key list's kind selects the tags, types and indices.
 */
#include "ByteWriter.h"
#include "MotionFiles.h"

#include <cmath>

namespace motionfiles
{
namespace
{
constexpr uint32_t BINARY_PATH = 0x10010000;

// Interpolation types of channel blocks, by key-list kind.
constexpr int TRANSLATION_TYPES[] = {0, 1, 7};
constexpr int ROTATION_TYPES[] = {0, 2, 3};
// Kinds 1 and 2 share a tag, so only the interpolation type in the channel header tells them
// apart.
constexpr const char* TRANSLATION_TAGS[] = {"VKFL", "VKFH", "VKFH"};
constexpr const char* ROTATION_TAGS[] = {"QKFL", "QKFS", "QKFQ"};

// Channel interpolation indices, by key-list kind.
uint32_t TranslationIndex(int a_Kind)
{
    return static_cast<uint32_t>(a_Kind);
}

// Rotation indices follow the three translation ones: kinds 0 to 2 become 3 to 5.
uint32_t RotationIndex(int a_Kind)
{
    return 3 + static_cast<uint32_t>(a_Kind);
}

// Puts a space before each number, the first included, so the result can be appended directly to a
// tag or to another such list.
std::string Floats(std::initializer_list<float> a_Values)
{
    std::string text;
    for (float value : a_Values)
    {
        text += ' ';
        text += FloatText(value);
    }
    return text;
}

// One-axis keys store only an angle per key, from which the quaternion is built with the half
// angle. The axis is used as it is, so it must have unit length to give a unit quaternion.
Quat RotationAt(const QuaternionKeys& a_Keys, size_t a_Index)
{
    if (!a_Keys.OneAxis)
        return a_Keys.Rotations[a_Index];
    const float half = a_Keys.Angles[a_Index] / 2;
    const float s = std::sin(half);
    return {std::cos(half), a_Keys.Axis.X * s, a_Keys.Axis.Y * s, a_Keys.Axis.Z * s};
}

// Regular times hold a start and a second time, whose difference is the step: {0, 0.25} puts key 2
// at 0.5. With a single time the step is 0 and every key falls on the start. At least one time is
// required.
float TimeAt(const std::vector<float>& a_Times, bool a_Regular, size_t a_Index)
{
    if (!a_Regular)
        return a_Times[a_Index];
    return a_Times[0] + static_cast<float>(a_Index) * (a_Times.size() > 1 ? a_Times[1] - a_Times[0] : 0.0f);
}

void WriteChannelHeader(ByteWriter& a_Out, int a_Type, float a_Start, float a_End, size_t a_Count)
{
    a_Out.Line("CHNL").Line("0.F0").Line("InterpolationType " + std::to_string(a_Type));
    a_Out.Line("StartTime " + FloatText(a_Start)).Line("EndTime " + FloatText(a_End));
    a_Out.Line("KeyList " + std::to_string(a_Count));
}

void WriteRotationChannel(ByteWriter& a_Out, const QuaternionKeys& a_Keys)
{
    // One-axis keys leave Rotations unused, so the angles give the number of keys.
    const size_t count = a_Keys.OneAxis ? a_Keys.Angles.size() : a_Keys.Rotations.size();
    // Without keys there may be no times to read, and count - 1 would wrap around, so both ends
    // fall back to 0.
    const float start = count ? TimeAt(a_Keys.Times, a_Keys.RegularTimes, 0) : 0.0f;
    const float end = count ? TimeAt(a_Keys.Times, a_Keys.RegularTimes, count - 1) : 0.0f;
    WriteChannelHeader(a_Out, ROTATION_TYPES[a_Keys.Kind], start, end, count);
    for (size_t i = 0; i < count; ++i)
    {
        const Quat q = RotationAt(a_Keys, i);
        a_Out.Line(FloatText(TimeAt(a_Keys.Times, a_Keys.RegularTimes, i)) + " ");
        std::string line = ROTATION_TAGS[a_Keys.Kind] + Floats({q.W, q.X, q.Y, q.Z});
        // Kind 2 takes a second quaternion per key, which is filled with the key's own rotation.
        if (a_Keys.Kind == 2)
            line += Floats({q.W, q.X, q.Y, q.Z});
        a_Out.Line(line);
    }
}

void WriteTranslationChannel(ByteWriter& a_Out, const VectorKeys& a_Keys)
{
    const size_t count = a_Keys.Points.size();
    const float start = count ? TimeAt(a_Keys.Times, a_Keys.RegularTimes, 0) : 0.0f;
    const float end = count ? TimeAt(a_Keys.Times, a_Keys.RegularTimes, count - 1) : 0.0f;
    WriteChannelHeader(a_Out, TRANSLATION_TYPES[a_Keys.Kind], start, end, count);
    for (size_t i = 0; i < count; ++i)
    {
        const Vec3& p = a_Keys.Points[i];
        a_Out.Line(FloatText(TimeAt(a_Keys.Times, a_Keys.RegularTimes, i)) + " ");
        std::string line = TRANSLATION_TAGS[a_Keys.Kind] + Floats({p.X, p.Y, p.Z});
        // Kinds other than 0 take six more numbers per key, written here as zeros.
        if (a_Keys.Kind != 0)
            line += Floats({0, 0, 0, 0, 0, 0});
        a_Out.Line(line);
    }
}

std::string WriteBinary(const Path& a_Path)
{
    // Bits 0 and 1 flag rotation and translation, the rotation index starts at bit 2 and the
    // translation index at bit 9. Translation kind 1 with rotation kind 2 gives 3 | 5 << 2 | 1 <<
    // 9 = 0x217 above the base value. An absent part counts as kind 0, so a missing rotation still
    // stores index 3.
    const uint32_t header = BINARY_PATH | (a_Path.HasRotation ? 1u : 0u) | (a_Path.HasTranslation ? 2u : 0u) |
                            (RotationIndex(a_Path.HasRotation ? a_Path.Rotation.Kind : 0) << 2) |
                            (TranslationIndex(a_Path.HasTranslation ? a_Path.Translation.Kind : 0) << 9);
    ByteWriter out;
    out.U32(header);
    // Translation comes before rotation in this form; both text forms put rotation first.
    if (a_Path.HasTranslation)
        out.Raw(WriteVectorKeysBinary(a_Path.Translation));
    if (a_Path.HasRotation)
        out.Raw(WriteQuaternionKeysBinary(a_Path.Rotation));
    return out.Bytes();
}

std::string WriteKeyLists(const Path& a_Path, bool a_Indexed)
{
    // The index is written even when the part is absent; only the plain form leaves it out.
    const auto line = [&](const char* a_Keyword, bool a_Has, uint32_t a_Index)
    {
        std::string text = a_Keyword;
        text += a_Has ? " 1" : " 0";
        if (a_Indexed)
        {
            text += ' ';
            text += std::to_string(a_Index);
        }
        return text;
    };
    ByteWriter out;
    out.Line("PATH").Line(a_Indexed ? "0.F2" : "0.F1");
    out.Line(line("Rotation", a_Path.HasRotation, RotationIndex(a_Path.Rotation.Kind)));
    if (a_Path.HasRotation)
        out.Raw(WriteQuaternionKeysText(a_Path.Rotation));
    out.Line(line("Translation", a_Path.HasTranslation, TranslationIndex(a_Path.Translation.Kind)));
    if (a_Path.HasTranslation)
        out.Raw(WriteVectorKeysText(a_Path.Translation));
    return out.Bytes();
}

std::string WriteChannels(const Path& a_Path)
{
    // This form has one loop flag for the whole path, so one looped part is enough to set it. Keys
    // of absent parts are ignored.
    const bool looped = (a_Path.HasRotation && a_Path.Rotation.Looped) ||
                        (a_Path.HasTranslation && a_Path.Translation.Looped);
    ByteWriter out;
    out.Line("PATH").Line("0.F0").Line(looped ? "Looped 1" : "Looped 0");
    out.Line(a_Path.HasRotation ? "Rotation 1" : "Rotation 0");
    if (a_Path.HasRotation)
        WriteRotationChannel(out, a_Path.Rotation);
    out.Line(a_Path.HasTranslation ? "Translation 1" : "Translation 0");
    if (a_Path.HasTranslation)
        WriteTranslationChannel(out, a_Path.Translation);
    return out.Bytes();
}
} // namespace

std::string WritePath(const Path& a_Path, PathForm a_Form)
{
    switch (a_Form)
    {
    case PathForm::Binary:
        return WriteBinary(a_Path);
    case PathForm::KeyListText:
        return WriteKeyLists(a_Path, false);
    case PathForm::IndexedKeyListText:
        return WriteKeyLists(a_Path, true);
    case PathForm::ChannelText:
        return WriteChannels(a_Path);
    }
    return {};
}
} // namespace motionfiles
