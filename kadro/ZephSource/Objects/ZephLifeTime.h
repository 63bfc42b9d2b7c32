#pragma once
// A life span in game milliseconds, embedded in timed objects. The span starts at its
// first check, not at construction; constructing it anew restarts it.

#include "ZephClock.h"

class CZephLifeTime
{
public:
    // ZEPHTIME_NONE: a span that never ends.
    explicit CZephLifeTime(int a_LifeTime);

    // Checks the span at the game time given and keeps the answer and the remaining
    // fraction: 1 at the start, 0 at the end.
    bool IsAlive(int a_Now);

    // ZEPHTIME_NONE for a span that never ends.
    int GetLifeTime() const { return m_Duration; }
    // -1 until the first check.
    int GetEndTime() const { return m_EndTime; }
    float GetFraction() const { return m_Fraction; }
    // The answer of the last check; true before the first.
    bool GetAlive() const { return m_Alive; }

private:
    int m_Duration;
    int m_EndTime = -1;
    float m_Fraction = 1.0f;
    bool m_Alive = true;
};
