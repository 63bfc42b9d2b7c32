#include "AgentDBModel.h"

#include "App.h"
#include "AppModel.h"
#include "ModelAgent.h"
#include "ModelAgentItems.h"

#include <typeinfo>

namespace
{
constexpr const char* kModelName = "AgentDBModel";

// The application object owns its models and frees them when it ends, so the model is
// looked up there rather than kept in a pointer that could outlive it.
TAppModel* RegisteredModel()
{
    const TApp* app = GetApp();
    for (int index = 0; index < app->GetModelCount(); ++index)
    {
        TAppModel* model = app->GetModelByNum(index);
        if (model->GetName() == kModelName)
        {
            return model;
        }
    }
    return nullptr;
}
} // namespace

TAppModel* GetAgentDBModel()
{
    if (TAppModel* model = RegisteredModel())
    {
        return model;
    }
    auto* model = new TAppModel(kModelName);
    model->AddObjDescTypes({&TAgentBlnItem::DefineProps, &TAgentBln::DefineProps});
    return model;
}

void FreeAgentDBModel()
{
    delete RegisteredModel();
}

TAgentBlnItemDesc* GetAgentBlnItemDesc()
{
    auto* description = dynamic_cast<TAgentBlnItemDesc*>(GetAppObjDescByClass(&TAgentBlnItem::StaticClass));
    if (description == nullptr)
    {
        throw std::bad_cast();
    }
    return description;
}

int GetBlnItemKind(const TAgentBlnItem& a_Item)
{
    return a_Item.BlnItemKind->GetValue();
}
