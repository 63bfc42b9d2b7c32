/*
 * Picks the control class that edits a property by looking up the property's class name in a
 * layout's ordered mapping list, and prepares a new control by naming and emptying it. The
 * registry turns an application object into a layout, falling back to the shared default layout,
 * and that layout then answers the control class lookup. The default layout and the registry are
 * module pointers built on first request, each registering its own finalizer at that moment.
 */
#include "LayOut.h"

#include "AWCheckBox2.h"
#include "AWComboBox2.h"
#include "AWCurrencyCombo2.h"
#include "AWDateCombo2.h"
#include "AWEdit2.h"
#include "AWFKComboBox2.h"
#include "AWNumericCombo2.h"
#include "ChangeStamp.h"
#include "Finalize.h"
#include "PropBoolean.h"
#include "PropCurrency.h"
#include "PropDate.h"
#include "PropFKInteger.h"
#include "PropFKString.h"
#include "PropFloat.h"
#include "PropIndexedLookup.h"
#include "PropInteger.h"
#include "PropLookupList.h"
#include "PropString.h"
#include "WexString.h"

namespace
{
TAppAWCLayOut* MODULE_DefaultLayOut = nullptr;
TAppLayOut* MODULE_LayOutRegistry = nullptr;

void FreeDefaultLayOut()
{
    delete MODULE_DefaultLayOut;
    // Clearing the pointer lets a later GetDefaultAWCLayOut build a fresh layout and register this
    // procedure again, instead of returning freed memory.
    MODULE_DefaultLayOut = nullptr;
}

void FreeLayOutRegistry()
{
    delete MODULE_LayOutRegistry;
    MODULE_LayOutRegistry = nullptr;
}
} // namespace

void TAppAWCLayOut::AddMapping(const std::string& a_PropClass, const TAWControlClass& a_ControlClass)
{
    // The list owns the mapping, but the mapping keeps only the address of a_ControlClass, so that
    // object must outlive the layout. The function-local statics of AWControlClassOf meet this.
    m_Mappings.Add(new TAppPropAWCMapping(a_PropClass, &a_ControlClass));
}

const TAWControlClass* TAppAWCLayOut::FindControlClass(const std::string& a_PropClass) const
{
    for (int i = 0; i < m_Mappings.GetCount(); ++i)
    {
        const auto* mapping = static_cast<const TAppPropAWCMapping*>(m_Mappings.Get(i));
        // Whole names are compared, so a class derived from a mapped one finds nothing until it
        // has a mapping of its own.
        if (mapping->PropClass() == a_PropClass)
        {
            return mapping->ControlClass();
        }
    }
    return nullptr;
}

const TAWControlClass* TAppAWCLayOut::GetControlClass(const TAppProp* a_Prop) const
{
    VCL_ASSERT(a_Prop != nullptr, " Parameter cannot be nil");
    return FindControlClass(a_Prop->ClassName());
}

const TAWControlClass* TAppAWCLayOut::GetControlClassForDesc(const TAppPropDesc& a_PropDesc) const
{
    return FindControlClass(a_PropDesc.GetPropClass().ClassName());
}

void TAppAWCLayOut::InitControl(const TAppProp& a_Prop, vcl::TWinControl& a_Control)
{
    a_Control.SetName(a_Control.ClassName() + "_" + MakeIdentifier(a_Prop.GetAppObj()->GetCaption()) + "_" +
                      MakeIdentifier(a_Prop.GetName()) + "_" + std::to_string(GetNextChangeStamp()));
    // Must follow SetName: in the VCL, naming a control can also copy the name into its text,
    // which would then show up in the editor.
    a_Control.Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
}

TAppAWCLayOut& TAppLayOut::GetLayOut(const TAppObj& a_AppObj) const
{
    for (int i = 0; i < m_LayOuts.GetCount(); ++i)
    {
        const auto* entry = static_cast<const TEntry*>(m_LayOuts.Get(i));
        // Class references are compared by address, so an object of a derived class does not pick
        // up its base class's layout.
        if (entry->ObjClass == a_AppObj.GetClass())
        {
            return *entry->LayOut;
        }
    }
    return GetDefaultAWCLayOut();
}

TAppAWCLayOut& GetDefaultAWCLayOut()
{
    if (MODULE_DefaultLayOut == nullptr)
    {
        // Held by a unique_ptr until all mappings are in, so an exception on the way frees the
        // partial layout and leaves the module pointer null for the next call to try again.
        auto layOut = std::make_unique<TAppAWCLayOut>();
        layOut->AddMapping<TFKStringProp>(AWControlClassOf<TAWFKComboBox2>());
        layOut->AddMapping<TFKIntegerProp>(AWControlClassOf<TAWFKComboBox2>());
        layOut->AddMapping<TFloatProp>(AWControlClassOf<TAWNumericCombo2>());
        layOut->AddMapping<TNumericProp>(AWControlClassOf<TAWNumericCombo2>());
        layOut->AddMapping<TIntegerProp>(AWControlClassOf<TAWNumericCombo2>());
        layOut->AddMapping<TCurrencyProp>(AWControlClassOf<TAWCurrencyCombo2>());
        layOut->AddMapping<TStringProp>(AWControlClassOf<TAWEdit2>());
        layOut->AddMapping<TBooleanProp>(AWControlClassOf<TAWCheckBox2>());
        layOut->AddMapping<TDateProp>(AWControlClassOf<TAWDateCombo2>());
        layOut->AddMapping<TLookupProp>(AWControlClassOf<TAWComboBox2>());
        layOut->AddMapping<TIndexedLookupProp>(AWControlClassOf<TAWComboBox2>());
        MODULE_DefaultLayOut = layOut.release();
        ActivateFinalizeProcedure(&FreeDefaultLayOut);
    }
    return *MODULE_DefaultLayOut;
}

TAppLayOut& GetAppLayOutRegistry()
{
    if (MODULE_LayOutRegistry == nullptr)
    {
        MODULE_LayOutRegistry = new TAppLayOut;
        ActivateFinalizeProcedure(&FreeLayOutRegistry);
    }
    return *MODULE_LayOutRegistry;
}
