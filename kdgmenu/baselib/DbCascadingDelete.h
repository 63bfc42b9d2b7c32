#pragma once
// What a delete through the delete rules needs beside the connection: the relations the
// user was already asked about, and the dialog in which the user chooses a rule.

#include "DynamicArray.h"
#include "PropRef.h"

#include "vcl/Component.h"
#include "vcl/Variant.h"

#include <cstdint>

class TAppDatabaseConnection;
class TAppObj;
class TAppObjDesc;

// One relation asked about during a DeleteRecursively.
struct TRecursiveDeleteInfo
{
    const TAppObjDesc* Referenced;
    const TAppObjDesc* Referring;
    TPropRef ForeignKey;
};

class TRecursiveDeleteInfoArray : public TDynamicArray
{
public:
    TRecursiveDeleteInfoArray() : TDynamicArray(10, sizeof(TRecursiveDeleteInfo)) {}

    // -1 when no element is equal in all three.
    int IndexOf(const TAppObjDesc* a_Referenced, const TAppObjDesc* a_Referring,
                const TPropRef& a_ForeignKey) const;
    void Add(const TAppObjDesc* a_Referenced, const TAppObjDesc* a_Referring, const TPropRef& a_ForeignKey);

protected:
    void FreeElement(int) override {}
};

// The application's dialog for the objects that refer to one being deleted.
class TCustomCascadingDeleteDialog : public vcl::TComponent
{
public:
    using vcl::TComponent::TComponent;

    // False when the user cancels; else a_DeleteFlags holds the chosen rule and, for
    // pfkfChange, a_Value the new key.
    virtual bool Execute(TAppDatabaseConnection* a_Connection, TAppObj* a_AppObj, vcl::Variant& a_Value,
                         uint8_t& a_DeleteFlags, const TPropRef& a_ForeignKey) = 0;
};
