/*
 * Defines the small model behind the database tests: TRelatie as a view, TKlant derived from it as
 * a table, and TOrder as a table that refers to TKlant. DeclareKlantModel hands the three
 * DefineProps functions to a new model. Each of them makes a description and describes the
 * properties on a temporary object, and the DefineSortOrders methods later take their property
 * references from such an object too.
 */
#include "KlantModel.h"

#include "AppModel.h"

#include <limits>

namespace klantmodel
{
namespace
{
constexpr uint16_t KEY_FLAGS = PF_PRIMARYKEY | PF_AUTOINC | PF_REQUIRED | PF_UNIQUE;
constexpr int32_t MIN_INT = std::numeric_limits<int32_t>::min();
constexpr int32_t MAX_INT = std::numeric_limits<int32_t>::max();

// DefineProps is passed as a plain function that receives only the model, so the delete flags
// reach TOrder::DefineProps through this variable.
uint8_t MODULE_OrderDeleteFlags = 0;
} // namespace

const TAppObjClass TRelatie::StaticClass("TRelatie", &TAppObj::StaticClass, &TRelatie::CreateInstance);
const TAppObjClass TKlant::StaticClass("TKlant", &TRelatie::StaticClass, &TKlant::CreateInstance);
const TAppObjClass TOrder::StaticClass("TOrder", &TAppObj::StaticClass, &TOrder::CreateInstance);

TAppObjDesc* TRelatie::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TRelatieDesc(&StaticClass, "relatie", "relaties", a_Model, "relatie", gFeminine, AF_CREATE_VIEW);
    // Describe works on the property members of an actual object, so one is made for the length of
    // this function. Nothing may keep a pointer to it afterwards.
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TRelatie*>(prototype.get());
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), MIN_INT,
                           MAX_INT);
    TStringProp::Describe(object, object->Naam, "Naam", "Naam", "", PF_REQUIRED, vcl::Variant(), 30);
    return description;
}

void TRelatieDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* relatie = static_cast<TRelatie*>(prototype.get());
    // TRelatie is stored as a view, which cannot carry an index of its own, so the sort order is
    // declared without one.
    DefineSortOrder("Naam", {relatie->Naam.Get(), relatie->ID.Get()}, {relatie->Naam.Get()},
                    {relatie->ID.Get(), relatie->Naam.Get()}, SO_NO_INDEX);
}

std::vector<TAppObjDesc*> TRelatieDesc::DoGetSubClassAppObjDescs() const
{
    // The subclass is looked up through the model when asked for, so TKlant has to be declared in
    // it as well.
    return {GetAppObjDescByClass(&TKlant::StaticClass)};
}

TAppObjDesc* TKlant::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TKlantDesc(&StaticClass, "klant", "klanten", a_Model, "klant", gMasculine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TKlant*>(prototype.get());
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), MIN_INT,
                           MAX_INT);
    // Unlike in TRelatie, Naam is unique here; the tests rely on this when a second klant of the
    // same name must be refused.
    TStringProp::Describe(object, object->Naam, "Naam", "Naam", "", PF_REQUIRED | PF_UNIQUE, vcl::Variant(),
                          30);
    // Length 0 sets no maximum and leads to a memo column. The default is an empty text, so the
    // property may be left unset.
    TStringProp::Describe(object, object->Opmerking, "Opmerking", "Opmerking", "", 0, vcl::Variant(""), 0);
    return description;
}

TAppObjDesc* TOrder::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TOrderDesc(&StaticClass, "order", "orders", a_Model, "bestelling", gFeminine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TOrder*>(prototype.get());
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), MIN_INT,
                           MAX_INT);
    // The member is Klant but the column is KlantID, the name that rows and relations use. The
    // default is Null, so an order starts without a klant.
    TFKIntegerProp::Describe(object, object->Klant, "KlantID", "Klant", "", 0, vcl::Variant::Null(), "",
                             &TKlant::StaticClass, MODULE_OrderDeleteFlags);
    // The range starts at 0, which leaves out negative values.
    TIntegerProp::Describe(object, object->Bedrag, "Bedrag", "Bedrag", "", 0, vcl::Variant(0), 0, MAX_INT);
    return description;
}

void TKlantDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* klant = static_cast<TKlant*>(prototype.get());
    DefineSortOrder("Naam", {klant->Naam.Get(), klant->ID.Get()}, {klant->Naam.Get()},
                    {klant->ID.Get(), klant->Naam.Get()}, 0);
}

void TOrderDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* order = static_cast<TOrder*>(prototype.get());
    // Many orders can share one klant, so the ID follows as second key to give them a fixed order.
    DefineSortOrder("Klant", {order->Klant.Get(), order->ID.Get()}, {order->Bedrag.Get()},
                    {order->ID.Get(), order->Bedrag.Get()}, 0);
    DefineSimpleSortOrder("Nummer", {order->ID.Get()}, true);
}

TAppModel* DeclareKlantModel(uint8_t a_OrderDeleteFlags)
{
    // The flags must be stored before the functions are handed over, because TOrder::DefineProps
    // reads them when it runs. The variable is shared, so a later declaration replaces the value.
    MODULE_OrderDeleteFlags = a_OrderDeleteFlags;
    auto* model = new TAppModel("Klanten");
    model->AddObjDescTypes({&TRelatie::DefineProps, &TKlant::DefineProps, &TOrder::DefineProps});
    return model;
}
} // namespace klantmodel
