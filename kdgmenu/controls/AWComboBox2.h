#pragma once
// TAWComboBox2: the list combo bound to a property. Bound to a lookup or an indexed
// lookup property it lists the description's texts (OnAddItem may leave entries out),
// each row holding its entry's index; an indexed lookup stores the chosen index and
// refuses a text that is no row (ENewAppObj). Other properties keep the rows the form
// gave and store the text.

#include "AWControl.h"
#include "WexComboBox2.h"

// The index of a row's entry in the property description's list; owned by the combo.
class TAWComboBox2Index : public vcl::TObject
{
public:
    explicit TAWComboBox2Index(int a_Index) : m_Index(a_Index) {}
    int Index() const { return m_Index; }

private:
    int m_Index;
};

// A text of an indexed lookup combo that is no row.
class ENewAppObj : public EWexValidate
{
public:
    using EWexValidate::EWexValidate;
};

class TAWComboBox2 : public TAWControl<TWexCustomComboBox2>
{
public:
    explicit TAWComboBox2(vcl::TComponent* a_Owner);
    ~TAWComboBox2() noexcept(false) override;

    // Fills the rows for a lookup property, then binds.
    void SetAppProp(TAppProp* a_Prop) override;
    const TAWCAddItemEvent& OnAddItem() const { return Link().OnAddItem(); }
    void SetOnAddItem(TAWCAddItemEvent a_Event) { Link().SetOnAddItem(std::move(a_Event)); }
    // Frees the rows' index objects and the rows.
    void ClearItems();

private:
    // Each entry of a_Texts that OnAddItem keeps, without its accelerator marks.
    void FillItems(TAppProp* a_Prop, const std::vector<std::string>& a_Texts);
};

class TAWComboBox2Interface : public TAWCInterface
{
public:
    using TAWCInterface::TAWCInterface;

    void DoCopyDataToControl() override;
    void DoCopyDataToAppProp() override;

private:
    TAWComboBox2& Combo() const { return static_cast<TAWComboBox2&>(*Control()); }
    // The chosen row's index into the indexed lookup; ENewAppObj for a text that is no row.
    void StoreIndex(TAppProp& a_Prop);
};
