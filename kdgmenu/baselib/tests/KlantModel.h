#pragma once
// A small model of customers and their orders for the storage tests: a customer with a
// unique name and a memo, an order that refers to its customer, and a view of all
// relations, of which customers are the one kind.

#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "PropFKInteger.h"
#include "PropInteger.h"
#include "PropString.h"

#include <memory>
#include <vector>

namespace klantmodel
{
// A relation of the business: the view over its kinds.
class TRelatie : public TAppObj
{
    APP_OBJ_CLASS(TRelatie)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Naam{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TKlant : public TRelatie
{
    APP_OBJ_CLASS(TKlant)
public:
    TPropSlot<TStringProp> Opmerking{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TOrder : public TAppObj
{
    APP_OBJ_CLASS(TOrder)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TFKIntegerProp> Klant{this};
    TPropSlot<TIntegerProp> Bedrag{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TKlantDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;
};

class TRelatieDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;

protected:
    std::vector<TAppObjDesc*> DoGetSubClassAppObjDescs() const override;
};

class TOrderDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;
};

// Declares and registers the model; an order's customer key has a_OrderDeleteFlags.
TAppModel* DeclareKlantModel(uint8_t a_OrderDeleteFlags = 0);

template <class T> std::unique_ptr<T> Create()
{
    return std::unique_ptr<T>(static_cast<T*>(T::StaticClass.Create().release()));
}
} // namespace klantmodel
