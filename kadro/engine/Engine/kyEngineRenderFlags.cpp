/*
 * Keeps one process-wide mask of render and debug flags, which all engines share.
 */
#include "Engine/kyEngineInternal.h"

namespace
{
uint32_t MODULE_RenderFlags = 0;
}

void kyEngine_SetRenderFlags(uint32_t a_Flags)
{
    MODULE_RenderFlags = a_Flags;
}

uint32_t kyEngine_GetRenderFlags()
{
    return MODULE_RenderFlags;
}

uint32_t kyEngine_TestRenderFlags(uint32_t a_Mask)
{
    return MODULE_RenderFlags & a_Mask;
}

void kyEngine_ToggleRenderFlags(uint32_t a_Mask)
{
    // One set bit is enough to clear the whole mask: flags 0x3 toggled with 0x6 become 0x1, and
    // toggled again 0x7.
    if (MODULE_RenderFlags & a_Mask)
        MODULE_RenderFlags &= ~a_Mask;
    else
        MODULE_RenderFlags |= a_Mask;
}

void kyEngine_EnableRenderFlags(uint32_t a_Mask)
{
    MODULE_RenderFlags |= a_Mask;
}

void kyEngine_DisableRenderFlags(uint32_t a_Mask)
{
    MODULE_RenderFlags &= ~a_Mask;
}

void kyEngine_ResetGlobals()
{
    MODULE_RenderFlags = 0;
    kyEngine_ResetFrameRates();
}
