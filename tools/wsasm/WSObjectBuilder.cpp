/*
 * Turns declarations into items held by the lists of one unit, then writes that unit out as bytes.
 * The public Add methods hand a new item to its list together with its parent and return a
 * reference to it, so a class or function can still be filled after it has joined the unit.
 * Globals and locals are placed behind what their list already holds, which makes the order of
 * calls the layout. Arguments are placed as one group, because the first offset depends on the
 * size of them all.
 */
#include "WSObjectBuilder.h"

#include "WSStack.h"
#include "WSStream.h"

#include <fstream>
#include <stdexcept>

int32_t CWSObjectBuilder::NextOffset(const CWSItemList& a_Variables)
{
    // Summed afresh on each call, so no running total has to be kept in step with the list. An
    // empty list gives 0; an int, a double and a string array (slots of 4, 8 and 4) give 16. The
    // cast below relies on the list holding only what MakeVariable makes.
    int32_t offset = 0;
    for (const auto& variable : a_Variables)
        offset += static_cast<const CWSVariable&>(*variable).SlotSize();
    return offset;
}

std::unique_ptr<CWSItem> CWSObjectBuilder::MakeVariable(const std::string& a_Name, CWSType a_Type,
                                                        int32_t a_Offset, const CWSArrayDims* a_Dims)
{
    // Null dimensions mean a plain variable; callers pass the choice on unchanged.
    if (a_Dims)
        return std::make_unique<CWSArray>(a_Name, a_Type, a_Offset, *a_Dims);
    return std::make_unique<CWSVariable>(a_Name, a_Type, a_Offset);
}

void CWSObjectBuilder::AddArguments(CWSFunctionItem& a_Function, const std::vector<CWSArgumentDecl>& a_Args)
{
    // The first pass finds the lowest offset, the second walks back up from it, so the last
    // argument ends exactly at the frame base. With sizes 8 and 4 for a double and an int, the
    // start is -12: the double gets -12 and the int -4.
    int32_t offset = 0;
    for (const CWSArgumentDecl& argument : a_Args)
        offset -= CWSStack::SizeOfType(argument.m_Type.m_Code);
    for (const CWSArgumentDecl& argument : a_Args)
    {
        a_Function.GetArguments().Append(
            std::make_unique<CWSArgument>(argument.m_Name, argument.m_Type, offset), &a_Function);
        offset += CWSStack::SizeOfType(argument.m_Type.m_Code);
    }
}

CWSClass& CWSObjectBuilder::AddClass(const std::string& a_Name)
{
    return static_cast<CWSClass&>(*m_Unit.GetClasses().Append(std::make_unique<CWSClass>(a_Name), &m_Unit));
}

CWSItem& CWSObjectBuilder::AddGlobal(const std::string& a_Name, CWSType a_Type, const CWSArrayDims* a_Dims)
{
    CWSItemList& globals = m_Unit.GetGlobals();
    // NextOffset runs before Append is entered, so the new variable is not counted in its own
    // offset.
    return *globals.Append(MakeVariable(a_Name, a_Type, NextOffset(globals), a_Dims), &m_Unit);
}

CWSItem& CWSObjectBuilder::AddExternal(const std::string& a_Name, CWSType a_Type, const CWSArrayDims* a_Dims)
{
    // Externals get no offset and take no part in the layout of the globals.
    std::unique_ptr<CWSItem> external;
    if (a_Dims)
        external = std::make_unique<CWSExternalArray>(a_Name, a_Type, *a_Dims);
    else
        external = std::make_unique<CWSExternal>(a_Name, a_Type);
    return *m_Unit.GetExternals().Append(std::move(external), &m_Unit);
}

CWSConstObject& CWSObjectBuilder::AddConstObject(const std::string& a_Name, CWSClass& a_Class)
{
    // The type keeps a pointer to the class, so the class has to outlive the object.
    auto object = std::make_unique<CWSConstObject>(a_Name, CWSType{VT_OBJECT, &a_Class});
    return static_cast<CWSConstObject&>(*m_Unit.GetConstObjects().Append(std::move(object), &m_Unit));
}

CWSFunction& CWSObjectBuilder::AddFunction(const std::string& a_Name, CWSType a_Type,
                                           const std::vector<CWSArgumentDecl>& a_Args)
{
    // Script functions, program functions and built-ins share this one list and differ only in the
    // item's type. The function is appended first and its arguments follow, with the function as
    // their parent.
    auto& function = static_cast<CWSFunction&>(
        *m_Unit.GetFunctions().Append(std::make_unique<CWSFunction>(a_Name, a_Type), &m_Unit));
    AddArguments(function, a_Args);
    return function;
}

CWSProgramFunction& CWSObjectBuilder::AddProgramFunction(const std::string& a_Name, CWSType a_Type,
                                                         const std::vector<CWSArgumentDecl>& a_Args)
{
    auto& function = static_cast<CWSProgramFunction&>(
        *m_Unit.GetFunctions().Append(std::make_unique<CWSProgramFunction>(a_Name, a_Type), &m_Unit));
    AddArguments(function, a_Args);
    return function;
}

CWSBuiltin& CWSObjectBuilder::AddBuiltin(const std::string& a_Name, CWSType a_Type,
                                         const std::vector<CWSArgumentDecl>& a_Args)
{
    auto& function = static_cast<CWSBuiltin&>(
        *m_Unit.GetFunctions().Append(std::make_unique<CWSBuiltin>(a_Name, a_Type), &m_Unit));
    AddArguments(function, a_Args);
    return function;
}

CWSItem& CWSObjectBuilder::AddMember(CWSClass& a_Class, const std::string& a_Name, CWSType a_Type,
                                     const CWSArrayDims* a_Dims)
{
    std::unique_ptr<CWSItem> member;
    if (a_Dims)
        member = std::make_unique<CWSMemberArray>(a_Name, a_Type, *a_Dims);
    else
        member = std::make_unique<CWSMember>(a_Name, a_Type);
    return *a_Class.GetMembers().Append(std::move(member), &a_Class);
}

CWSProgramMethod& CWSObjectBuilder::AddProgramMethod(CWSClass& a_Class, const std::string& a_Name,
                                                     CWSType a_Type,
                                                     const std::vector<CWSArgumentDecl>& a_Args)
{
    // The arguments stay as declared here; unlike AddMethod, no "self" is added.
    auto& method = static_cast<CWSProgramMethod&>(
        *a_Class.GetMethods().Append(std::make_unique<CWSProgramMethod>(a_Name, a_Type), &a_Class));
    AddArguments(method, a_Args);
    return method;
}

CWSMethod& CWSObjectBuilder::AddMethod(CWSClass& a_Class, const std::string& a_Name, CWSType a_Type,
                                       const std::vector<CWSArgumentDecl>& a_Args)
{
    auto& method = static_cast<CWSMethod&>(
        *a_Class.GetMethods().Append(std::make_unique<CWSMethod>(a_Name, a_Type), &a_Class));
    // "self" has to be in the list before the offsets are worked out, since its size pushes the
    // declared arguments further down. Being last, it lies directly below the frame base whatever
    // the handler declares.
    std::vector<CWSArgumentDecl> arguments = a_Args;
    arguments.push_back({CWSType{VT_OBJECT, &a_Class}, "self"});
    AddArguments(method, arguments);
    return method;
}

CWSOverride& CWSObjectBuilder::AddOverride(CWSMethod& a_Method, CWSConstObject* a_Object)
{
    auto& added = static_cast<CWSOverride&>(*a_Method.GetOverrides().Append(
        std::make_unique<CWSOverride>(a_Method.GetName(), a_Method.GetType(), a_Object), &a_Method));
    // The clones come from the finished method, so "self" is already among them and must not be
    // added again. Locals are not copied.
    for (const auto& argument : a_Method.GetArguments())
        added.GetArguments().Append(argument->Clone(), &added);
    return added;
}

CWSItem& CWSObjectBuilder::AddLocal(CWSFunction& a_Function, const std::string& a_Name, CWSType a_Type,
                                    const CWSArrayDims* a_Dims)
{
    CWSItemList& locals = a_Function.GetLocals();
    return *locals.Append(MakeVariable(a_Name, a_Type, NextOffset(locals), a_Dims), &a_Function);
}

std::vector<uint8_t> CWSObjectBuilder::Bytes() const
{
    CWSWriter writer;
    m_Unit.Write(writer);
    return writer.Bytes();
}

void CWSObjectBuilder::WriteFile(const std::filesystem::path& a_Path) const
{
    // The bytes are made before any file is opened, so an exception while writing the unit leaves
    // the disk untouched.
    const std::vector<uint8_t> bytes = Bytes();
    std::filesystem::path temporary = a_Path;
    // The suffix is added to the whole name, as in Level.dso.new, which keeps the new file in the
    // target's directory.
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test after
        // flushing covers them too. The block then closes the file before it is renamed, which
        // some platforms insist on.
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, a_Path, error);
    if (error)
        throw std::runtime_error("cannot replace " + a_Path.string() + ": " + error.message());
}
