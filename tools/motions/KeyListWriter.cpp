/*
 * Writes vector and quaternion key lists as text or binary. Both forms start with a header giving
 * count, kind and flags, followed by either a start and step or one time per key. In text the time
 * shares its key's line, while in binary all times come before the values. The binary writers
 * collect a block first and prefix its size at the end. The number of keys comes from the points,
 * rotations or angles, not from the times.
 */
#include "ByteWriter.h"
#include "MotionFiles.h"

namespace motionfiles
{
namespace
{
// The text and binary forms use different bits for the same properties, so these flags must not be
// mixed with the BINARY_ ones. Looping is a separate number in the text header, not a flag.
constexpr int TEXT_ONE_AXIS = 1;
constexpr int TEXT_REGULAR = 2;
constexpr uint32_t BINARY_LOOPED = 1u << 0;
constexpr uint32_t BINARY_ONE_AXIS = 1u << 8;
constexpr uint32_t BINARY_REGULAR = 1u << 9;

// Only the first two times are looked at: 0.5, 0.75, 2 gives 0.25. A single time or none gives 0.
float Step(const std::vector<float>& a_Times)
{
    return a_Times.size() > 1 ? a_Times[1] - a_Times[0] : 0.0f;
}

float First(const std::vector<float>& a_Times)
{
    return a_Times.empty() ? 0.0f : a_Times[0];
}

void WriteTextHeader(ByteWriter& a_Out, size_t a_Count, int a_Kind, int a_Flags, bool a_Looped,
                     const std::vector<float>& a_Times)
{
    a_Out.Line("Keys " + std::to_string(a_Count) + " " + std::to_string(a_Kind) + " " +
               std::to_string(a_Flags) + " " + std::to_string(a_Looped ? 1 : 0));
    // This line is present only for regular times; key lines then carry no time of their own.
    if (a_Flags & TEXT_REGULAR)
        a_Out.FloatLine({First(a_Times), Step(a_Times)});
}

// A key line: the time unless times are regular, then the values.
void WriteTextKey(ByteWriter& a_Out, bool a_Regular, float a_Time, std::initializer_list<float> a_Values)
{
    // With regular times the line starts empty, so the blank below is left out before the first
    // value.
    std::string line = a_Regular ? "" : FloatText(a_Time);
    for (float value : a_Values)
    {
        if (!line.empty())
            line += ' ';
        line += FloatText(value);
    }
    a_Out.Line(line);
}

// The block header word, the count and the times of a binary key list.
ByteWriter BinaryBlockStart(uint32_t a_Header, size_t a_Count, const std::vector<float>& a_Times)
{
    ByteWriter block;
    block.U32(a_Header).I32(static_cast<int32_t>(a_Count));
    // Regular times take two floats whatever the count. Otherwise a_Times must hold at least
    // a_Count entries, as it is indexed by key.
    if (a_Header & BINARY_REGULAR)
        block.F32(First(a_Times)).F32(Step(a_Times));
    else
        for (size_t i = 0; i < a_Count; ++i)
            block.F32(a_Times[i]);
    return block;
}

// The size leaves out its own four bytes. Two vector keys with separate times make a block of 4 +
// 4 + 8 + 24 = 40 bytes, so 40 is written and the result is 44 bytes long.
std::string WithBlockSize(const ByteWriter& a_Block)
{
    ByteWriter out;
    out.I32(static_cast<int32_t>(a_Block.Bytes().size())).Raw(a_Block.Bytes());
    return out.Bytes();
}

// The kind sits above the flags, from bit 16 up: a looped list of kind 1 with regular times gives
// 0x10000 + 0x200 + 1 = 0x10201.
uint32_t BinaryHeader(int a_Kind, bool a_Looped, bool a_Regular, bool a_OneAxis)
{
    return (a_Looped ? BINARY_LOOPED : 0) | (a_OneAxis ? BINARY_ONE_AXIS : 0) |
           (a_Regular ? BINARY_REGULAR : 0) | (static_cast<uint32_t>(a_Kind) << 16);
}
} // namespace

std::string WriteVectorKeysText(const VectorKeys& a_Keys)
{
    ByteWriter out;
    WriteTextHeader(out, a_Keys.Points.size(), a_Keys.Kind, a_Keys.RegularTimes ? TEXT_REGULAR : 0,
                    a_Keys.Looped, a_Keys.Times);
    for (size_t i = 0; i < a_Keys.Points.size(); ++i)
    {
        const Vec3& p = a_Keys.Points[i];
        // Times is not indexed when times are regular, so it may then hold just the two entries
        // that define start and step.
        WriteTextKey(out, a_Keys.RegularTimes, a_Keys.RegularTimes ? 0.0f : a_Keys.Times[i], {p.X, p.Y, p.Z});
    }
    return out.Bytes();
}

std::string WriteVectorKeysBinary(const VectorKeys& a_Keys)
{
    ByteWriter block = BinaryBlockStart(BinaryHeader(a_Keys.Kind, a_Keys.Looped, a_Keys.RegularTimes, false),
                                        a_Keys.Points.size(), a_Keys.Times);
    for (const Vec3& p : a_Keys.Points)
        block.F32(p.X).F32(p.Y).F32(p.Z);
    return WithBlockSize(block);
}

std::string WriteQuaternionKeysText(const QuaternionKeys& a_Keys)
{
    ByteWriter out;
    const int flags = (a_Keys.OneAxis ? TEXT_ONE_AXIS : 0) | (a_Keys.RegularTimes ? TEXT_REGULAR : 0);
    // Only the list that OneAxis selects is counted and written; the other one is ignored even
    // when filled.
    const size_t count = a_Keys.OneAxis ? a_Keys.Angles.size() : a_Keys.Rotations.size();
    WriteTextHeader(out, count, a_Keys.Kind, flags, a_Keys.Looped, a_Keys.Times);
    // The axis is written once, after the header and the start and step line if there is one, and
    // before the first key.
    if (a_Keys.OneAxis)
        out.FloatLine({a_Keys.Axis.X, a_Keys.Axis.Y, a_Keys.Axis.Z});
    for (size_t i = 0; i < count; ++i)
    {
        const float time = a_Keys.RegularTimes ? 0.0f : a_Keys.Times[i];
        if (a_Keys.OneAxis)
            WriteTextKey(out, a_Keys.RegularTimes, time, {a_Keys.Angles[i]});
        else
        {
            const Quat& q = a_Keys.Rotations[i];
            // W comes first, in the text form as in the binary one.
            WriteTextKey(out, a_Keys.RegularTimes, time, {q.W, q.X, q.Y, q.Z});
        }
    }
    return out.Bytes();
}

std::string WriteQuaternionKeysBinary(const QuaternionKeys& a_Keys)
{
    const size_t count = a_Keys.OneAxis ? a_Keys.Angles.size() : a_Keys.Rotations.size();
    ByteWriter block = BinaryBlockStart(
        BinaryHeader(a_Keys.Kind, a_Keys.Looped, a_Keys.RegularTimes, a_Keys.OneAxis), count, a_Keys.Times);
    // The axis and angles follow the times directly, so a one-axis key costs one float instead of
    // four, plus three for the shared axis.
    if (a_Keys.OneAxis)
    {
        block.F32(a_Keys.Axis.X).F32(a_Keys.Axis.Y).F32(a_Keys.Axis.Z);
        for (float angle : a_Keys.Angles)
            block.F32(angle);
    }
    else
        for (const Quat& q : a_Keys.Rotations)
            block.F32(q.W).F32(q.X).F32(q.Y).F32(q.Z);
    return WithBlockSize(block);
}
} // namespace motionfiles
