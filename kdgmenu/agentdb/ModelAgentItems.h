#pragma once
// A line of a help balloon: one row of table "AgentBlnItem". Its kind says whether it
// is a link (0 disabled, 1 help topic, 2 to 4 other links) or the balloon's caption (5).

#include "AppModel.h"
#include "AppObj.h"
#include "PropFKInteger.h"
#include "PropInteger.h"
#include "PropString.h"

class TAgentBlnItem : public TAppObj
{
    APP_OBJ_CLASS(TAgentBlnItem)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TFKIntegerProp> FKAgentBlnID{this};
    TPropSlot<TStringProp> DisplayText{this};
    TPropSlot<TIntegerProp> BlnItemKind{this};
    TPropSlot<TStringProp> ActionText{this}; // Kind 1: a context name of the help-context file.

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TAgentBlnItemDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;

    // "SortByID", the default order.
    TAppSortOrder* SortByID = nullptr;
};
