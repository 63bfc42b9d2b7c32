#pragma once
// One recorded drawing command: a set-up primitive or a clear, and the pipeline
// settings and textures it is drawn with.

#include "glide/Rasterizer.h"

#include <cstdint>
#include <variant>

namespace glide
{

// Clears the clip window of the back buffer and, where asked, of the depth buffer.
struct ClearSetup
{
    ClipWindow m_Clip;
    uint16_t m_Color = 0;
    uint16_t m_Depth = 0;
    bool m_ClearColor = false;
    bool m_ClearDepth = false;
};

struct alignas(64) DrawCommand
{
    std::variant<TriangleSetup, LineSetup, ClearSetup> m_Work;
    uint64_t m_Settings = 0; // Serial of the pipeline snapshot it is drawn with.
    // Bound to the snapshot's stages: between rebuilds only the textures change.
    const DecodedTexture* m_Textures[GLIDE_NUM_TMU] = {};
    uint64_t m_Binding = 0; // Names that binding.
};

void ClearRows(BoardState& a_State, const ClearSetup& a_Setup, const RowShare& a_Share);

// The rows a command may draw: from m_First up to m_End.
struct RowRange
{
    int32_t m_First = 0;
    int32_t m_End = INT32_MAX;
};

RowRange RowsOf(const DrawCommand& a_Command);

// About the pixels a primitive draws, a cleared pixel counting a small part of one: the
// work by which stretches of drawing are compared.
double WorkOf(const TriangleSetup& a_Setup);
double WorkOf(const LineSetup& a_Setup);
double WorkOf(const ClearSetup& a_Setup);

// Draws the command's rows of a_Share, with its textures bound to a_Pipeline.
void Execute(const DrawCommand& a_Command, Pipeline& a_Pipeline, const RowShare& a_Share);

} // namespace glide
