/*
 * Guards INI reads: both overridden reads run CheckValue before the inherited read, and TIniObject
 * opens such a file for the load and save steps of its subclasses.
 */
#include "IniStuff.h"

#include "CoolBug.h"
#include "vcl/IniFileBatch.h"

std::string TSafeIniFile::ReadString(const std::string& a_Section, const std::string& a_Ident,
                                     const std::string& a_Default)
{
    CheckValue(a_Section, a_Ident);
    return vcl::TIniFile::ReadString(a_Section, a_Ident, a_Default);
}

int32_t TSafeIniFile::ReadInteger(const std::string& a_Section, const std::string& a_Ident, int32_t a_Default)
{
    CheckValue(a_Section, a_Ident);
    return vcl::TIniFile::ReadInteger(a_Section, a_Ident, a_Default);
}

void TSafeIniFile::CheckValue(const std::string& a_Section, const std::string& a_Ident)
{
    const char* name = FileName().c_str();
    // A missing file has no sections either, so both cases land here and FileExists only picks the
    // message.
    if (!SectionExists(a_Section))
    {
        if (FileExists())
        {
            Debug().WriteError(
                vcl::Format("\"%s\", Section [%s] does not exist!!!", name, a_Section.c_str()));
            throw vcl::Exception(vcl::Format("\"%s\", Section [%s] does not exist", name, a_Section.c_str()));
        }
        const std::string text = vcl::Format("\"%s\", does not exist", name);
        Debug().WriteError(text);
        throw vcl::Exception(text);
    }
    // Nothing is thrown here: the calling read goes on to the inherited one with a_Default.
    if (!ValueExists(a_Section, a_Ident))
    {
        Debug().WriteError(vcl::Format("\"%s\", [%s], Identifier \"%s\" does not exist", name,
                                       a_Section.c_str(), a_Ident.c_str()));
    }
}

void TIniObject::LoadFromFile(const std::string& a_Path)
{
    TSafeIniFile file(a_Path);
    DoLoadFromFile(file);
}

void TIniObject::SaveToFile(const std::string& a_Path)
{
    // Commit is reached only when DoSaveToFile returns normally; an exception from it leaves the
    // batch uncommitted.
    vcl::TIniFileBatch batch;
    TSafeIniFile file(a_Path);
    DoSaveToFile(file);
    batch.Commit();
}
