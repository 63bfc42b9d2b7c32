#pragma once
// A model whose tables and fields have names with blanks: customer cards in the table
// "Klant kaart" with the property "Naam klant", visits in "Bezoek verslag" that refer to
// their card through "Klant nummer" and go when it is deleted, and the view
// "Alle relaties" over the cards.

#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "PropFKInteger.h"
#include "PropInteger.h"
#include "PropString.h"

#include <vector>

namespace blanknames
{
class TRelatieKaart : public TAppObj
{
    APP_OBJ_CLASS(TRelatieKaart)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> NaamKlant{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TKlantKaart : public TRelatieKaart
{
    APP_OBJ_CLASS(TKlantKaart)
public:
    TPropSlot<TStringProp> Woonplaats{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TBezoek : public TAppObj
{
    APP_OBJ_CLASS(TBezoek)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TFKIntegerProp> Klant{this};
    TPropSlot<TStringProp> Verslag{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

// Sorted on "Naam klant", then the key.
class TNaamKlantDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;
};

class TRelatieKaartDesc : public TNaamKlantDesc
{
public:
    using TNaamKlantDesc::TNaamKlantDesc;

protected:
    std::vector<TAppObjDesc*> DoGetSubClassAppObjDescs() const override;
};

// Sorted on the card's key, then the visit's.
class TBezoekDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;
};

// Declares and registers the model.
TAppModel* DeclareBlankNamesModel();
} // namespace blanknames
