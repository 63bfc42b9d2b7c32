#pragma once
// A colour with float channels from 0 to 255, as lights and text take it.

struct kyRGBA
{
    float R, G, B, A;
};
