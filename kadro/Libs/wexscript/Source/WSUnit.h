#pragma once
// A loaded script: the item lists of its object file, and the value stack that holds
// its global variables and the frames of running functions.

#include "WSItemList.h"
#include "WSStack.h"

class CWSFunctionItem;
class CWSMethod;
class CWSReader;

class CWSUnit final : public CWSItem
{
public:
    static constexpr int32_t COMPILER_VERSION = 27;

    // An empty unit of the current version, for writing object files.
    CWSUnit();
    // Reads an object file, links it and puts its globals on the stack. Throws
    // CWSRuntimeError (3003 for another version, 3013 for a damaged file) or the
    // CWSLinkErrorList.
    CWSUnit(CWSReader& a_Reader, const CWSLinkTable& a_Table);

    // A unit is never copied: throws std::logic_error.
    std::unique_ptr<CWSItem> Clone() const override;
    bool IsUnit() const override { return true; }
    // The whole object file: the header and the five lists.
    void Write(CWSWriter& a_Writer) const override;
    void Dump(std::string& a_Out) const override;
    CWSItemList* ListFor(int a_Kind) override;

    // Runs a global function without arguments; a missing one is only logged.
    void Execute(const std::string& a_Name);
    CWSItem* FindClass(const std::string& a_Name) const;
    CWSFunctionItem* FindFunction(const std::string& a_Name) const;
    // The method of the class that may be fired as an event handler, or null.
    CWSMethod* FindEventHandler(const std::string& a_ClassName, const std::string& a_EventName) const;
    // Checks the arguments against the handler, runs it for the object; true when it
    // reports the event as handled.
    bool FireEvent(int32_t a_Object, CWSMethod* a_Handler, const CWSArgs& a_Args);
    // Binds every program item; throws the list of link errors when any failed.
    void LinkCpp(const CWSLinkTable& a_Table);

    int32_t GetCompilationTime() const { return m_CompilationTime; }
    void SetCompilationTime(int32_t a_Time) { m_CompilationTime = a_Time; }
    CWSItemList& GetClasses() { return m_Classes; }
    CWSItemList& GetFunctions() { return m_Functions; }
    CWSItemList& GetGlobals() { return m_Globals; }
    CWSItemList& GetExternals() { return m_Externals; }
    CWSItemList& GetConstObjects() { return m_ConstObjects; }
    CWSStack& GetStack() { return m_Stack; }

private:
    // Checks every frame layout and prepares the code of every script function.
    void Prepare();
    // Runtime error 3004 or 3005 when the arguments do not fit the handler.
    void CheckEventArgs(const CWSMethod& a_Handler, const CWSArgs& a_Args) const;
    // The script log's lines and the error for arguments that do not fit; nothing for those that do.
    [[gnu::cold]] void RaiseEventArgs(const CWSMethod& a_Handler, const CWSArgs& a_Args) const;

    int32_t m_Version = COMPILER_VERSION;
    int32_t m_CompilationTime = 0;
    CWSItemList m_Classes;
    CWSItemList m_Functions;
    CWSItemList m_Globals;
    CWSItemList m_Externals;
    CWSItemList m_ConstObjects;
    // Owns every string and array block of the globals and frames: destroying it
    // frees them, whatever a failed call left behind.
    CWSStack m_Stack;
};
