/*
 * Copies between a bound property and a combo's item, leaving the value's type to ShowValue and
 * ItemValue; with no property bound, both directions leave everything untouched.
 */
#include "AWValueComboInterface.h"

void TAWValueComboInterface::DoCopyDataToControl()
{
    if (AppProp() == nullptr)
    {
        return;
    }
    if (AppPropHasValue(AppProp()))
    {
        ShowValue(AppProp()->GetAsVariant());
        return;
    }
    Combo().ClearItem();
}

void TAWValueComboInterface::DoCopyDataToAppProp()
{
    if (AppProp() == nullptr)
    {
        return;
    }
    Combo().FlushIncSearch();
    if (Combo().IsItemNull())
    {
        ApplyEmptyBehavior(*AppProp());
        return;
    }
    AppProp()->SetAsVariant(ItemValue());
}
