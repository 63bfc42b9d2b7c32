/*
 * Keeps free procedures in an owned list whose order is the order of activation, and runs that
 * list backwards in Finalize. An entry starts inactive; activating it moves it to the end, so the
 * object created last is freed first. The one global list sits behind a module pointer, and
 * Finalize and Discard set m_Finalizing before deleting it because the destructor checks that
 * flag.
 */
#include "Finalize.h"

namespace
{
TFinalizationList* MODULE_FinalizationList = nullptr;

constexpr const char* FIND_HINT = "Look the address up in the map file of the program.\r\n";
} // namespace

void TFinalizationInfo::Execute()
{
    if (m_Active)
    {
        m_Procedure();
    }
}

TFinalizationList::TFinalizationList() = default;

TFinalizationList::~TFinalizationList()
{
    if (this == MODULE_FinalizationList && !m_Finalizing)
    {
        MODULE_FinalizationList = nullptr;
        VCL_ASSERT(false,
                   ClassName() + "." + "Destroy" + ": Use class procedure Finalize instead of Destroy");
    }
}

TFinalizationList* TFinalizationList::GetFinalizationList()
{
    if (MODULE_FinalizationList == nullptr)
    {
        MODULE_FinalizationList = new TFinalizationList();
    }
    return MODULE_FinalizationList;
}

void TFinalizationList::Finalize()
{
    if (MODULE_FinalizationList == nullptr)
    {
        return;
    }
    GuardMethod(vcl::ClassNameOf(typeid(TFinalizationList)),
                ".Finalize: ", "Error during freeing all instances.",
                []
                {
                    // If a procedure throws, the steps below are skipped: the list stays in place
                    // with the entries not yet removed, the failing one included.
                    MODULE_FinalizationList->RunAll();
                    MODULE_FinalizationList->m_Finalizing = true;
                    delete MODULE_FinalizationList;
                    MODULE_FinalizationList = nullptr;
                });
}

void TFinalizationList::Discard()
{
    if (MODULE_FinalizationList != nullptr)
    {
        MODULE_FinalizationList->m_Finalizing = true;
        delete MODULE_FinalizationList;
        MODULE_FinalizationList = nullptr;
    }
}

void TFinalizationList::RegisterFinalizeProcedure(TFinalizeProcedure a_Procedure)
{
    // Duplicates are not checked here; ActivateFinalizeProcedure asks IsRegistered first.
    m_Entries.Add(new TFinalizationInfo(a_Procedure));
}

TFinalizationInfo* TFinalizationList::FindEntry(TFinalizeProcedure a_Procedure) const
{
    for (int i = 0; i < m_Entries.GetCount(); ++i)
    {
        auto* entry = static_cast<TFinalizationInfo*>(m_Entries.Get(i));
        if (entry->Matches(a_Procedure))
        {
            return entry;
        }
    }
    return nullptr;
}

void TFinalizationList::AddFinalizeProcedure(TFinalizeProcedure a_Procedure)
{
    TFinalizationInfo* entry = FindEntry(a_Procedure);
    const void* address = reinterpret_cast<const void*>(a_Procedure);
    VCL_ASSERT(entry != nullptr, ClassName() + "." + "AddFinalizeProcedure" +
                                     vcl::Format(": Finalization procedure (%p) should be registered.\r\n"
                                                 "This address can be used to find the procedure.\r\n",
                                                 address) +
                                     FIND_HINT);
    // An entry can be activated once in the life of the list, so a creator must call this once per
    // created object.
    VCL_ASSERT(!entry->IsActive(),
               ClassName() + "." + "AddFinalizeProcedure" +
                   vcl::Format(": Finalization procedure (%p) is already added to finalizationlist.\r\n"
                               "This address can be used to find the procedure.\r\n",
                               address) +
                   FIND_HINT);
    entry->Activate();
    // The entry must leave the list unfreed, since it is added again at once. With A, B, C
    // registered and then C and A activated, the list becomes B, C, A; RunAll calls A, then C, and
    // drops B without calling it.
    m_Entries.ExtractItem(entry);
    m_Entries.Add(entry);
}

void TFinalizationList::RunAll()
{
    // Going down from the end keeps the index valid, as each deletion takes the last entry. The
    // entry is deleted after Execute because Execute still runs on it.
    for (int i = m_Entries.GetCount() - 1; i >= 0; --i)
    {
        static_cast<TFinalizationInfo*>(m_Entries.Get(i))->Execute();
        m_Entries.Delete(i);
    }
}

void ActivateFinalizeProcedure(TFinalizeProcedure a_Procedure)
{
    TFinalizationList* registry = TFinalizationList::GetFinalizationList();
    if (!registry->IsRegistered(a_Procedure))
    {
        registry->RegisterFinalizeProcedure(a_Procedure);
    }
    registry->AddFinalizeProcedure(a_Procedure);
}
