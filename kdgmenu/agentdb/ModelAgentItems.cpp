/*
 * Describes table AgentBlnItem, whose rows point to a balloon through FKAgentBlnID, and gives it a
 * default order by ID plus an index on that foreign key.
 */
#include "ModelAgentItems.h"

#include "AgentModelFlags.h"
#include "ModelAgent.h"

const TAppObjClass TAgentBlnItem::StaticClass("TAgentBlnItem", &TAppObj::StaticClass,
                                              &TAgentBlnItem::CreateInstance);

TAppObjDesc* TAgentBlnItem::DefineProps(TAppModel* a_Model)
{
    auto* description = new TAgentBlnItemDesc(&StaticClass, "AgentBlnItem", "AgentBlnItem", a_Model,
                                              "AgentBlnItem", gMasculine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* item = static_cast<TAgentBlnItem*>(prototype.get());
    agentdb::DescribeKey(item, item->ID);
    // Neither required nor given a value: the default is Null, so a new line belongs to no balloon
    // until the key is set.
    TFKIntegerProp::Describe(item, item->FKAgentBlnID, "FKAgentBlnID", "ID", "ID", 0, vcl::Variant::Null(), "",
                             &TAgentBln::StaticClass, 0);
    TStringProp::Describe(item, item->DisplayText, "DisplayText", "DisplayText", "DisplayText", PF_REQUIRED,
                          vcl::Variant(), 150);
    agentdb::DescribeInteger(item, item->BlnItemKind, "BlnItemKind", 0, vcl::Variant::Null());
    TStringProp::Describe(item, item->ActionText, "ActionText", "ActionText", "ActionText", 0,
                          vcl::Variant::Null(), 50);
    return description;
}

void TAgentBlnItemDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* item = static_cast<TAgentBlnItem*>(prototype.get());
    SortByID = DefineSortOrder("SortByID", {item->ID.Get()}, {item->ID.Get()},
                               {item->ID.Get(), item->DisplayText.Get(), item->BlnItemKind.Get(),
                                item->ActionText.Get()},
                               0);
    // Not unique, because several lines can point to the same balloon. A simple order may leave
    // out the primary key, which DefineSortOrder would demand.
    DefineSimpleSortOrder("IdxFKAgentBlnID", {item->FKAgentBlnID.Get()}, false);
}
