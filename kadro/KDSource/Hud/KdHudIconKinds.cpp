/*
 * Turns the values held by the number, animation and container icons into cells to draw. Setters
 * apply the limits where a kind has them, and GetCells works the cells out anew on each call.
 */
#include "KdHudIconKinds.h"

#include "WexFormat.h"

#include <algorithm>

std::vector<SKdHudCell> CKdHudIconNumber::GetCells() const
{
    std::vector<SKdHudCell> cells;
    const std::string digits = WexFormat("%d", m_Value);
    // The place counts characters, not digits, so a minus sign leaves a gap: -12 draws 1 at place
    // 1 and 2 at place 2.
    for (size_t place = 0; place < digits.size(); ++place)
        if (digits[place] >= '0' && digits[place] <= '9')
            cells.push_back({digits[place] - '0', GetPlace(static_cast<int>(place))});
    return cells;
}

CKdHudIconAnimation::CKdHudIconAnimation(std::string a_Name, const CKdHudIconDef* a_Def, int a_X, int a_Y)
    : CKdHudIconInstance(std::move(a_Name), a_Def, a_X, a_Y), m_FrameCount(a_Def->m_Total)
{
}

void CKdHudIconAnimation::SetValue(int a_Value)
{
    // The count in force now sets the limit, so a new count must be handed over first. With 5
    // frames, 7 gives frame 4; with 0 frames, the result is frame 0.
    m_Frame = a_Value < m_FrameCount ? std::max(a_Value, 0) : std::max(m_FrameCount - 1, 0);
}

std::vector<SKdHudCell> CKdHudIconAnimation::GetCells() const
{
    return {{m_Frame, GetPlace(0)}};
}

void CKdHudIconContainer::SetValue(int a_Value)
{
    // Limited by the maximum in force now, so hand over the maximum before the value.
    m_Value = std::clamp(a_Value, 0, m_Maximum);
}

void CKdHudIconContainer::SetMaximum(int a_Maximum)
{
    m_Maximum = std::clamp(a_Maximum, 0, MAX_MAXIMUM);
}

std::vector<SKdHudCell> CKdHudIconContainer::GetCells() const
{
    // An odd maximum gets a place for its last unit. Maximum 7 and value 3 give 4 places, full 1
    // and rounded 2, hence cells 0, 1, 2, 2.
    const int places = m_Maximum / 2 + m_Maximum % 2;
    const int full = WexToInt(static_cast<float>(m_Value) * 0.5f);
    const int rounded = WexToInt(static_cast<float>(m_Value) * 0.5f + 0.5f);
    std::vector<SKdHudCell> cells;
    for (int place = 1; place <= places; ++place)
    {
        const int cell = full >= place ? 0 : (rounded >= place ? 1 : 2);
        cells.push_back({cell, GetPlace(place - 1)});
    }
    return cells;
}
