#pragma once
// Builds the items of a compiled script in memory and writes them as an object file
// with the items' own write operations. Stack offsets are laid out as a compiler
// does: globals and locals from 0 upwards in declaration order, formal arguments
// below the frame base with the last one nearest to it.

#include "WSArrayDims.h"
#include "WSClass.h"
#include "WSDataItems.h"
#include "WSFunctionItems.h"
#include "WSUnit.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A formal argument as declared.
struct CWSArgumentDecl
{
    CWSType m_Type;
    std::string m_Name;
};

class CWSObjectBuilder
{
public:
    CWSObjectBuilder() = default;
    CWSObjectBuilder(const CWSObjectBuilder&) = delete;
    CWSObjectBuilder& operator=(const CWSObjectBuilder&) = delete;

    CWSUnit& GetUnit() { return m_Unit; }
    void SetCompilationTime(int32_t a_Time) { m_Unit.SetCompilationTime(a_Time); }

    CWSClass& AddClass(const std::string& a_Name);
    CWSItem& AddGlobal(const std::string& a_Name, CWSType a_Type, const CWSArrayDims* a_Dims = nullptr);
    CWSItem& AddExternal(const std::string& a_Name, CWSType a_Type, const CWSArrayDims* a_Dims = nullptr);
    CWSConstObject& AddConstObject(const std::string& a_Name, CWSClass& a_Class);
    CWSFunction& AddFunction(const std::string& a_Name, CWSType a_Type,
                             const std::vector<CWSArgumentDecl>& a_Args);
    CWSProgramFunction& AddProgramFunction(const std::string& a_Name, CWSType a_Type,
                                           const std::vector<CWSArgumentDecl>& a_Args);
    CWSBuiltin& AddBuiltin(const std::string& a_Name, CWSType a_Type,
                           const std::vector<CWSArgumentDecl>& a_Args);

    CWSItem& AddMember(CWSClass& a_Class, const std::string& a_Name, CWSType a_Type,
                       const CWSArrayDims* a_Dims = nullptr);
    CWSProgramMethod& AddProgramMethod(CWSClass& a_Class, const std::string& a_Name, CWSType a_Type,
                                       const std::vector<CWSArgumentDecl>& a_Args);
    // An event handler: the object it runs for is appended as the last argument "self".
    CWSMethod& AddMethod(CWSClass& a_Class, const std::string& a_Name, CWSType a_Type,
                         const std::vector<CWSArgumentDecl>& a_Args);
    // An override of the method for one constant object, with the method's arguments;
    // without an object yet, the override gets it later (SetConstObject).
    CWSOverride& AddOverride(CWSMethod& a_Method, CWSConstObject* a_Object);
    CWSItem& AddLocal(CWSFunction& a_Function, const std::string& a_Name, CWSType a_Type,
                      const CWSArrayDims* a_Dims = nullptr);

    // The object file's bytes.
    std::vector<uint8_t> Bytes() const;
    // Writes a new file beside the target, then renames it over the target; throws
    // std::runtime_error when that fails.
    void WriteFile(const std::filesystem::path& a_Path) const;

private:
    // Appends the arguments with their offsets below the frame base.
    static void AddArguments(CWSFunctionItem& a_Function, const std::vector<CWSArgumentDecl>& a_Args);
    // The next free offset of a list of variables.
    static int32_t NextOffset(const CWSItemList& a_Variables);
    static std::unique_ptr<CWSItem> MakeVariable(const std::string& a_Name, CWSType a_Type, int32_t a_Offset,
                                                 const CWSArrayDims* a_Dims);

    CWSUnit m_Unit;
};
