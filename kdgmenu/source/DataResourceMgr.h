#pragma once
// The menu's access to its resource archive "<base>.ind" / "<base>.img": whether an
// entry exists, and pictures and waves loaded from an entry. The archive is opened
// by the constructor and closed by the destructor; there is one per process.

#include "Targa.h"
#include "WexWave.h"

#include "vcl/Bitmap.h"

#include <string>

class TResourceManager : public vcl::TObject
{
public:
    // A missing or damaged archive offers no entries; the trace says why.
    explicit TResourceManager(const std::string& a_Base);
    ~TResourceManager() override;

    bool EntryExists(const std::string& a_Name) const;
    // Each loads the entry a_Name into the object. An entry that cannot be opened is
    // an assertion failure "failed: <operation> : <name>"; so is a missing object.
    void GetBitmap(const std::string& a_Name, vcl::TBitmap* a_Bitmap);
    void GetTarga(const std::string& a_Name, TTarga* a_Targa);
    void GetWav(const std::string& a_Name, TWexWave* a_Wave);

    static constexpr const char* INDEX_EXTENSION = ".ind";
    static constexpr const char* DATA_EXTENSION = ".img";
};
