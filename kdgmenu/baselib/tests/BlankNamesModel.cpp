/*
 * Describes three classes, two stored as tables and one as a view, under names that hold blanks.
 * DeclareBlankNamesModel hands the model the three DefineProps functions. Each of these first
 * creates the description of its class and then describes the properties through the slots of a
 * temporary object, which is gone when the function returns. The sort orders are defined in the
 * same way, from a temporary object that only supplies its properties.
 */
#include "BlankNamesModel.h"

#include "PropContainer.h"

#include <limits>

namespace blanknames
{
namespace
{
constexpr uint16_t KEY_FLAGS = PF_PRIMARYKEY | PF_AUTOINC | PF_REQUIRED | PF_UNIQUE;
constexpr int32_t MAX_INT = std::numeric_limits<int32_t>::max();

// Called with the view's object and with the card table's object, so both classes get the same key
// and name property. A change here reaches the view and the table together; Woonplaats is
// described for the table alone.
void DescribeRelatie(TRelatieKaart* a_Object)
{
    TIntegerProp::Describe(a_Object, a_Object->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), 0, MAX_INT);
    TStringProp::Describe(a_Object, a_Object->NaamKlant, "Naam klant", "&Naam klant", "De naam van de klant",
                          PF_REQUIRED | PF_UNIQUE, vcl::Variant(), 30);
}
} // namespace

const TAppObjClass TRelatieKaart::StaticClass("TRelatieKaart", &TAppObj::StaticClass,
                                              &TRelatieKaart::CreateInstance);
const TAppObjClass TKlantKaart::StaticClass("TKlantKaart", &TRelatieKaart::StaticClass,
                                            &TKlantKaart::CreateInstance);
const TAppObjClass TBezoek::StaticClass("TBezoek", &TAppObj::StaticClass, &TBezoek::CreateInstance);

TAppObjDesc* TRelatieKaart::DefineProps(TAppModel* a_Model)
{
    auto* description = new TRelatieKaartDesc(&StaticClass, "relatie", "relaties", a_Model, "Alle relaties",
                                              gFeminine, AF_CREATE_VIEW);
    const auto prototype = StaticClass.Create();
    DescribeRelatie(static_cast<TRelatieKaart*>(prototype.get()));
    return description;
}

TAppObjDesc* TKlantKaart::DefineProps(TAppModel* a_Model)
{
    auto* description = new TNaamKlantDesc(&StaticClass, "klantkaart", "klantkaarten", a_Model, "Klant kaart",
                                           gFeminine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TKlantKaart*>(prototype.get());
    DescribeRelatie(object);
    TStringProp::Describe(object, object->Woonplaats, "Plaats van wonen", "&Plaats", "", 0, vcl::Variant(""),
                          40);
    return description;
}

TAppObjDesc* TBezoek::DefineProps(TAppModel* a_Model)
{
    auto* description = new TBezoekDesc(&StaticClass, "bezoek", "bezoeken", a_Model, "Bezoek verslag",
                                        gNeuter, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TBezoek*>(prototype.get());
    // In the SQL that the builder test expects, ID is P0 and Verslag is P2, in line with the order
    // described here.
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), 0, MAX_INT);
    // The key starts as Null, not as 0, so a new visit refers to no card. The cascading flag is
    // what makes two visits become none when their card is deleted.
    TFKIntegerProp::Describe(object, object->Klant, "Klant nummer", "&Klant", "", 0, vcl::Variant::Null(), "",
                             &TKlantKaart::StaticClass,
                             static_cast<uint8_t>(pfkfCascadingDelete | pfkfNoConfirm));
    TStringProp::Describe(object, object->Verslag, "Kort verslag", "&Verslag", "", 0, vcl::Variant(""), 0);
    return description;
}

void TNaamKlantDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* relatie = static_cast<TRelatieKaart*>(prototype.get());
    // TRelatieKaartDesc inherits this method, so it runs for the table and for the view. A view
    // cannot carry an index of its own, hence SO_NO_INDEX there and 0 for the table.
    DefineSortOrder("Naam", {relatie->NaamKlant.Get(), relatie->ID.Get()}, {relatie->NaamKlant.Get()},
                    {relatie->ID.Get(), relatie->NaamKlant.Get()}, IsView() ? SO_NO_INDEX : 0);
}

std::vector<TAppObjDesc*> TRelatieKaartDesc::DoGetSubClassAppObjDescs() const
{
    return {GetAppObjDescByClass(&TKlantKaart::StaticClass)};
}

void TBezoekDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* bezoek = static_cast<TBezoek*>(prototype.get());
    // The visit's own key comes second because visits to one card share the first value: both
    // visits to Jansen would otherwise have no fixed order.
    DefineSortOrder("Klant", {bezoek->Klant.Get(), bezoek->ID.Get()}, {bezoek->Verslag.Get()},
                    {bezoek->ID.Get(), bezoek->Verslag.Get()}, 0);
}

TAppModel* DeclareBlankNamesModel()
{
    auto* model = new TAppModel("Blanco namen");
    model->AddObjDescTypes({&TRelatieKaart::DefineProps, &TKlantKaart::DefineProps, &TBezoek::DefineProps});
    return model;
}
} // namespace blanknames
