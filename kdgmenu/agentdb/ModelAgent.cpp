/*
 * Describes table AgentBln to the application model: DefineProps declares its three integer
 * properties, and DefineSortOrders, which the model calls after registering its classes, orders
 * the rows by ID.
 */
#include "ModelAgent.h"

#include "AgentModelFlags.h"

const TAppObjClass TAgentBln::StaticClass("TAgentBln", &TAppObj::StaticClass, &TAgentBln::CreateInstance);

TAppObjDesc* TAgentBln::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TAgentBlnDesc(&StaticClass, "AgentBln", "AgentBln", a_Model, "AgentBln", gMasculine, AF_CREATE_TABLE);
    // The prototype only lends its property slots to the declarations; the description belongs to
    // a_Model from its constructor on.
    const auto prototype = StaticClass.Create();
    auto* balloon = static_cast<TAgentBln*>(prototype.get());
    agentdb::DescribeKey(balloon, balloon->ID);
    agentdb::DescribeInteger(balloon, balloon->AgentContextMode, "AgentContextMode", PF_REQUIRED, vcl::Variant());
    agentdb::DescribeInteger(balloon, balloon->DialogKind, "DialogKind", PF_REQUIRED, vcl::Variant());
    return description;
}

void TAgentBlnDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* balloon = static_cast<TAgentBln*>(prototype.get());
    SortByID = DefineSortOrder("SortByID", {balloon->ID.Get()}, {balloon->ID.Get()}, {balloon->ID.Get()}, 0);
}
