#pragma once
// CZephWSObject: a counted object that stands for something of the sub level in its
// level script, under a name that the game's link table declares. Scripts hold it by
// its handle, a 32-bit number that stays unique for the run; the handle of an object
// that was deleted finds nothing. The sub level keeps its script objects alive while it
// is loaded, and each holds the sub level for its calls.

#include "Wex-Script"
#include "WexRC.h"

#include <cstdint>
#include <string>

class CZephSubLevel;

class CZephWSObject : public CWexRC
{
public:
    ~CZephWSObject() override;
    CZephWSObject(const CZephWSObject&) = delete;
    CZephWSObject& operator=(const CZephWSObject&) = delete;

    // The one entry of every declared method: the object of the handle performs the
    // call. Asserts that the handle finds an object.
    static CWSVnt CallMethod(int32_t a_Object, const CWSArgs& a_Arguments, const char* a_ClassName,
                             const char* a_MethodName);

    // Performs a script call; the value of the script expression.
    virtual CWSVnt DoCall(const CWSArgs& a_Arguments, const std::string& a_ClassName,
                          const std::string& a_MethodName) = 0;
    // The class name, or the class and the script name.
    virtual std::string GetDescription() const;

    // Never the nil object 0.
    int32_t GetHandle() const { return m_Handle; }
    // Null for 0 and for the handle of an object that was deleted.
    static CZephWSObject* FindByHandle(int32_t a_Handle);
    // The sub level that the object was made for.
    CWexRCPointer<CZephSubLevel> GetSubLevel() const;

protected:
    explicit CZephWSObject(CZephSubLevel* a_SubLevel);

private:
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    int32_t m_Handle;
};
