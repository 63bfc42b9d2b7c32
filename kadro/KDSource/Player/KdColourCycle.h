#pragma once
// CKdColourCycle: the colour wheel of the game's glowing effects. One channel at a time
// moves between 20 and 255; where it stops, the direction flips and the next channel
// (red, green, blue, then red again) moves. From green with red rising it runs green,
// yellow, red, magenta, blue, cyan and back to green. The effect owns it by value.

#include <array>

class CKdColourCycle
{
public:
    static constexpr float MIN_COLOUR = 20.0f;
    static constexpr float MAX_COLOUR = 255.0f;
    // Units a second of the moving channel.
    static constexpr float RATE = 700.0f;

    explicit CKdColourCycle(float a_Rate = RATE) : m_Rate(a_Rate) {}

    // Moves the current channel by a_Seconds of the rate, turning at the bounds.
    void Step(float a_Seconds);

    // Red, green, blue.
    const std::array<float, 3>& GetColour() const { return m_Colour; }

private:
    float m_Rate;
    std::array<float, 3> m_Colour = {MIN_COLOUR, MAX_COLOUR, MIN_COLOUR};
    int m_Channel = 0;
    bool m_Rising = true;
};
