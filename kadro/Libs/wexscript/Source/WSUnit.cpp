/*
 * Loads a script from its object file, binds it to the program and runs its functions.
 * Construction reads the header and the lists, resolves references between items, prepares the
 * code, links, and only then pushes the globals, whose end becomes the floor of the stack. Global
 * functions and event handlers later run on that same stack above the globals, so the globals keep
 * their values from one call to the next.
 */
#include "WSUnit.h"

#include "WSBuiltins.h"
#include "WSClass.h"
#include "WSDataItems.h"
#include "WSErrors.h"
#include "WSFrameLayout.h"
#include "WSFunctionItems.h"
#include "WSItemRef.h"
#include "WSRuntimeState.h"
#include "WSStream.h"

#include "crt/Time.h"

#include <stdexcept>

CWSUnit::CWSUnit() : CWSItem(ITEM_UNIT)
{
}

CWSUnit::CWSUnit(CWSReader& a_Reader, const CWSLinkTable& a_Table) : CWSItem(ITEM_UNIT)
{
    m_Version = a_Reader.ReadInt32();
    CWSLogPrintf("Compiler version: %d\n", m_Version);
    m_CompilationTime = a_Reader.ReadInt32();
    CWSLogPrintf("Compilation time: %s\n", crt::ctime(m_CompilationTime).c_str());
    // Both header fields are logged before this check, so the log shows them for a refused file
    // too. No list is read from a file of another version.
    if (m_Version != COMPILER_VERSION)
        CWSRaiseRuntimeError(WSERR_VERSION,
                             CWSFormat("runtimelib version (%d) differs from objectfile version(%d)",
                                       COMPILER_VERSION, m_Version),
                             "", "");

    CWSLoadContext context(a_Reader);
    // The lists must be read in the order in which Write puts them out.
    m_Classes.Read(context, this, "B");
    m_Globals.Read(context, this, "78");
    m_Externals.Read(context, this, "9:");
    m_ConstObjects.Read(context, this, "6");
    m_Functions.Read(context, this, ";?A");
    // Runs after the last list is read, so an item can refer to one that comes later in the file.
    context.GetFixups().ResolveAll(*this);
    Prepare();
    CWSLogWrite("Construct RT Unit");

    // Throws when an item cannot be bound, so globals are pushed only for a fully linked unit.
    LinkCpp(a_Table);
    for (const auto& global : m_Globals)
        static_cast<const CWSVariable&>(*global).Push(m_Stack);
    // From here on a pop that would take bytes of a global raises an error. Two int globals, for
    // example, put the floor at 8.
    m_Stack.SetFloor(m_Stack.GetTop());
    CWSLogWrite("Globals have been put on stack\n");
}

void CWSUnit::Prepare()
{
    CWSFrameLayout::CheckGlobals(m_Globals);
    for (const auto& function : m_Functions)
        static_cast<CWSFunctionItem&>(*function).Prepare();
    // Methods are kept in the lists of their classes, not in m_Functions, so they need a pass of
    // their own.
    for (const auto& scriptClass : m_Classes)
        for (const auto& method : static_cast<CWSClass&>(*scriptClass).GetMethods())
            static_cast<CWSFunctionItem&>(*method).Prepare();
}

std::unique_ptr<CWSItem> CWSUnit::Clone() const
{
    throw std::logic_error("a runtime unit is not copied");
}

// The version goes first because the reading constructor checks it before the lists. It equals
// COMPILER_VERSION in any complete unit: a new one starts with it and a loaded one has passed the
// check.
void CWSUnit::Write(CWSWriter& a_Writer) const
{
    a_Writer.WriteInt32(m_Version);
    a_Writer.WriteInt32(m_CompilationTime);
    m_Classes.Write(a_Writer);
    m_Globals.Write(a_Writer);
    m_Externals.Write(a_Writer);
    m_ConstObjects.Write(a_Writer);
    m_Functions.Write(a_Writer);
}

void CWSUnit::Dump(std::string& a_Out) const
{
    a_Out += "\nCompilationtime " + crt::ctime(m_CompilationTime) + "\n";
    // One decimal digit per part: version 27 is shown as 0.2.7.
    a_Out +=
        CWSFormat("Compiler version %d.%d.%d\n", m_Version / 100 % 10, m_Version / 10 % 10, m_Version % 10);
    // This is the order of the listing, not of the file: functions come second here but last in
    // the file.
    const std::pair<const char*, const CWSItemList*> sections[] = {
        {"\nClasses:\n", &m_Classes},    {"\nGlobal funcs:\n", &m_Functions},  {"\nGlobals:\n", &m_Globals},
        {"\nExt vars:\n", &m_Externals}, {"\nConst objs:\n", &m_ConstObjects},
    };
    for (const auto& [heading, list] : sections)
    {
        a_Out += heading;
        list->Dump(a_Out);
        a_Out += "\n";
    }
    // A unit read from a file has no named constants.
    a_Out += "\nConsts:\n\n";
}

// Related kinds share a list, such as script functions and builtins. A kind without a list of its
// own gives null, which the caller has to expect.
CWSItemList* CWSUnit::ListFor(int a_Kind)
{
    switch (a_Kind)
    {
    case ITEM_CLASS:
        return &m_Classes;
    case ITEM_FUNCTION:
    case ITEM_BUILTIN:
    case ITEM_PROGRAM_FUNCTION:
        return &m_Functions;
    case ITEM_VARIABLE:
    case ITEM_ARRAY:
        return &m_Globals;
    case ITEM_EXTERNAL:
    case ITEM_EXTERNAL_ARRAY:
        return &m_Externals;
    case ITEM_CONST_OBJECT:
        return &m_ConstObjects;
    default:
        return nullptr;
    }
}

// The error list is shared state outside the unit, so it is cleared first; otherwise errors of an
// earlier link would make this one fail. The LinkAll calls add to it, and it is examined only
// after the last one, so a single exception reports the failures of all four lists.
void CWSUnit::LinkCpp(const CWSLinkTable& a_Table)
{
    CWSRegisterBuiltins();
    CWSSetNilObject(a_Table.GetNilObject());
    CWSLogPrintf("LinkCpp, linktable contains %d items\n", static_cast<int>(a_Table.GetCount()));
    CWSClearLinkErrors();
    m_Functions.LinkAll(a_Table);
    m_Externals.LinkAll(a_Table);
    m_Classes.LinkAll(a_Table);
    m_ConstObjects.LinkAll(a_Table);
    const CWSLinkErrorList& errors = CWSGetLinkErrors();
    CWSLogPrintf("%d link errors", static_cast<int>(errors.size()));
    // Throwing copies the list, so clearing the shared one for a later link does not change what
    // the handler caught.
    if (!errors.empty())
        throw errors;
}

CWSItem* CWSUnit::FindClass(const std::string& a_Name) const
{
    return m_Classes.Find(a_Name);
}

// The unchecked cast relies on m_Functions holding nothing but function items.
CWSFunctionItem* CWSUnit::FindFunction(const std::string& a_Name) const
{
    return static_cast<CWSFunctionItem*>(m_Functions.Find(a_Name));
}

// Null stands for three cases: an unknown class, no such method, or a method that may not be
// called directly. FireEvent raises an error for a null handler, so test the result before firing.
CWSMethod* CWSUnit::FindEventHandler(const std::string& a_ClassName, const std::string& a_EventName) const
{
    auto* scriptClass = static_cast<CWSClass*>(FindClass(a_ClassName));
    if (!scriptClass)
        return nullptr;
    auto* method = static_cast<CWSFunctionItem*>(scriptClass->GetMethods().Find(a_EventName));
    if (!method || !method->MayBeCalledDirectly())
        return nullptr;
    return static_cast<CWSMethod*>(method);
}

void CWSUnit::Execute(const std::string& a_Name)
{
    CWSFunctionItem* function = FindFunction(a_Name);
    if (!function)
    {
        CWSLogPrintf("Execute skipped: function %s not defined\n", a_Name.c_str());
        return;
    }
    // Nothing is pushed for it: a function that takes arguments would take them from
    // the globals.
    if (!function->GetArguments().IsEmpty())
        CWSRaiseRuntimeError(WSERR_EVENT_ARG_COUNT, "Incorrect number of arguments to eventhandler ",
                             function->GetName(), "");
    // Receives the return value, which is then dropped; the caller does not get it.
    CWSVnt result;
    function->Execute(result, m_Stack);
}

// The handler has one formal more than there are arguments, because FireEvent pushes the object as
// the last one. A handler with formals int, string and object thus takes two arguments. Types are
// compared only when the counts fit, which keeps the index into the formals within range.
void CWSUnit::CheckEventArgs(const CWSMethod& a_Handler, const CWSArgs& a_Args) const
{
    const CWSItemList& formals = a_Handler.GetArguments();
    bool fits = a_Args.size() + 1 == formals.GetCount();
    for (size_t i = 0; fits && i < a_Args.size(); ++i)
        fits = a_Args[i].GetType() == formals.At(i)->GetType().m_Code;
    if (!fits) [[unlikely]]
        RaiseEventArgs(a_Handler, a_Args);
}

// Repeats the comparison of CheckEventArgs to find out what to report, which keeps the text
// formatting out of the path of a fitting call. The count is tested first, since the type loop
// below indexes the formals by argument position.
void CWSUnit::RaiseEventArgs(const CWSMethod& a_Handler, const CWSArgs& a_Args) const
{
    const CWSItemList& formals = a_Handler.GetArguments();
    const std::string owner = a_Handler.GetOwner() ? a_Handler.GetOwner()->GetName() : std::string();
    if (a_Args.size() + 1 != formals.GetCount())
    {
        CWSLogPrintf("Args size: %d\n", static_cast<int>(a_Args.size()));
        CWSLogPrintf("Formal args size: %d\n", static_cast<int>(formals.GetCount()));
        for (size_t i = 0; i < a_Args.size(); ++i)
            CWSLogPrintf("Arg %d: %s\n", static_cast<int>(i), CWSTypeName(a_Args[i].GetType()));
        for (size_t i = 0; i < formals.GetCount(); ++i)
            CWSLogPrintf("Formal arg %d: %s\n", static_cast<int>(i),
                         CWSTypeName(formals.At(i)->GetType().m_Code));
        CWSLogWrite("Wex-script: incorrect number of arguments to eventhandler " + a_Handler.GetName());
        CWSRaiseRuntimeError(WSERR_EVENT_ARG_COUNT, "Incorrect number of arguments to eventhandler ",
                             a_Handler.GetName(), owner);
    }
    // The message counts from 1, unlike the log lines above: a wrong first argument is reported as
    // arg 1.
    for (size_t i = 0; i < a_Args.size(); ++i)
    {
        const int expected = formals.At(i)->GetType().m_Code;
        if (a_Args[i].GetType() != expected)
            CWSRaiseRuntimeError(WSERR_EVENT_ARG_TYPE,
                                 CWSFormat("Bad call to eventhandler arg %d: type: %s, expected was type %s",
                                           static_cast<int>(i + 1), CWSTypeName(a_Args[i].GetType()),
                                           CWSTypeName(expected)),
                                 a_Handler.GetName(), owner);
    }
}

bool CWSUnit::FireEvent(int32_t a_Object, CWSMethod* a_Handler, const CWSArgs& a_Args)
{
    if (!a_Handler)
        CWSRaiseRuntimeError(WSERR_NULL_EVENT_HANDLER, "Call to NULL event handler", "", "");
    CheckEventArgs(*a_Handler, a_Args);
    // Taken before anything is pushed, so it marks the state to return to after an error.
    const int top = m_Stack.GetTop();
    CWSVnt result;
    try
    {
        m_Stack.PushValues(a_Args);
        // The object goes on after the arguments, matching its place as the last formal.
        m_Stack.PushInt(a_Object);
        a_Handler->Execute(result, m_Stack);
    }
    catch (...)
    {
        // A failed handler can leave arguments and parts of its frame behind. Dropping them frees
        // the strings and arrays they own and gives the next event the same stack as before; the
        // error itself is passed on.
        m_Stack.Truncate(top);
        throw;
    }
    return result.IntField() != 0;
}
