/*
 * Builds the scroller object from its entity record and gives it the one cell that does the
 * scrolling. CreateFromEntity turns the record's texts into names, refuses what cannot be used,
 * and sets the group, position, backup and enabled state on the new object. The periods and the
 * picture name wait in the object until DoCreateCells hands them to the cell, together with the
 * texture's size.
 */
#include "ZephScrollAnimator.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephFileSystem.h"
#include "ZephScrollAnimationCell.h"

#include <memory>

const CEntityName ENTITY_TEXTURE_BITMAP_SCROLLER("TextureBitmapScroller");

namespace
{
// A negative period from level data is reported and taken as 0.
float MODULE_Period(const char* a_WexName, const char* a_Axis, float a_Period)
{
    // Written as a negated comparison, so a period that is no number passes through unreported;
    // MODULE_Trunc in the cell then turns the move into 0.
    if (!(a_Period < 0.0f))
        return a_Period;
    CZephApplication::ReportError(
        WexFormat("CZephTextureBitmapScrollAnimator::CreateFromEntity( '%s' ): negative scroll period %s %f, "
                  "taken as 0",
                  a_WexName, a_Axis, static_cast<double>(a_Period)));
    return 0.0f;
}
} // namespace

CZephGO* CZephTextureBitmapScrollAnimator::CreateFromEntity(const SZephTextureBitmapScrollerEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != 0);
    const std::string textureName = EntityText(a_Entity->m_TextureName);
    // Tested before the WexName is read, so an entity without a texture gives null quietly even
    // when its WexName is empty too.
    if (textureName.empty())
        return nullptr;
    const std::string wexName = EntityWexName(a_Entity->m_WexName);
    const std::string bitmapName = EntityText(a_Entity->m_BitmapName);
    const std::string fileName =
        bitmapName.empty() ? std::string(DEFAULT_BITMAP_FILE_NAME) : WexFormat("%s.bmp", bitmapName.c_str());
    // The check sees the name with ".bmp" added, while the report quotes it as the entity gives
    // it.
    if (!ZephIsBareFileName(fileName))
    {
        CZephApplication::ReportError(WexFormat("CZephTextureBitmapScrollAnimator::CreateFromEntity( '%s' ): "
                                                "picture '%s' is not a bare file name",
                                                wexName.c_str(), bitmapName.c_str()));
        return nullptr;
    }
    // Nothing here keeps the object: the caller must take over the pointer.
    auto* result = new CZephTextureBitmapScrollAnimator(
        MakeObjectName(wexName.c_str(), "BitmapScroller"), textureName, fileName,
        MODULE_Period(wexName.c_str(), "X", a_Entity->m_ScrollPeriodX),
        MODULE_Period(wexName.c_str(), "Y", a_Entity->m_ScrollPeriodY), a_Entity->m_DestinationX,
        a_Entity->m_DestinationY);
    WEXASSERT(result != 0);
    result->SetGroupName(EntityText(a_Entity->m_GroupName));
    result->SetWexName(wexName);
    result->SetPosition(a_Entity->m_Origin);
    result->SetUseBackup(true);
    result->SetEnabled(a_Entity->m_Enabled != 0);
    return result;
}

CZephTextureBitmapScrollAnimator::CZephTextureBitmapScrollAnimator(
    const std::string& a_Name, const std::string& a_TextureName, const std::string& a_BitmapFileName,
    float a_ScrollPeriodX, float a_ScrollPeriodY, int a_DestinationX, int a_DestinationY)
    : CZephTextureAnimator(a_Name, a_TextureName, a_DestinationX, a_DestinationY),
      m_ScrollPeriodX(a_ScrollPeriodX), m_ScrollPeriodY(a_ScrollPeriodY), m_BitmapFileName(a_BitmapFileName)
{
}

void CZephTextureBitmapScrollAnimator::DoCreateCells()
{
    const kyBitmap_Info texture = GetTextureInfo();
    int destinationX = 0;
    int destinationY = 0;
    GetDestination(destinationX, destinationY);
    // The cell gets this object's own name, which its DoExecute compares with the object it is
    // fired for. Height comes before width in the argument list, and both offsets start at 0, the
    // picture's corner.
    AddScrollCell(std::make_unique<CZephTextureBitmapScrollAnimationCell>(
        0, GetName(), m_BitmapFileName, texture.Height, texture.Width, m_ScrollPeriodX, m_ScrollPeriodY,
        destinationX, destinationY, 0, 0));
}
