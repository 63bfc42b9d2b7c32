#pragma once
// The base of the picture classes: a size, transparency, drawing stretched into a
// rectangle, reading and writing through streams and files, and a change event that
// the picture's holder installs to hear when the picture changes as a whole.

#include "vcl/NotifyEvent.h"
#include "vcl/Streams.h"

#include "win32/Rect.h"

#include <string>

namespace vcl
{
class TCanvas;

class TGraphic : public TObject
{
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Transparent() const = 0;
    virtual void SetTransparent(bool a_Value) = 0;

    // The picture scaled into a_Rect; nothing when it is empty.
    virtual void Draw(TCanvas& a_Canvas, const RECT& a_Rect) const = 0;

    virtual void LoadFromStream(TStream& a_Stream) = 0;
    virtual void SaveToStream(TStream& a_Stream) const = 0;
    // Reads the file through LoadFromStream, then fires the change event.
    virtual void LoadFromFile(const std::string& a_FileName);
    virtual void SaveToFile(const std::string& a_FileName) const;

    const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent a_Event) { m_OnChange = a_Event; }

protected:
    // Fires the change event with the picture as sender.
    void Changed();

private:
    TNotifyEvent m_OnChange;
};
} // namespace vcl
