/*
 * Loads and saves a picture by opening a file stream for the concrete class's stream methods, and
 * fires the change event.
 */
#include "vcl/Graphic.h"

namespace vcl
{
void TGraphic::LoadFromFile(const std::string& a_FileName)
{
    TFileStream stream(a_FileName, TFileMode::fmOpenRead);
    LoadFromStream(stream);
    // Not reached when opening or reading throws.
    Changed();
}

void TGraphic::SaveToFile(const std::string& a_FileName) const
{
    TFileStream stream(a_FileName, TFileMode::fmCreate);
    SaveToStream(stream);
}

void TGraphic::Changed()
{
    if (m_OnChange.Method != nullptr)
        m_OnChange(this);
}
} // namespace vcl
