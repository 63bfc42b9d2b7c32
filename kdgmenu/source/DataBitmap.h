#pragma once
// The menu's pictures by name: a loose file of the bitmap folder wins over an entry of
// the resource archive with the same name, so single pictures can be replaced without
// rebuilding the archive.

#include "DataResourceMgr.h"

#include "vcl/Image.h"

#include <string>

class TBitmapManager : public vcl::TObject
{
public:
    // a_Folder ends with a backslash. The resource manager is not owned.
    TBitmapManager(TResourceManager* a_ResourceManager, std::string a_Folder);

    // a_Name + ".bmp" / ".tga" from the folder, else from the archive. False, with the
    // trace error "Unable to load: <file>", when neither has it (or the name is not a
    // bare name); the object then keeps what it held.
    bool GetBitmapFromFile(const std::string& a_Name, vcl::TBitmap* a_Bitmap);
    bool GetTargaFromFile(const std::string& a_Name, TTarga* a_Targa);
    // GetBitmapFromFile into the bitmap of the image's picture.
    bool GetImgBitmapFromFile(vcl::TImage* a_Image, const std::string& a_Name);

    const std::string& Folder() const { return m_Folder; }

private:
    template <class Picture, class FromArchive>
    bool GetPicture(const std::string& a_File, Picture& a_Picture, FromArchive a_FromArchive);

    TResourceManager* m_ResourceManager;
    std::string m_Folder;
};
