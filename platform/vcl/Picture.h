#pragma once
// The picture: holds one image whose class is chosen from the registry of picture file
// formats by the file name's extension. Picture classes register themselves with an
// extension and a description when their module starts.

#include "vcl/Dib.h"

#include <functional>
#include <memory>
#include <string>

namespace vcl
{
using TGraphicFactory = std::function<std::unique_ptr<TDIB>()>;

class TPicture : public TObject
{
public:
    // a_Extension without the dot; letter case does not count. A second registration
    // of an extension replaces the first.
    static void RegisterFileFormat(const std::string& a_Extension, const std::string& a_Description,
                                   TGraphicFactory a_Factory);
    static void UnregisterFileFormat(const std::string& a_Extension);
    // The description registered for the extension; empty when there is none.
    static std::string FileFormatDescription(const std::string& a_Extension);

    // Null while the picture is empty.
    TDIB* Graphic() const { return m_Graphic.get(); }
    // Reads the file into a new image of the class registered for its extension, which
    // replaces the old one only once it has been read. An extension without a class
    // raises EInvalidGraphic "Unknown picture file extension (.<ext>)".
    void LoadFromFile(const std::string& a_FileName);

private:
    std::unique_ptr<TDIB> m_Graphic;
};
} // namespace vcl
