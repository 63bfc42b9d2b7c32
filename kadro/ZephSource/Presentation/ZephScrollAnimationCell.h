#pragma once
// CZephTextureBitmapScrollAnimationCell: the cell of a bitmap scroller. Each firing copies
// the picture from its current offset into the animator's texture and moves the offset
// on, so that the texture shows a window sliding over the picture and starting again
// at its end. It never finishes. The picture comes from the bitmap manager.

#include "ZephAnimationCell.h"

#include <string>

class CZephTextureBitmapScrollAnimationCell : public CZephAnimationCell
{
public:
    // Periods are seconds for one full scroll along the axis; 0 keeps the axis still.
    CZephTextureBitmapScrollAnimationCell(int a_StartTime, const std::string& a_TextureAnimatorName,
                                          const std::string& a_BitmapFileName, int a_TextureHeight,
                                          int a_TextureWidth, float a_ScrollPeriodX, float a_ScrollPeriodY,
                                          int a_DestinationX, int a_DestinationY, int a_OffsetX,
                                          int a_OffsetY);

    const char* GetClassName() const override { return "CZephTextureBitmapScrollAnimationCell"; }

    int GetOffsetX() const { return m_OffsetX; }
    int GetOffsetY() const { return m_OffsetY; }
    // 0 before the first firing.
    int GetBitmapWidth() const { return m_BitmapWidth; }
    int GetBitmapHeight() const { return m_BitmapHeight; }

    // The offset along one axis after a_Seconds: a picture larger than the texture runs
    // from its one edge to the other, any other wraps at its own size. Whole pixels:
    // a smaller move is dropped.
    static int ScrollOffset(int a_Offset, int a_TextureSize, int a_PictureSize, float a_Period,
                            float a_Seconds);

protected:
    // The game object must be the animator named, a CZephTextureAnimator.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;
    bool DoIsFinished(int /*a_Time*/) override { return false; }

private:
    std::string m_BitmapFileName;
    int m_TextureHeight;
    int m_TextureWidth;
    int m_DestinationX;
    int m_DestinationY;
    int m_BitmapHeight = 0;
    int m_BitmapWidth = 0;
    int m_OffsetX;
    int m_OffsetY;
    std::string m_TextureAnimatorName;
    float m_ScrollPeriodX;
    float m_ScrollPeriodY;
};
