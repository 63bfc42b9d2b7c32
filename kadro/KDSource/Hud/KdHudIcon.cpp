/*
 * Draws a placed icon by asking the virtual GetCells for cell numbers and places, finding each
 * cell's source rectangle in the strip and passing both to the engine. A kind changes what is
 * shown by overriding GetCells, while scaling and drawing stay here. The factory at the end picks
 * the class from the definition's type.
 */
#include "KdHudIcon.h"
#include "KdHudIconKinds.h"

#include "ZephEngine.h"

#include <utility>

namespace
{
// Virtual pixels to screen fractions.
constexpr float MODULE_PerVirtualX = 0.0015625f;
// The factors are 1/640 and 1/480: x 320 becomes 0.5 and y 120 becomes 0.25.
constexpr float MODULE_PerVirtualY = 0.0020833334f;
} // namespace

CKdHudIconInstance::CKdHudIconInstance(std::string a_Name, const CKdHudIconDef* a_Def, int a_X, int a_Y)
    : m_Name(std::move(a_Name)), m_Def(a_Def), m_X(a_X), m_Y(a_Y)
{
}

std::vector<SKdHudCell> CKdHudIconInstance::GetCells() const
{
    return {{0, GetPlace(0)}};
}

void CKdHudIconInstance::Draw() const
{
    for (const SKdHudCell& cell : GetCells())
        DrawCell(KdGetHudIconCell(*m_Def, cell.Cell), cell.Destination);
}

void CKdHudIconInstance::DrawCell(const kyRect& a_Source, const kyRect& a_Destination) const
{
    CZephEngine::Instance()->DrawBitmap(
        m_Def->m_Bitmap, static_cast<float>(a_Destination.Left) * MODULE_PerVirtualX,
        static_cast<float>(a_Destination.Right) * MODULE_PerVirtualX,
        static_cast<float>(a_Destination.Top) * MODULE_PerVirtualY,
        static_cast<float>(a_Destination.Bottom) * MODULE_PerVirtualY, &a_Source, 255.0f);
}

kyRect CKdHudIconInstance::GetPlace(int a_Place) const
{
    // Places adjoin without a gap: with m_X 10 and cells 16 wide, place 2 spans 42 to 58.
    const int left = m_X + a_Place * m_Def->m_SizeX;
    return kyRect{left, left + m_Def->m_SizeX, m_Y, m_Y + m_Def->m_SizeY};
}

CKdHudIconInstance* KdCreateHudIcon(const std::string& a_Name, const CKdHudIconDef* a_Def, int a_X, int a_Y)
{
    switch (a_Def->m_Type)
    {
    // Types 0, 2 and 4 share the plain class and so behave alike.
    case KD_HUD_ICON_PLAIN:
    case KD_HUD_ICON_PLAIN_2:
    case KD_HUD_ICON_PLAIN_4:
        return new CKdHudIconInstance(a_Name, a_Def, a_X, a_Y);
    case KD_HUD_ICON_NUMBER:
        return new CKdHudIconNumber(a_Name, a_Def, a_X, a_Y);
    case KD_HUD_ICON_ANIMATION:
        return new CKdHudIconAnimation(a_Name, a_Def, a_X, a_Y);
    case KD_HUD_ICON_CONTAINER:
        return new CKdHudIconContainer(a_Name, a_Def, a_X, a_Y);
    default:
        return nullptr;
    }
}
