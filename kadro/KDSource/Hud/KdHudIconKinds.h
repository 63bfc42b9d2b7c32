#pragma once
// The icon kinds that show values: a number drawn digit by digit, one frame of an
// animation strip, and a container of places that each stand for two units (full, half
// or empty). Each keeps only what the HUD last handed it.

#include "KdHudIcon.h"

// Cells 0 to 9 of the definition are the digits. Starts at 0; a minus sign draws no cell.
class CKdHudIconNumber : public CKdHudIconInstance
{
public:
    using CKdHudIconInstance::CKdHudIconInstance;

    void SetValueF(float a_Value) override { SetValue(WexToInt(a_Value)); }
    void SetValue(int a_Value) override { m_Value = a_Value; }
    std::vector<SKdHudCell> GetCells() const override;

private:
    int m_Value = 0;
};

// Shows frame 0 of as many frames as the definition has cells until told otherwise.
class CKdHudIconAnimation : public CKdHudIconInstance
{
public:
    CKdHudIconAnimation(std::string a_Name, const CKdHudIconDef* a_Def, int a_X, int a_Y);

    // A frame at or past the frame count shows the last frame; a negative one the first.
    void SetValueF(float a_Value) override { SetValue(WexToInt(a_Value)); }
    void SetValue(int a_Value) override;
    void SetMaximumF(float a_Maximum) override { SetMaximum(WexToInt(a_Maximum)); }
    void SetMaximum(int a_Maximum) override { m_FrameCount = a_Maximum; }
    std::vector<SKdHudCell> GetCells() const override;

private:
    int m_Frame = 0;
    int m_FrameCount;
};

// Cell 0 full, cell 1 half, cell 2 empty; ceil(maximum / 2) places.
class CKdHudIconContainer : public CKdHudIconInstance
{
public:
    static constexpr int MAX_MAXIMUM = 20;

    using CKdHudIconInstance::CKdHudIconInstance;

    // Kept within 0 .. the maximum.
    void SetValueF(float a_Value) override { SetValue(WexToInt(a_Value)); }
    void SetValue(int a_Value) override;
    // Kept within 0 .. MAX_MAXIMUM.
    void SetMaximumF(float a_Maximum) override { SetMaximum(WexToInt(a_Maximum)); }
    void SetMaximum(int a_Maximum) override;
    int GetValue() const { return m_Value; }
    int GetMaximum() const { return m_Maximum; }
    std::vector<SKdHudCell> GetCells() const override;

private:
    int m_Value = 0;
    int m_Maximum = 100;
};
