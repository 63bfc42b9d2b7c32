/*
 * Holds either an image read from a file or a bitmap, never both: filling one member resets the
 * other. Reading a file looks its extension up in a registry shared by the whole program and lets
 * the registered factory make the empty image, which then loads itself. Changes of either kind end
 * in Changed, which passes them on with the picture as sender.
 */
#include "vcl/Picture.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace vcl
{
namespace
{
struct TFileFormat
{
    std::string Description;
    TGraphicFactory Factory;
};

std::map<std::string, TFileFormat>& FileFormats()
{
    // Being local, the map is built on first use, so modules can register formats during static
    // initialisation whatever their order.
    static std::map<std::string, TFileFormat> formats;
    return formats;
}

std::string LowerCase(std::string a_Text)
{
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return a_Text;
}

// The extension after the last dot of the last path component; empty without one.
std::string ExtensionOf(const std::string& a_FileName)
{
    const size_t dot = a_FileName.rfind('.');
    const size_t separator = a_FileName.find_last_of("\\/");
    // A dot before the last separator belongs to a directory: "a.b/c" has no extension, while
    // "a.b/c.BMP" gives "BMP".
    if (dot == std::string::npos || (separator != std::string::npos && separator > dot))
    {
        return {};
    }
    return a_FileName.substr(dot + 1);
}
} // namespace

void TPicture::RegisterFileFormat(const std::string& a_Extension, const std::string& a_Description,
                                  TGraphicFactory a_Factory)
{
    FileFormats()[LowerCase(a_Extension)] = TFileFormat{a_Description, std::move(a_Factory)};
}

void TPicture::UnregisterFileFormat(const std::string& a_Extension)
{
    FileFormats().erase(LowerCase(a_Extension));
}

std::string TPicture::FileFormatDescription(const std::string& a_Extension)
{
    const auto found = FileFormats().find(LowerCase(a_Extension));
    return found != FileFormats().end() ? found->second.Description : std::string();
}

void TPicture::LoadFromFile(const std::string& a_FileName)
{
    const std::string extension = ExtensionOf(a_FileName);
    const auto found = FileFormats().find(LowerCase(extension));
    if (found == FileFormats().end())
    {
        // The message quotes the extension in the letter case the caller gave.
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    }
    std::unique_ptr<TDIB> graphic = found->second.Factory();
    // The image loads while still held locally, so if loading raises, the picture keeps its old
    // content and OnChange doesn't fire.
    graphic->LoadFromFile(a_FileName);
    m_Graphic = std::move(graphic);
    // This destroys the bitmap, so a reference obtained from Bitmap() earlier is no longer valid.
    m_Bitmap.reset();
    Changed();
}

TBitmap& TPicture::Bitmap()
{
    if (!m_Bitmap)
    {
        m_Graphic.reset();
        m_Bitmap = std::make_unique<TBitmap>();
        // Later edits of the bitmap reach the picture's OnChange through this link.
        m_Bitmap->SetOnChange(TNotifyEvent::Of<&TPicture::Changed>(this));
        Changed();
    }
    return *m_Bitmap;
}

int TPicture::Width() const
{
    return m_Bitmap ? m_Bitmap->Width() : m_Graphic ? m_Graphic->Width() : 0;
}

int TPicture::Height() const
{
    return m_Bitmap ? m_Bitmap->Height() : m_Graphic ? m_Graphic->Height() : 0;
}

void TPicture::StretchDraw(TCanvas& a_Canvas, const RECT& a_Rect) const
{
    if (m_Bitmap)
    {
        a_Canvas.StretchDraw(a_Rect, *m_Bitmap);
    }
    else if (m_Graphic)
    {
        a_Canvas.StretchDraw(a_Rect, *m_Graphic);
    }
}

void TPicture::Changed(TObject*)
{
    if (m_OnChange.Method != nullptr)
    {
        m_OnChange(this);
    }
}
} // namespace vcl
