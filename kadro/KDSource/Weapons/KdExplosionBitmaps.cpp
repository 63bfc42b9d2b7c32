/*
 * Supplies the eight-frame bitmap tables for each explosion kind. Three families of names are
 * built here at start-up over one common set of alpha names, and KdGetExplosionFrames returns
 * pointers to them or to the framework's tables. The objects stay alive for the whole run, so
 * callers may keep those pointers but do not own them.
 */
#include "KdExplosionBitmaps.h"

#include "ZephBuiltinNames.h"
#include "ZephExplosionBitmaps.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr int FRAME_COUNT = 8;

template <class T> using Names = std::array<std::unique_ptr<T>, FRAME_COUNT>;

// "<a_Format>" with the frame number 1 to 8.
std::string FrameName(const char* a_Format, int a_Frame)
{
    // The format must take exactly one integer; "expl_gen%02d.bmp" with 3 gives "expl_gen03.bmp".
    // Results over 63 characters would be cut.
    char name[64];
    std::snprintf(name, sizeof(name), a_Format, a_Frame);
    return name;
}

// One family of frames over the shared alpha bitmaps; it registers its names at start-up.
struct SMODULE_Family
{
    SMODULE_Family(const char* a_Format, CZephAlphaBitmapFileName* const* a_Alphas)
    {
        for (int i = 0; i < FRAME_COUNT; ++i)
        {
            // Copies the alpha's pointer now, so the alpha table must already be filled.
            m_Names[i] = std::make_unique<CZeph3DBitmapFileName>(
                ZEPH_BITMAPS_FOLDER, FrameName(a_Format, i + 1), a_Alphas[i], false, 0, true);
            // The plain pointers form the table handed to callers, while m_Names keeps ownership.
            m_Frames[i] = m_Names[i].get();
        }
    }
    Names<CZeph3DBitmapFileName> m_Names;
    std::array<CZeph3DBitmapFileName*, FRAME_COUNT> m_Frames{};
};

struct SMODULE_Alphas
{
    SMODULE_Alphas()
    {
        for (int i = 0; i < FRAME_COUNT; ++i)
        {
            m_Names[i] = std::make_unique<CZephAlphaBitmapFileName>(ZEPH_BITMAPS_FOLDER,
                                                                    FrameName("expl_gen_A_%02d.bmp", i + 1));
            m_Alphas[i] = m_Names[i].get();
        }
    }
    Names<CZephAlphaBitmapFileName> m_Names;
    std::array<CZephAlphaBitmapFileName*, FRAME_COUNT> m_Alphas{};
};

// Created at start-up in this order: the alphas before the families bound to them.
const SMODULE_Alphas MODULE_GenericAlphas;
const SMODULE_Family MODULE_Generic("expl_gen%02d.bmp", MODULE_GenericAlphas.m_Alphas.data());
const SMODULE_Family MODULE_Yellow("expl_gen%02d_yel.bmp", MODULE_GenericAlphas.m_Alphas.data());
const SMODULE_Family MODULE_Red("expl_gen%02d_Red.bmp", MODULE_GenericAlphas.m_Alphas.data());
} // namespace

// The case numbers must match the EK_ constants of CKdExplosionA. Zero and unknown kinds fall to
// the default, so there is always a table to return.
SKdExplosionFrames KdGetExplosionFrames(int a_Kind)
{
    switch (a_Kind)
    {
    case 1:
        return {BITMAP_GREEN_EXPLOSION_FRAMES, BITMAP_GREEN_EXPLOSION_FRAMES_ALPHA};
    case 2:
        return {MODULE_Generic.m_Frames.data(), MODULE_GenericAlphas.m_Alphas.data()};
    case 3:
        return {MODULE_Red.m_Frames.data(), MODULE_GenericAlphas.m_Alphas.data()};
    case 4:
        return {MODULE_Yellow.m_Frames.data(), MODULE_GenericAlphas.m_Alphas.data()};
    default:
        return {BITMAP_EXPLOSION_FRAMES, BITMAP_EXPLOSION_FRAMES_ALPHA};
    }
}
