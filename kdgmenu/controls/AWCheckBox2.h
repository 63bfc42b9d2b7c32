#pragma once
// TAWCheckBox2: the check box bound to a Boolean property; a click stores the state.
// Its caption can follow one of the property's descriptions; an empty value leaves
// the box as it was.

#include "AWControl.h"
#include "WexCheckBox.h"

// Which description of the bound property becomes the caption.
enum TCheckBoxDisplayKind : uint8_t
{
    CK_NONE,
    CK_LABELDESCRIPTION,
    CK_SHORTDESCRIPTION,
    CK_LONGDESCRIPTION,
};

// Kept for the forms; the controls do not act on it.
enum TGrayedBehavior : uint8_t
{
    GB_UNINITIALIZE,
    GB_NULL,
};

class TAWCheckBox2 : public TAWControl<TWexCheckBox>
{
public:
    // EB_UNINITIALIZE; the caption is left alone.
    explicit TAWCheckBox2(vcl::TComponent* a_Owner);
    ~TAWCheckBox2() noexcept(false) override;

    // Another class than a Boolean property: "<class>.SetAppProp: AppProp-type not
    // supported by control". Binds, then sets the caption by DisplayKind.
    void SetAppProp(TAppProp* a_Prop) override;
    TCheckBoxDisplayKind DisplayKind() const { return m_DisplayKind; }
    // Takes effect at the next SetAppProp.
    void SetDisplayKind(TCheckBoxDisplayKind a_Value) { m_DisplayKind = a_Value; }
    TGrayedBehavior GrayedBehavior() const { return m_GrayedBehavior; }
    void SetGrayedBehavior(TGrayedBehavior a_Value) { m_GrayedBehavior = a_Value; }

private:
    void UpdateCaption(const TAppProp* a_Prop);

    TCheckBoxDisplayKind m_DisplayKind = CK_NONE;
    TGrayedBehavior m_GrayedBehavior = GB_NULL;
};

class TAWCheckBox2Interface : public TAWCInterface
{
public:
    using TAWCInterface::TAWCInterface;

    void DoCopyDataToControl() override;
    void DoCopyDataToAppProp() override;

private:
    TAWCheckBox2& CheckBox() const { return static_cast<TAWCheckBox2&>(*Control()); }
};
