#include "ZephBitmap.h"

#include "Bitmap/kyBitmap.h"

CZephBitmap::CZephBitmap(std::string a_Name, kyBitmap* a_Bitmap)
    : m_Name(std::move(a_Name)), m_KyrrexBitmap(a_Bitmap)
{
}

CZephBitmap::~CZephBitmap()
{
    if (m_KyrrexBitmap)
        kyBitmap_Destroy(&m_KyrrexBitmap);
}

kyBitmap* CZephBitmap::GetKyrrexBitmap() const
{
    WEXASSERT(m_KyrrexBitmap);
    return m_KyrrexBitmap;
}

int CZephBitmap::GetWidth() const
{
    return kyBitmap_Width(GetKyrrexBitmap());
}

int CZephBitmap::GetHeight() const
{
    return kyBitmap_Height(GetKyrrexBitmap());
}

void CZephBitmap::RemoveFromWorld()
{
    WEXASSERT(m_WorldCount > 0);
    --m_WorldCount;
}
