#pragma once
// The content of bench/raster's synthetic scene, made from one seed so that every
// renderer draws the same: quads of many small to mid sizes in perspective, mip-mapped
// 565 textures and 32 x 32 565 lightmaps.

#include "glide/Glide.h"

#include <cstdint>
#include <vector>

namespace raster_bench
{

struct Quad
{
    GrVertex m_Vertices[4];
    int m_Texture;
    int m_Lightmap;
};

struct SceneTexture
{
    GrLOD_t m_LargeLod = GR_LOD_256;
    std::vector<uint16_t> m_Texels; // The whole mip chain, largest level first.
};

struct SceneContent
{
    std::vector<SceneTexture> m_Textures;
    std::vector<std::vector<uint16_t>> m_Lightmaps;
    std::vector<Quad> m_Quads; // Each lies above the ones before in depth.
    double m_Pixels = 0.0;     // Covered by the quads.
};

constexpr int kLightmapSide = 32;

// The quads cover a screen of a_Width x a_Height alike at every size.
SceneContent MakeSceneContent(int a_Width, int a_Height);

} // namespace raster_bench
