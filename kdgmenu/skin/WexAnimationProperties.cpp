/*
 * Converts animation and loop settings to and from fixed little-endian records and keeps them
 * within range. The animation record is 16 bytes of its own followed by the 13 of the loop, and
 * each save method writes the order its load method expects. Loading passes the raw values through
 * SetFramesPerSecond and HoldLoopInside, whereas Assign copies them as they are.
 */
#include "WexAnimationProperties.h"

#include <algorithm>
#include <array>

namespace
{
uint32_t ReadLong(const uint8_t* a_Bytes)
{
    // Each byte is widened before the shift, so a high byte of 0x80 or more does not run into the
    // sign bit of an int. The bytes 2C 01 00 00 give 300.
    return static_cast<uint32_t>(a_Bytes[0]) | (static_cast<uint32_t>(a_Bytes[1]) << 8) |
           (static_cast<uint32_t>(a_Bytes[2]) << 16) | (static_cast<uint32_t>(a_Bytes[3]) << 24);
}

void WriteLong(vcl::TStream& a_Stream, uint32_t a_Value)
{
    const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(a_Value), static_cast<uint8_t>(a_Value >> 8),
                                       static_cast<uint8_t>(a_Value >> 16),
                                       static_cast<uint8_t>(a_Value >> 24)};
    a_Stream.WriteBuffer(bytes.data(), 4);
}
} // namespace

void TWexLoopProperties::LoadFromStream(vcl::TStream& a_Stream)
{
    std::array<uint8_t, STREAM_SIZE> bytes{};
    a_Stream.ReadBuffer(bytes.data(), STREAM_SIZE);
    HasLoop = bytes[0] != 0;
    LoopCount = ReadLong(&bytes[1]);
    LoopStartIndex = ReadLong(&bytes[5]);
    LoopEndIndex = ReadLong(&bytes[9]);
}

void TWexLoopProperties::SaveToStream(vcl::TStream& a_Stream) const
{
    const uint8_t hasLoop = HasLoop ? 1 : 0;
    a_Stream.WriteBuffer(&hasLoop, 1);
    WriteLong(a_Stream, LoopCount);
    WriteLong(a_Stream, LoopStartIndex);
    WriteLong(a_Stream, LoopEndIndex);
}

void TWexLoopProperties::Assign(const TWexLoopProperties& a_Source)
{
    HasLoop = a_Source.HasLoop;
    LoopCount = a_Source.LoopCount;
    LoopStartIndex = a_Source.LoopStartIndex;
    LoopEndIndex = a_Source.LoopEndIndex;
}

void TWexAnimationProperties::SetFramesPerSecond(uint32_t a_Value)
{
    // A rate of 0 becomes 1, which keeps the interval division in TWexAnimation::Start defined.
    m_FramesPerSecond = std::clamp(a_Value, MIN_FRAMES_PER_SECOND, MAX_FRAMES_PER_SECOND);
}

void TWexAnimationProperties::HoldLoopInside()
{
    const uint32_t last = FrameCount > 0 ? FrameCount - 1 : 0;
    // The end is held first because the start is then held to it: with 10 frames, a loop from 12
    // to 20 becomes 9 to 9.
    Loop.LoopEndIndex = std::min(Loop.LoopEndIndex, last);
    Loop.LoopStartIndex = std::min(Loop.LoopStartIndex, Loop.LoopEndIndex);
}

void TWexAnimationProperties::LoadFromStream(vcl::TStream& a_Stream)
{
    std::array<uint8_t, 16> bytes{};
    a_Stream.ReadBuffer(bytes.data(), 16);
    // Both records are read before a field is stored, so a stream that ends early changes nothing.
    Loop.LoadFromStream(a_Stream);
    FrameCount = ReadLong(&bytes[0]);
    SetFramesPerSecond(ReadLong(&bytes[4]));
    FrameWidth = static_cast<int32_t>(ReadLong(&bytes[8]));
    FrameHeight = static_cast<int32_t>(ReadLong(&bytes[12]));
    HoldLoopInside();
}

void TWexAnimationProperties::SaveToStream(vcl::TStream& a_Stream) const
{
    WriteLong(a_Stream, FrameCount);
    WriteLong(a_Stream, m_FramesPerSecond);
    WriteLong(a_Stream, static_cast<uint32_t>(FrameWidth));
    WriteLong(a_Stream, static_cast<uint32_t>(FrameHeight));
    Loop.SaveToStream(a_Stream);
}

void TWexAnimationProperties::Assign(const TWexAnimationProperties& a_Source)
{
    FrameCount = a_Source.FrameCount;
    m_FramesPerSecond = a_Source.m_FramesPerSecond;
    FrameWidth = a_Source.FrameWidth;
    FrameHeight = a_Source.FrameHeight;
    Loop.Assign(a_Source.Loop);
}
