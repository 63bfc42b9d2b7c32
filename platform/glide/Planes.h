#pragma once
// A primitive's attributes as planes over the screen. Plain records only: shared with
// the translation units built for a wider instruction set.

namespace glide
{

enum Attribute
{
    kRed,
    kGreen,
    kBlue,
    kAlpha,
    kDepth,
    kOow,
    kSow0,
    kTow0,
    kOow0,
    kSow1,
    kTow1,
    kOow1,
    kAttributeCount
};

// Every attribute as a plane over the screen: value = base + dx * x + dy * y at the
// point (x, y), pixel centres lying at half-integer coordinates.
struct Planes
{
    double m_Base[kAttributeCount];
    double m_Dx[kAttributeCount];
    double m_Dy[kAttributeCount];
};

} // namespace glide
