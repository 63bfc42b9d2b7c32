#pragma once
// The picture: holds one image, either a picture read from a file, whose class is
// chosen from the registry of picture file formats by the file name's extension, or a
// bitmap. Picture classes register themselves with an extension and a description
// when their module starts. The picture owns its image.

#include "vcl/Bitmap.h"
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

    // The picture read from a file; null while the picture is empty or holds a bitmap.
    TDIB* Graphic() const { return m_Graphic.get(); }
    // The bitmap the picture holds; an empty one replaces whatever else it held.
    TBitmap& Bitmap();
    // The size of what the picture holds; 0 x 0 when it holds nothing.
    int Width() const;
    int Height() const;
    // Draws what the picture holds stretched into a_Rect; nothing when it is empty.
    void StretchDraw(TCanvas& a_Canvas, const RECT& a_Rect) const;
    // Reads the file into a new image of the class registered for its extension, which
    // replaces the old one only once it has been read. An extension without a class
    // raises EInvalidGraphic "Unknown picture file extension (.<ext>)".
    void LoadFromFile(const std::string& a_FileName);

    // Fires after a file was read, the bitmap came, or the bitmap changed.
    const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent a_Event) { m_OnChange = a_Event; }

private:
    void Changed(TObject* a_Sender = nullptr);

    std::unique_ptr<TDIB> m_Graphic;
    std::unique_ptr<TBitmap> m_Bitmap;
    TNotifyEvent m_OnChange;
};
} // namespace vcl
