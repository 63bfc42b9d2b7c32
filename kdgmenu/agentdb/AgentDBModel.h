#pragma once
// The application model of the agent's balloon database: one model, made on first use,
// held by the application object until FreeAgentDBModel or the application's end.

class TAppModel;
class TAgentBlnItem;
class TAgentBlnItemDesc;

TAppModel* GetAgentDBModel();
// Frees the model; the next GetAgentDBModel builds a new one.
void FreeAgentDBModel();

// The registered description of TAgentBlnItem.
TAgentBlnItemDesc* GetAgentBlnItemDesc();
// The item's kind; a NULL kind fails the framework's assertion.
int GetBlnItemKind(const TAgentBlnItem& a_Item);
