#pragma once
// CZephTextureTextScrollAnimationCell: the cell of a text scroller. Each firing prints the
// text into the animator's texture at its current offset and moves the offset on by the
// steps, so that the text runs across the texture like a ticker: with a positive step it
// enters at the right edge, leaves completely at the left and enters again. It never
// finishes.

#include "ZephAnimationCell.h"

#include <string>

class CZephTextureTextScrollAnimationCell : public CZephAnimationCell
{
public:
    // Sizes in pixels; steps are pixels per firing. The text's place in the texture is
    // the offset alone.
    CZephTextureTextScrollAnimationCell(int a_StartTime, const std::string& a_TextureAnimatorName,
                                        const std::string& a_Text, int a_TextHeight, int a_TextWidth,
                                        int a_TextureHeight, int a_TextureWidth, int a_ScrollStepX,
                                        int a_ScrollStepY, int a_OffsetX, int a_OffsetY);

    const char* GetClassName() const override { return "CZephTextureTextScrollAnimationCell"; }

    int GetOffsetX() const { return m_OffsetX; }
    int GetOffsetY() const { return m_OffsetY; }

    // The offset along one axis after one step: past the text's end it comes back in at
    // the texture's far edge, and the other way round.
    static int ScrollOffset(int a_Offset, int a_Step, int a_TextSize, int a_TextureSize);

protected:
    // The game object must be the animator named, a CZephTextureTextScrollAnimator.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;
    bool DoIsFinished(int /*a_Time*/) override { return false; }

private:
    int m_TextureHeight;
    int m_TextureWidth;
    int m_TextHeight;
    int m_TextWidth;
    int m_OffsetX;
    int m_OffsetY;
    std::string m_Text;
    std::string m_TextureAnimatorName;
    int m_ScrollStepX;
    int m_ScrollStepY;
};
