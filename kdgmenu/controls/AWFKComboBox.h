#pragma once
// TAWFKComboBox: the lookup combo for a foreign-key property. It lists the objects of
// the class the key refers to; choosing one stores that object's primary key in the
// property and, with AssignForeignProps, copies the object into the one the property
// contains. New objects are not allowed unless the form turns AllowNew on.

#include "AWLookupComboBox.h"

class TCustomAWFKComboBox : public TCustomAWLookupComboBox
{
public:
    // AssignForeignProps, without AllowNew, with a TAWFKComboBoxInterface.
    explicit TCustomAWFKComboBox(vcl::TComponent* a_Owner);

    bool AssignForeignProps = true;
    // The key of a_AppObj into the bound foreign key, and the object into its contained
    // object with AssignForeignProps.
    void AssignAppProp(const TAppObj* a_AppObj);

protected:
    // The combo lists the referred class; a property that is no foreign key fails.
    void AppPropChanged() override;
};

class TAWFKComboBox : public TCustomAWFKComboBox
{
public:
    using TCustomAWFKComboBox::TCustomAWFKComboBox;
};

class TAWFKComboBoxInterface : public TAWLookupComboBoxInterface
{
public:
    using TAWLookupComboBoxInterface::TAWLookupComboBoxInterface;

    // Positions on the key's object; an accepted new text stays.
    void DoCopyDataToControl() override;
    // The chosen object's key; a new text only with AllowNew, as an unassigned property.
    void DoCopyDataToAppProp() override;

private:
    TCustomAWFKComboBox& FKCombo() const { return static_cast<TCustomAWFKComboBox&>(*Control()); }
};
