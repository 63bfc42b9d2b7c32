#pragma once
// TWexColors: the seven colours of a control's three-dimensional look (face, shadow,
// highlight, 3D light, 3D dark shadow and the two colours of disabled drawing). The
// control that owns the set is told of every change and repaints; the set does not
// own the control.

#include "WexWin32Utils.h"

#include "vcl/Control.h"

class TWexColors : public vcl::TObject
{
public:
    // a_Control is required: "TWexColors.Create: aControl must be assigned".
    explicit TWexColors(vcl::TControl* a_Control);

    vcl::TControl* Control() const { return m_Control; }

    // Each setter stores the colour and notifies the control, also when it is unchanged.
    vcl::TColor BtnFace() const { return m_BtnFace; }
    void SetBtnFace(vcl::TColor a_Value) { Set(m_BtnFace, a_Value); }
    vcl::TColor BtnShadow() const { return m_BtnShadow; }
    void SetBtnShadow(vcl::TColor a_Value) { Set(m_BtnShadow, a_Value); }
    vcl::TColor BtnHighlight() const { return m_BtnHighlight; }
    void SetBtnHighlight(vcl::TColor a_Value) { Set(m_BtnHighlight, a_Value); }
    vcl::TColor Btn3DLight() const { return m_Btn3DLight; }
    void SetBtn3DLight(vcl::TColor a_Value) { Set(m_Btn3DLight, a_Value); }
    vcl::TColor Btn3DDkShadow() const { return m_Btn3DDkShadow; }
    void SetBtn3DDkShadow(vcl::TColor a_Value) { Set(m_Btn3DDkShadow, a_Value); }
    vcl::TColor BtnDisabledLight() const { return m_BtnDisabledLight; }
    void SetBtnDisabledLight(vcl::TColor a_Value) { Set(m_BtnDisabledLight, a_Value); }
    vcl::TColor BtnDisabledShadow() const { return m_BtnDisabledShadow; }
    void SetBtnDisabledShadow(vcl::TColor a_Value) { Set(m_BtnDisabledShadow, a_Value); }

    // Copies the seven colours and notifies the control once. a_Source must be set
    // (".Assign: aSource not assigned.") and be a TWexColors (".Assign: aSource not a
    // TWexColors.").
    void Assign(const vcl::TObject* a_Source);

    // Face, highlight, shadow, 3D light, 3D dark shadow, for DrawButtonFace.
    TFacePalette FacePalette() const;

private:
    void Set(vcl::TColor& a_Field, vcl::TColor a_Value);
    // Repaints the control, its window's border too when it has a window.
    void Changed();

    vcl::TControl* m_Control;
    vcl::TColor m_BtnFace = vcl::clBtnFace;
    vcl::TColor m_BtnShadow = vcl::clBtnShadow;
    vcl::TColor m_BtnHighlight = vcl::clBtnHighlight;
    vcl::TColor m_Btn3DLight = vcl::cl3DLight;
    vcl::TColor m_Btn3DDkShadow = vcl::cl3DDkShadow;
    vcl::TColor m_BtnDisabledLight = vcl::cl3DLight;
    vcl::TColor m_BtnDisabledShadow = vcl::clBtnShadow;
};
