#pragma once
// CKdHudIconInstance: one placed icon of "HudIcon.INI": a name, the definition it draws
// from (owned by the icon list) and its top-left on the 640 x 480 virtual screen. The
// HUD hands it values; the kinds (KdHudIconKinds.h) turn them into the cells to draw.
// This plain kind ignores values and draws cell 0.

#include "KdHudIconDef.h"

#include <string>
#include <vector>

// One cell to draw: the definition's cell number and where it goes, in virtual pixels.
struct SKdHudCell
{
    int Cell;
    kyRect Destination;
};

class CKdHudIconInstance
{
public:
    CKdHudIconInstance(std::string a_Name, const CKdHudIconDef* a_Def, int a_X, int a_Y);
    virtual ~CKdHudIconInstance() = default;
    CKdHudIconInstance(const CKdHudIconInstance&) = delete;
    CKdHudIconInstance& operator=(const CKdHudIconInstance&) = delete;

    const std::string& GetName() const { return m_Name; }
    const CKdHudIconDef& GetDefinition() const { return *m_Def; }
    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }

    // Floats are cut toward zero by the kinds that keep them.
    virtual void SetValueF(float /*a_Value*/) {}
    virtual void SetValue(int /*a_Value*/) {}
    virtual void SetMaximumF(float /*a_Maximum*/) {}
    virtual void SetMaximum(int /*a_Maximum*/) {}
    // The cells the icon shows now, left to right.
    virtual std::vector<SKdHudCell> GetCells() const;

    // Inside the frame's HUD drawing: every cell of GetCells.
    void Draw() const;
    // The definition's bitmap, source in bitmap pixels, destination in virtual pixels, at
    // full alpha; a definition without a bitmap fails the engine's check.
    void DrawCell(const kyRect& a_Source, const kyRect& a_Destination) const;

protected:
    // The destination of the a_Place-th cell from the left.
    kyRect GetPlace(int a_Place) const;

private:
    std::string m_Name;
    const CKdHudIconDef* m_Def;
    int m_X;
    int m_Y;
};

// The icon of the definition's kind, owned by the caller; null for a kind outside 0..5.
CKdHudIconInstance* KdCreateHudIcon(const std::string& a_Name, const CKdHudIconDef* a_Def, int a_X, int a_Y);
