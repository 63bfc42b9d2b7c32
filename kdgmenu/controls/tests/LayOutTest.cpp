// Control layouts: the control class per exact property class, and the names and
// texts of the controls they prepare.

#include "AWModel.h"

#include "AWCheckBox2.h"
#include "AWEdit2.h"
#include "ChangeStamp.h"
#include "LayOut.h"

#include <memory>

using controls_test::AssertionText;

// Adds nothing to the address model's fixture and only gives these tests their suite name.
class LayOut : public AWHarnessTest
{
};

TEST_F(LayOut, TheDefaultLayoutMapsExactPropertyClassesToControlClasses)
{
    const auto adres = awmodel::Create<awmodel::TAdres>();
    const TAppAWCLayOut& layOut = GetAppLayOutRegistry().GetLayOut(*adres);
    // Compares addresses: a model class without a layout of its own gets the shared default
    // object, not a copy.
    EXPECT_EQ(&layOut, &GetDefaultAWCLayOut());
    const std::pair<const TAppProp*, const char*> cases[] = {
        {adres->NaamKlant.Get(), "TAWEdit2"},       {adres->Huisnummer.Get(), "TAWNumericCombo2"},
        {adres->Korting.Get(), "TAWNumericCombo2"}, {adres->Saldo.Get(), "TAWCurrencyCombo2"},
        {adres->Actief.Get(), "TAWCheckBox2"},      {adres->Sinds.Get(), "TAWDateCombo2"},
        {adres->Soort.Get(), "TAWComboBox2"},       {adres->Status.Get(), "TAWComboBox2"},
        {adres->Land.Get(), "TAWFKComboBox2"},
    };
    for (const auto& [prop, controlClass] : cases)
    {
        ASSERT_NE(layOut.GetControlClass(prop), nullptr) << prop->GetName();
        EXPECT_EQ(layOut.GetControlClass(prop)->ClassName(), controlClass) << prop->GetName();
        // Looking up by property and by property description must agree, so a control class can be
        // chosen from the description alone.
        EXPECT_EQ(layOut.GetControlClassForDesc(*prop->GetPropDesc()), layOut.GetControlClass(prop));
    }
    EXPECT_EQ(AssertionText([&] { layOut.GetControlClass(nullptr); }), " Parameter cannot be nil");

    TAppAWCLayOut own;
    // Maps only the base class TAppProp. The name property is of a more derived class, so an exact
    // lookup finds nothing and returns null.
    own.AddMapping<TAppProp>(AWControlClassOf<TAWEdit2>());
    EXPECT_EQ(own.GetControlClass(adres->NaamKlant.Get()), nullptr) << "no inheritance";
}

TEST_F(LayOut, APreparedControlIsNamedUniquelyAfterItsPropertyAndEmptied)
{
    const auto adres = awmodel::Create<awmodel::TAdres>();
    TAppAWCLayOut& layOut = GetDefaultAWCLayOut();
    const TAWControlClass& editClass = *layOut.GetControlClass(adres->NaamKlant.Get());
    // The form is the owner, but the unique_ptrs delete the controls at the end of the test body,
    // before TearDown deletes the form.
    std::unique_ptr<vcl::TWinControl> first(editClass.Create(m_Form));
    std::unique_ptr<vcl::TWinControl> second(editClass.Create(m_Form));
    // Only the first control gets a parent. The second shows that InitControl can name a control
    // that has none.
    first->SetParent(m_Form);
    // Leaves an old text behind, so that the empty text checked below proves that InitControl
    // cleared it.
    static_cast<TAWEdit2&>(*first).SetText("oud");
    // Fixes the counter behind the name suffix. Each InitControl takes the next value, so the two
    // controls for one property end in 17 and 18 and their names do not clash within the form.
    ResetChangeStamp(16);
    layOut.InitControl(*adres->NaamKlant.Get(), *first);
    layOut.InitControl(*adres->NaamKlant.Get(), *second);
    EXPECT_EQ(first->Name(), "TAWEdit2__2e_adres_Naam_klant_17");
    EXPECT_EQ(second->Name(), "TAWEdit2__2e_adres_Naam_klant_18");
    EXPECT_EQ(static_cast<TAWEdit2&>(*first).Text(), "");

    // The control is made through its class reference and returned as a TWinControl. The cast
    // checks which type was really constructed.
    std::unique_ptr<vcl::TWinControl> box(layOut.GetControlClass(adres->Actief.Get())->Create(m_Form));
    EXPECT_NE(dynamic_cast<TAWCheckBox2*>(box.get()), nullptr);
}
