#pragma once
// TCustomAWLookupComboBox: the application-object combo bound to a property of an
// edited object through the data link: the property takes the value of the chosen
// object's shown property. The combo owns its link; SetAppProp deactivates the combo,
// and the form activates it again once the list is set up.

#include "AppObjCombo.h"
#include "AWControl.h"

#include <memory>

class TCustomAWLookupComboBox : public TAWControl<TCustomAppObjCombo>
{
public:
    // AllowNew, with a TAWLookupComboBoxInterface.
    explicit TCustomAWLookupComboBox(vcl::TComponent* a_Owner);
    // The change hook comes off before the link goes.
    ~TCustomAWLookupComboBox() noexcept(false) override;

    void SetAppProp(TAppProp* a_Prop) override;
    // The property of CurrentAppObj at SearchPropRef, made when needed.
    TAppProp* GetSearchProp() const;
    void SetSearchPropRef(const TAppProp* a_Prop);

    void FilterEditDlgCode(vcl::TMessage& a_Message, bool& a_Handled) override;
    void FilterEditMessage(vcl::TMessage& a_Message, bool& a_Handled) override;

protected:
    struct TOwnLink
    {
    };
    // For descendants with their own link: they call BindLink in their constructor.
    TCustomAWLookupComboBox(vcl::TComponent* a_Owner, TOwnLink);
    // Takes the link and points the combo's change, enter and exit at it.
    void BindLink(std::unique_ptr<TAWCInterface> a_Link);
    // Shows the property again once the list is open.
    void ActiveChanged() override;
    // Called after binding; here nothing.
    virtual void AppPropChanged() {}
};

class TAWLookupComboBoxInterface : public TAWCInterface
{
public:
    using TAWCInterface::TAWCInterface;

    // The property's text, looked up in the list.
    void DoCopyDataToControl() override;
    // The value of the chosen object's shown property; an empty text as EmptyBehavior says.
    void DoCopyDataToAppProp() override;

protected:
    TCustomAWLookupComboBox& Combo() const { return static_cast<TCustomAWLookupComboBox&>(*Control()); }
};
