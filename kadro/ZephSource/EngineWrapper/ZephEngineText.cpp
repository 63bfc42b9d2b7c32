// The engine wrapper's small services: gamma, text output, frame statistics and the
// driver's short name.
#include "ZephEngine.h"

#include "WexFormat.h"

#include "Engine/kyEngine.h"

#include <cmath>

namespace
{
constexpr float MODULE_MaxGamma = 10.0f;
// Pixels of screen width per printed character.
constexpr int MODULE_CharacterWidth = 8;
} // namespace

// Needs a finished Init(). The value is clamped to 0 to 10, stored as text and read back, so the
// engine gets exactly what the setting holds: 12 becomes 10.000000.
bool CZephEngine::SetGamma(float a_Gamma)
{
    WEXASSERT(m_Initialized);
    // Written as a negated comparison so that a NaN, for which every comparison is false, also
    // becomes 0.
    if (!(a_Gamma >= 0.0f))
        a_Gamma = 0.0f;
    if (a_Gamma > MODULE_MaxGamma)
        a_Gamma = MODULE_MaxGamma;
    m_Gamma.SetValue(WexFormat("%f", a_Gamma));
    WEXASSERT(m_Engine);
    return kyEngine_SetGamma(m_Engine, m_Gamma.GetFloat());
}

// Asks the engine rather than the m_Gamma setting.
float CZephEngine::GetGamma() const
{
    float gamma = 0.0f;
    kyEngine_GetGamma(GetEngine(), &gamma);
    return gamma;
}

void CZephEngine::PrintText(int a_X, int a_Y, const std::string& a_Text, bool a_Force)
{
    WEXASSERT(m_Initialized);
    if (!m_PrintTextEnabled && !a_Force)
        return;
    // The limit holds for each line: a width of 640 leaves 80 characters, and the rest of a longer
    // line is cut, not wrapped.
    const int maxCharacters = m_Width / MODULE_CharacterWidth;
    size_t start = 0;
    while (start < a_Text.size())
    {
        size_t end = a_Text.find('\n', start);
        if (end == std::string::npos)
            end = a_Text.size();
        const std::string line = a_Text.substr(start, end - start);
        // The text goes in as an argument and not as the format, so percent signs in it are
        // printed as they are.
        kyEngine_Printf(m_Engine, a_X, a_Y, "%.*s", maxCharacters, line.c_str());
        a_Y += m_LineHeight;
        // Steps over the newline. An empty line still moves a_Y down, while a newline at the very
        // end adds no further line.
        start = end + 1;
    }
}

void CZephEngine::SetShowFrameStats(bool a_Show)
{
    m_ShowFrameStats = a_Show;
    kyEngine_ShowFrameStats(GetEngine(), a_Show);
}

std::string CZephEngine::SetSoftwareInterlaceStrategy(int a_Strategy)
{
    m_SoftwareInterlaceStrategy.SetValue(WexFormat("%d", a_Strategy));
    return std::string();
}

std::string CZephEngine::GetDriverDisplayName() const
{
    // The first matching flag wins, in the order Glide, D3D, software. A windowed D3D driver with
    // RGB at 640 by 480 gives D3DRGBWin-640x480.
    std::string name = m_DriverIsGlide      ? "Glide"
                       : m_DriverIsD3D      ? "D3D"
                       : m_DriverIsSoftware ? "Soft"
                                            : "???";
    if (m_DriverIsRGB)
        name += "RGB";
    if (m_DriverIsWindowed)
        name += "Win";
    return name + WexFormat("-%dx%d", m_Width, m_Height);
}
