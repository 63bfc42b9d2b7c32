/*
 * Expands numbered format pairs into a flat list of names, colour and alpha in turn, and builds
 * registered file names from such a list.
 */
#include "KdProjectileFrames.h"

#include <cstdio>

void KdAppendFramePairs(std::vector<std::string>& a_Names, const SKdFramePairs& a_Pairs)
{
    char name[64];
    for (int number = a_Pairs.m_First; number <= a_Pairs.m_Last; ++number)
    {
        std::snprintf(name, sizeof(name), a_Pairs.m_ColorFormat, number);
        a_Names.emplace_back(name);
        std::snprintf(name, sizeof(name), a_Pairs.m_AlphaFormat, number);
        a_Names.emplace_back(name);
    }
}

CKdFrameFileNames::CKdFrameFileNames(const SKdFramePairs& a_Pairs)
{
    std::vector<std::string> names;
    KdAppendFramePairs(names, a_Pairs);
    for (size_t i = 0; i + 1 < names.size(); i += 2)
    {
        // The alpha name goes first because the colour name takes its address; growing the vector
        // moves only the owning pointers, so that address holds.
        m_Alphas.push_back(std::make_unique<CZephAlphaBitmapFileName>(ZEPH_BITMAPS_FOLDER, names[i + 1]));
        m_Colors.push_back(std::make_unique<CZeph3DBitmapFileName>(ZEPH_BITMAPS_FOLDER, names[i],
                                                                   m_Alphas.back().get(), false, 0, true));
    }
}
