#pragma once
// What an animation tells about itself: its frame count, rate and size and its
// optional loop, with their 13- and 29-byte little-endian stream forms. The rate is
// held to 1 to 1000 frames per second and the loop indexes below the frame count.

#include "vcl/Streams.h"

#include <cstdint>

class TWexLoopProperties : public vcl::TObject
{
public:
    static constexpr int STREAM_SIZE = 13;

    bool HasLoop = false;
    uint32_t LoopCount = 0; // jumps back; 0 = forever
    uint32_t LoopStartIndex = 0;
    uint32_t LoopEndIndex = 0;

    // Raises the stream read error when the stream ends early.
    virtual void LoadFromStream(vcl::TStream& a_Stream);
    virtual void SaveToStream(vcl::TStream& a_Stream) const;
    void Assign(const TWexLoopProperties& a_Source);
};

class TWexAnimationProperties : public vcl::TObject
{
public:
    static constexpr int STREAM_SIZE = 16 + TWexLoopProperties::STREAM_SIZE;
    static constexpr uint32_t MIN_FRAMES_PER_SECOND = 1;
    static constexpr uint32_t MAX_FRAMES_PER_SECOND = 1000;

    uint32_t FrameCount = 0;
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
    TWexLoopProperties Loop;

    uint32_t FramesPerSecond() const { return m_FramesPerSecond; }
    // Held to MIN_FRAMES_PER_SECOND to MAX_FRAMES_PER_SECOND.
    void SetFramesPerSecond(uint32_t a_Value);
    // Puts the loop's end below FrameCount and its start at or before its end.
    void HoldLoopInside();

    // Reads the 29 bytes and holds the rate and the loop as above.
    virtual void LoadFromStream(vcl::TStream& a_Stream);
    virtual void SaveToStream(vcl::TStream& a_Stream) const;
    void Assign(const TWexAnimationProperties& a_Source);

private:
    uint32_t m_FramesPerSecond = MIN_FRAMES_PER_SECOND;
};
