#pragma once
// CZephSparkGeneratorPath: a bright sprite particle that flies a zig-zag course along a
// falling arc for a second: every segment time it turns, takes a new look and bitmap and
// sprays a burst of sparks, sometimes with a crackle, while its trail bends at each corner.
// The electric explosions release them through CZephSparkGeneratorGeneratorCell; the sub
// level owns them, the path holds its bitmap counted.

#include "ZephSpriteParticle.h"

class CZephBitmap;

class CZephSparkGeneratorPath : public CZephSpriteParticle
{
public:
    // At (a_X, a_Y, a_Z) for 1000 ms with a random size and fade (six random numbers), a
    // "ririziv_trail3.bmp" trail, segments of 0.2 to 0.3 s, flying at (5, 50, 5) under
    // gravity 9.8.
    CZephSparkGeneratorPath(const std::string& a_Name, float a_X, float a_Y, float a_Z);
    ~CZephSparkGeneratorPath() override;

    int GetSegmentCount() const { return m_SegmentCount; }
    const kyVec3d& GetSegmentVelocity() const { return m_SegmentVelocity; }

    // 1 is the only kind; others are reported and flown as 1.
    int m_Type = 1;
    // Seconds.
    float m_SegmentTimeMin = 0.2f;
    float m_SegmentTimeMax = 0.3f;
    CZephLifeTime m_SegmentLifeTime{ZEPHTIME_NONE};
    // Multiples of 32 units a second per second.
    float m_FlightGravity = 9.8f;
    kyVec3d m_FlightVelocity{5.0f, 50.0f, 5.0f};

protected:
    // Gravity on the flight, a new segment when the last one is over, the particle's
    // flight with the segment's velocity of the previous call.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // Nothing before the first frame call of the sub level.
    void DoOnRender() override;

private:
    void StartSegment(int a_Now);
    void BurstSparks();
    void PlayCrackle();
    void TakeNewLook();
    void TakeNewDirection();
    // One of six spark bitmaps with its alpha.
    void TakeBitmap(int a_Number);

    kyVec3d m_SegmentVelocity{5.0f, 50.0f, 5.0f};
    CWexRCPointer<CZephBitmap> m_Bitmap;
    int m_SegmentCount = 0;
};
