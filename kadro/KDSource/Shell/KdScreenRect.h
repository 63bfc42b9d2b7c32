#pragma once
// SKdScreenRect: a rectangle as fractions of the screen's width and height, as the
// screens' layout items and the cut scene's bars place what they draw.

struct SKdScreenRect
{
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Top = 0.0f;
    float m_Bottom = 0.0f;
};
