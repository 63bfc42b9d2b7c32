#pragma once
// The data-aware controls' test model: countries, and second addresses of a customer
// with one property of every kind the controls edit, stored in an SQLite file
// "adressen.mdb" of a fresh game folder. The harness form hosts the controls bound
// to an address.

#include "ControlHarness.h"

#include "AppModel.h"
#include "AppObj.h"
#include "DbDAOClasses.h"
#include "PropBoolean.h"
#include "PropCurrency.h"
#include "PropDate.h"
#include "PropFKInteger.h"
#include "PropFloat.h"
#include "PropIndexedLookup.h"
#include "PropInteger.h"
#include "PropLookupList.h"
#include "PropString.h"
#include "TempGameFolder.h"

#include <memory>

namespace awmodel
{
class TLand : public TAppObj
{
    APP_OBJ_CLASS(TLand)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Naam{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

// Captioned "2e adres"; "Naam klant" is required and at most 30 long, "Actief" is
// required, "Huisnummer" lies in 0 .. 9999, "Postcode" is read-only and "Plaats"
// defaults to "Utrecht".
class TAdres : public TAppObj
{
    APP_OBJ_CLASS(TAdres)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> NaamKlant{this};
    TPropSlot<TStringProp> Plaats{this};
    TPropSlot<TStringProp> Postcode{this};
    TPropSlot<TIntegerProp> Huisnummer{this};
    TPropSlot<TFloatProp> Korting{this};
    TPropSlot<TCurrencyProp> Saldo{this};
    TPropSlot<TBooleanProp> Actief{this};
    TPropSlot<TDateProp> Sinds{this};
    TPropSlot<TLookupProp> Soort{this};
    TPropSlot<TIndexedLookupProp> Status{this};
    TPropSlot<TFKIntegerProp> Land{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

TAppModel* DeclareAdresModel();

template <class T> std::unique_ptr<T> Create()
{
    return std::unique_ptr<T>(static_cast<T*>(T::StaticClass.Create().release()));
}
} // namespace awmodel

class AWHarnessTest : public controls_test::HarnessTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new address with every value set, stored in the database.
    std::unique_ptr<awmodel::TAdres> StoredAdres();
    // The address of a_ID as the database holds it.
    std::unique_ptr<awmodel::TAdres> LoadAdres(int32_t a_ID);

    testing_support::TempGameFolder m_Folder;
    TAppModel* m_Model = nullptr;
    std::unique_ptr<TAppDAODatabase> m_Database;
    std::unique_ptr<TAppDatabaseConnection> m_Connection;
    std::string m_DebugOutput;
};
