#pragma once
// The distance fog that the engine wrapper hands to the engine at a frame begin. Its
// writers (the level's fog effect, the cameras, the FogAllowed setting) set the fields
// directly and raise m_Changed; only the frame begin clears it.

#include "WexObject.h"

class CDistanceFogSettings : public CWexObject
{
public:
    bool m_Changed = true;
    bool m_Enabled = false;
    // Red, green, blue and alpha, 0 to 255; red, green and blue reach the engine.
    float m_Color[4] = {255.0f, 255.0f, 255.0f, 255.0f};
    // Distances before the camera's depth scale.
    float m_Start = 320.0f;
    float m_End = 1600.0f;
};
