/*
 * Holds a set of colours for one control and turns every store into a repaint. The setters go
 * through Set, Assign copies a whole set, and both end in Changed.
 */
#include "WexColors.h"

#include "vcl/SysUtils.h"
#include "vcl/WinControl.h"

#include "win32/Message.h"

TWexColors::TWexColors(vcl::TControl* a_Control) : m_Control(a_Control)
{
    VCL_ASSERT(a_Control != nullptr, "TWexColors.Create: aControl must be assigned");
}

void TWexColors::Assign(const vcl::TObject* a_Source)
{
    VCL_ASSERT(a_Source != nullptr, "TWexColors.Assign: aSource not assigned.");
    const auto* source = dynamic_cast<const TWexColors*>(a_Source);
    VCL_ASSERT(source != nullptr, "TWexColors.Assign: aSource not a TWexColors.");
    // m_Control is not copied: each set keeps notifying its own control.
    m_BtnFace = source->m_BtnFace;
    m_BtnShadow = source->m_BtnShadow;
    m_BtnHighlight = source->m_BtnHighlight;
    m_Btn3DLight = source->m_Btn3DLight;
    m_Btn3DDkShadow = source->m_Btn3DDkShadow;
    m_BtnDisabledLight = source->m_BtnDisabledLight;
    m_BtnDisabledShadow = source->m_BtnDisabledShadow;
    Changed();
}

TFacePalette TWexColors::FacePalette() const
{
    return {m_BtnFace, m_BtnHighlight, m_BtnShadow, m_Btn3DLight, m_Btn3DDkShadow};
}

void TWexColors::Set(vcl::TColor& a_Field, vcl::TColor a_Value)
{
    a_Field = a_Value;
    Changed();
}

void TWexColors::Changed()
{
    m_Control->Invalidate();
    auto* windowed = dynamic_cast<vcl::TWinControl*>(m_Control);
    // Invalidate reaches only the client area, so the border gets its own message. HandleAllocated
    // is asked first because Handle() would create a window.
    if (windowed != nullptr && windowed->HandleAllocated())
    {
        PostMessageA(windowed->Handle(), WM_NCPAINT, 0, 0);
    }
}
