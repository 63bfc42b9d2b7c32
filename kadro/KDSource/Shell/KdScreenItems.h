#pragma once
// The layout items of the game's screens (loading, retry, results): texts and pictures
// that artists place in the screen's own settings file, section "General", in pixels of
// a 640 by 480 virtual screen. CKdScreenLayout reads the items of one such file; the
// items keep what they hold (font, bitmap) as counted references of their screen.

#include "KdScreenRect.h"
#include "ZephBitmap.h"
#include "ZephFont.h"

#include "Bitmap/kyBitmapTypes.h"
#include "Engine/kyRGBA.h"

#include <string>

// The virtual screen of the settings files, and the colour of the screens' texts.
inline constexpr float KD_VIRTUAL_SCREEN_WIDTH = 640.0f;
inline constexpr float KD_VIRTUAL_SCREEN_HEIGHT = 480.0f;
inline constexpr kyRGBA KD_SCREEN_TEXT_COLOR{255.0f, 255.0f, 255.0f, 255.0f};

// A text of a screen. Its font and place are made once, measured with the text it had
// then; the screen replaces the text on every entry.
struct CKdTextItem
{
    // Inside a frame, in opaque white; nothing without a font.
    void Draw() const;

    CWexRCPointer<CZephFont> m_Font;
    SKdScreenRect m_Rect;
    std::string m_Text;
};

// A picture of a screen: a bitmap, where it goes and which pixels of it. A bitmap may
// hold a vertical strip of equally high frames; row r is the frame r source heights
// below the configured one.
struct CKdBitmapItem
{
    // Inside a frame at alpha 255; nothing without a bitmap.
    void Draw(int a_Row = 0) const { DrawAt(m_Destination, a_Row); }
    void DrawAt(const SKdScreenRect& a_Destination, int a_Row) const;
    // Outside a frame: the bitmap registered with the game's empty sub level, in which
    // the screens are drawn, unless it is there already.
    void AddToWorld() const;

    CWexRCPointer<CZephBitmap> m_Bitmap;
    SKdScreenRect m_Destination;
    kyRect m_Source{0, 0, 0, 0};
};

class CZephGameState;

// A screen text of the current language: a_Key of section "General" in its text file,
// "<No Value>" when missing.
std::string KdGetScreenText(const std::string& a_Key);

class CKdScreenLayout
{
public:
    // The screen's file in the settings folder, such as "Loading.ini".
    explicit CKdScreenLayout(const std::string& a_FileName);

    // Sets the text; the first time (no font yet) also makes the font and the place,
    // measured with that text: keys ".Font", ".Size" (8 to 64, times a_SizeFactor),
    // ".X" and ".Y" (negative: centred).
    void LoadTextItem(const std::string& a_Name, CKdTextItem& a_Item, const std::string& a_Text,
                      float a_SizeFactor = 1.0f) const;
    // Reads the place (".X", ".Y", ".Width", ".Height", negative X or Y centred) and the
    // source (".BaseX" ...) and loads ".FileName" + ".bmp" from the bitmaps folder, with
    // "A.bmp" as its alpha when asked. An empty name is no picture; a name that is no
    // bare file name is reported and gives no picture; a file that cannot be loaded
    // fails the bitmap manager's assertion.
    void LoadBitmapItem(const std::string& a_Name, CKdBitmapItem& a_Item, bool a_WithAlpha) const;

    // "FadeInTime" and "FadeOutTime" (seconds, default 1, 0 to 10) as the state's fade
    // times in milliseconds.
    void ReadFadeTimes(CZephGameState& a_State) const;

    // A number of section "General": an integer setting read as a float. A value that
    // is no finite number gives the default; one beyond a million is held there.
    float ReadNumber(const std::string& a_Key, int a_Default) const;

    const std::string& GetIniFileName() const { return m_IniFileName; }

private:
    // Null for no picture.
    CWexRCPointer<CZephBitmap> LoadBitmap(const std::string& a_ItemName, bool a_WithAlpha) const;

    std::string m_IniFileName;
};
