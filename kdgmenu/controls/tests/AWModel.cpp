/*
 * Describes countries and addresses to the application model and wraps each test in a new database
 * that holds a table for both. SetUp declares the model, creates the tables and opens the
 * connection; StoredAdres and LoadAdres work through that connection and so need SetUp first.
 * TearDown goes the other way: controls let go of their objects before the connection closes, and
 * the database goes after the connection. Debug output is collected in the fixture from the start
 * of SetUp to the end of TearDown.
 */
#include "AWModel.h"

#include "AWCControls.h"
#include "ChangeStamp.h"
#include "ExceptionTranslators.h"
#include "Finalize.h"

#include "vcl/FormatSettings.h"
#include "win32/DebugOutput.h"

#include <limits>

namespace awmodel
{
namespace
{
constexpr uint16_t KEY_FLAGS = PF_PRIMARYKEY | PF_AUTOINC | PF_REQUIRED | PF_UNIQUE;
constexpr int32_t MAX_INT = std::numeric_limits<int32_t>::max();

class TAdresDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override
    {
        const auto prototype = CreateAppObj();
        const auto* adres = static_cast<TAdres*>(prototype.get());
        // Sorts, shows and reads little: of all the address properties only the number and the
        // customer's name are in this order. The other values come from loading the whole object,
        // as LoadAdres does.
        DefineSortOrder("Naam", {adres->NaamKlant.Get(), adres->ID.Get()}, {adres->NaamKlant.Get()},
                        {adres->ID.Get(), adres->NaamKlant.Get()}, 0);
    }
};

class TLandDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override
    {
        const auto prototype = CreateAppObj();
        const auto* land = static_cast<TLand*>(prototype.get());
        DefineSortOrder("Naam", {land->Naam.Get(), land->ID.Get()}, {land->Naam.Get()},
                        {land->ID.Get(), land->Naam.Get()}, 0);
    }
};
} // namespace

const TAppObjClass TLand::StaticClass("TLand", &TAppObj::StaticClass, &TLand::CreateInstance);
const TAppObjClass TAdres::StaticClass("TAdres", &TAppObj::StaticClass, &TAdres::CreateInstance);

TAppObjDesc* TLand::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TLandDesc(&StaticClass, "land", "landen", a_Model, "Land", gNeuter, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TLand*>(prototype.get());
    // The number is left to the database; objects are inserted without one.
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), 0, MAX_INT);
    TStringProp::Describe(object, object->Naam, "Naam", "&Naam", "", PF_REQUIRED, vcl::Variant(), 40);
    return description;
}

TAppObjDesc* TAdres::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TAdresDesc(&StaticClass, "2e adres", "2e adressen", a_Model, "Adres", gNeuter, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TAdres*>(prototype.get());
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), 0, MAX_INT);
    TStringProp::Describe(object, object->NaamKlant, "Naam klant", "&Naam klant", "De naam van de klant",
                          PF_REQUIRED, vcl::Variant(), 30);
    // The ampersand in a caption marks the letter that the keyboard reaches it by, the usual VCL
    // notation.
    TStringProp::Describe(object, object->Plaats, "Plaats", "&Plaats", "", 0, vcl::Variant("Utrecht"), 40);
    TStringProp::Describe(object, object->Postcode, "Postcode", "P&ostcode", "", PF_READONLY,
                          vcl::Variant(""), 7);
    TIntegerProp::Describe(object, object->Huisnummer, "Huisnummer", "&Huisnummer", "", 0, vcl::Variant(1), 0,
                           9999);
    TFloatProp::Describe(object, object->Korting, "Korting", "&Korting", "", 0, vcl::Variant(0.0), 0.0, 100.0,
                         2);
    TCurrencyProp::Describe(object, object->Saldo, "Saldo", "&Saldo", "", 0, vcl::Variant(), -1000000.0,
                            1000000.0, TCurrencyNotation{2, 0, 2, "EUR"}, false);
    TBooleanProp::Describe(object, object->Actief, "Actief", "&Actief", "Klant is actief", PF_REQUIRED,
                           vcl::Variant(true), "Ja", "Nee");
    // Null unless set, so an address need not have a date. Dates run from 1 January 1900 to 1
    // January 2100.
    TDateProp::Describe(object, object->Sinds, "Sinds", "&Sinds", "", 0, vcl::Variant::Null(), "d-m-yyyy",
                        vcl::EncodeDate(1900, 1, 1), vcl::EncodeDate(2100, 1, 1));
    // The captions have an ampersand before a letter, doubled, and at the end. The value itself
    // goes without the mark: StoredAdres sets "Particulier" for the first one.
    TLookupProp::Describe(object, object->Soort, "Soort", "S&oort", "", 0, vcl::Variant(), 20,
                          std::vector<std::string>{"&Particulier", "&&Zakelijk", "Overheid&"});
    // Stores the position in the list, 0 to 2, not the text; 1 stands for "Actief".
    TIndexedLookupProp::Describe(object, object->Status, "Status", "S&tatus", "", 0, vcl::Variant(0), 0, 2,
                                 std::vector<std::string>{"Nieuw", "Actief", "Gestopt"});
    // Refers to a country by its number under the name "LandID". Null is the default, so an
    // address can do without a country.
    TFKIntegerProp::Describe(object, object->Land, "LandID", "&Land", "", 0, vcl::Variant::Null(), "",
                             &TLand::StaticClass, 0);
    return description;
}

TAppModel* DeclareAdresModel()
{
    auto* model = new TAppModel("Adressen");
    model->AddObjDescTypes({&TLand::DefineProps, &TAdres::DefineProps});
    return model;
}
} // namespace awmodel

void AWHarnessTest::SetUp()
{
    HarnessTest::SetUp();
    // The sink points at this fixture, so it has to be removed before the fixture is destroyed.
    win32::SetDebugOutputSink([this](std::string_view a_Text) { m_DebugOutput += a_Text; });
    ResetExceptionTranslators();
    ResetChangeStamp();
    m_Model = awmodel::DeclareAdresModel();
    m_Database = std::make_unique<TAppDAODatabase>(m_Model);
    m_Database->FileName = "adressen.mdb";
    auto context = m_Database->StartCreate();
    for (const TAppObjClass* table : {&awmodel::TLand::StaticClass, &awmodel::TAdres::StaticClass})
    {
        m_Database->CreateTableFor(context.get(), GetAppObjDescByClass(table));
    }
    m_Database->EndCreate(std::move(context));
    m_Connection = m_Database->CreateConnection();
    m_Connection->Open();
}

void AWHarnessTest::TearDown()
{
    // Has to happen while the form with its controls still exists, thus before the base class's
    // TearDown.
    AWC_DisconnectControls(m_Form);
    m_Connection->Close();
    m_Connection.reset();
    m_Database.reset();
    HarnessTest::TearDown();
    ResetExceptionTranslators();
    ResetChangeStamp();
    // Removed last, so that output during the teardown is still collected.
    win32::SetDebugOutputSink(nullptr);
}

std::unique_ptr<awmodel::TAdres> AWHarnessTest::StoredAdres()
{
    auto adres = awmodel::Create<awmodel::TAdres>();
    // Defaults first, then the values below replace some of them. Plaats stays "Utrecht", Postcode
    // empty and Actief true.
    InitAppObjDefaults(adres.get());
    adres->NaamKlant->SetValue("Jansen");
    adres->Huisnummer->SetValue(12);
    adres->Korting->SetValue(2.5);
    adres->Saldo->SetValue(vcl::Currency::FromDouble(1234.5));
    adres->Sinds->SetValue(vcl::EncodeDate(2001, 2, 3));
    adres->Soort->SetValue("Particulier");
    adres->Status->SetValue(1);
    // Leaves the country out on purpose, so the insert needs no stored country.
    adres->Land->SetNull();
    EXPECT_TRUE(m_Connection->InsertAppObj(adres.get()));
    return adres;
}

std::unique_ptr<awmodel::TAdres> AWHarnessTest::LoadAdres(int32_t a_ID)
{
    auto adres = awmodel::Create<awmodel::TAdres>();
    // Only the number is set; the rest has to come from the database, so values left in another
    // object cannot hide a failed store.
    adres->ID->SetValue(a_ID);
    EXPECT_TRUE(m_Connection->LoadAppObj(adres.get(), nullptr));
    return adres;
}
