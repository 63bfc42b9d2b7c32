#pragma once
// The application-object list controls' fixture: the address model of the data-aware
// harness with a few countries stored, listed by name.

#include "AWModel.h"

#include <initializer_list>
#include <string>

class LandHarnessTest : public AWHarnessTest
{
protected:
    void SetUp() override
    {
        AWHarnessTest::SetUp();
        for (const char* naam : {"Abacus", "Abbey", "Breda", "O'Brien", "Zwolle"})
        {
            InsertLand(naam);
        }
    }

    // The form's controls go before the connection closes.
    void TearDown() override
    {
        while (m_Form->ControlCount() > 0)
        {
            delete m_Form->Controls(m_Form->ControlCount() - 1);
        }
        AWHarnessTest::TearDown();
    }

    static const TAppObjDesc* LandDesc() { return GetAppObjDescByClass(&awmodel::TLand::StaticClass); }
    static const TAppObjDesc* AdresDesc() { return GetAppObjDescByClass(&awmodel::TAdres::StaticClass); }
    // The new country's key.
    int32_t InsertLand(const std::string& a_Naam)
    {
        auto land = awmodel::Create<awmodel::TLand>();
        land->Naam->SetValue(a_Naam);
        EXPECT_TRUE(m_Connection->InsertAppObj(land.get()));
        return land->ID->GetValue();
    }
    static TPropRef RefOf(const TAppProp* a_Prop)
    {
        TPropRef propRef;
        a_Prop->GetPropRef(propRef);
        return propRef;
    }
};
