/*
 * Gives a sprite a new look when its cell first fires: the base class decides from the animation
 * time when that is, and DoExecute then sets bitmap, alpha channel and size.
 */
#include "Zeph3DSpriteCell.h"

#include "WexAssert.h"
#include "Zeph3DSprite.h"
#include "ZephBitmap.h"
#include "ZephFileSystem.h"

CZeph3DSpriteCell::CZeph3DSpriteCell(int a_StartTime, const std::string& a_SpriteName,
                                     const CZeph3DBitmapFileName& a_FileName,
                                     const CZephAlphaBitmapFileName* a_AlphaFileName)
    : CZephAnimationCell(a_StartTime), m_SpriteName(a_SpriteName), m_FileName(&a_FileName),
      m_AlphaFileName(a_AlphaFileName)
{
}

void CZeph3DSpriteCell::SetSize(float a_Size)
{
    WEXASSERT(a_Size >= 0);
    m_Size = a_Size;
}

void CZeph3DSpriteCell::DoExecute(int /*a_Time*/, int /*a_Step*/, bool a_First, CZephGO* a_GameObject)
{
    if (!a_First)
        return;
    CZephGO* go = a_GameObject;
    WEXASSERT(go != 0 && go->GetName()==m_SpriteName);
    auto* sprite = dynamic_cast<CZeph3DSprite*>(go);
    WEXASSERT(sprite != 0);
    // This has to come before the alpha step, which goes through GetBitmap(): in the other order
    // the alpha would land on the bitmap being replaced.
    sprite->SetBitmapFileName(m_FileName);
    if (m_AlphaFileName != nullptr)
        sprite->GetBitmap()->SetAlphaBitmapByName(*m_AlphaFileName);
    sprite->SetSize(m_Size);
}
