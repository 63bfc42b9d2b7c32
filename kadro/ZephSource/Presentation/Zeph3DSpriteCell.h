#pragma once
// CZeph3DSpriteCell: a cell that, at its first firing, gives the 3D sprite it belongs to
// a new bitmap, optionally a new alpha channel for it, and a new size. A series of them
// 100 ms apart makes a flip book of the sprite. The file names are not owned.

#include "ZephAnimationCell.h"

#include <string>

class CZeph3DBitmapFileName;
class CZephAlphaBitmapFileName;

class CZeph3DSpriteCell : public CZephAnimationCell
{
public:
    // A null alpha file name leaves the bitmap's alpha channel as it is. Size 1.
    CZeph3DSpriteCell(int a_StartTime, const std::string& a_SpriteName,
                      const CZeph3DBitmapFileName& a_FileName,
                      const CZephAlphaBitmapFileName* a_AlphaFileName);

    // Asserts "a_Size >= 0".
    void SetSize(float a_Size);
    float GetSize() const { return m_Size; }
    const CZeph3DBitmapFileName& GetFileName() const { return *m_FileName; }
    const CZephAlphaBitmapFileName* GetAlphaFileName() const { return m_AlphaFileName; }
    const char* GetClassName() const override { return "CZeph3DSpriteCell"; }

protected:
    // The first firing changes the sprite, which must be the one named.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;

private:
    std::string m_SpriteName;
    float m_Size = 1.0f;
    const CZeph3DBitmapFileName* m_FileName;
    const CZephAlphaBitmapFileName* m_AlphaFileName;
};
