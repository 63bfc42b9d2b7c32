// The application-object edit: the text and length of the property a PropRef names.

#include "AWModel.h"

#include "AppObjEdit.h"

class AppObjEdit : public AWHarnessTest
{
protected:
    // Turns a property into the reference that the edit takes. The edit gets the object
    // separately, so one reference can serve different objects.
    static TPropRef RefOf(const TAppProp& a_Prop)
    {
        TPropRef propRef;
        a_Prop.GetPropRef(propRef);
        return propRef;
    }
};

TEST_F(AppObjEdit, ShowsThePropertysTextWithItsLengthAndNothingForAnEmptyValue)
{
    auto adres = StoredAdres();
    auto* edit = Place<TAppObjEdit>(10, 10);
    edit->SetPropRef(RefOf(*adres->NaamKlant.Get()));
    EXPECT_EQ(edit->Text(), "");
    edit->SetAppObj(adres.get());
    EXPECT_EQ(edit->Text(), "Jansen");
    EXPECT_EQ(edit->MaxLength(), 30);
    // All six letters of "Jansen" are selected after the object is set.
    EXPECT_EQ(edit->SelLength(), 6);

    edit->SetPropRef(RefOf(*adres->Huisnummer.Get()));
    EXPECT_EQ(edit->Text(), "12");
    EXPECT_EQ(edit->MaxLength(), 10);
    edit->SetPropRef(RefOf(*adres->Soort.Get()));
    EXPECT_EQ(edit->MaxLength(), 20);

    adres->Soort->SetNull();
    // UpdateText reads the property again after a change made outside the edit. A null and a
    // cleared value both show as empty text.
    edit->UpdateText();
    EXPECT_EQ(edit->Text(), "");
    adres->Soort->Clear();
    edit->UpdateText();
    EXPECT_EQ(edit->Text(), "");
    // Without an object the text goes, but the length stays at the 20 of the last reference.
    edit->SetAppObj(nullptr);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(edit->MaxLength(), 20);
}
