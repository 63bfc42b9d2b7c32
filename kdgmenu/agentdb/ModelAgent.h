#pragma once
// A help balloon of the agent's database: one row of table "AgentBln", shown for the
// help context whose number it holds.

#include "AppModel.h"
#include "AppObj.h"
#include "PropInteger.h"

class TAgentBln : public TAppObj
{
    APP_OBJ_CLASS(TAgentBln)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TIntegerProp> AgentContextMode{this};
    TPropSlot<TIntegerProp> DialogKind{this}; // Kept in the record; the menu ignores it.

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TAgentBlnDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;

    // "SortByID", the first order defined.
    TAppSortOrder* SortByID = nullptr;
};
