#pragma once
// CZephCommMessage: one entry of the communicator's message catalogue: the key it is
// found by, the text fetched once at construction in the language current then, the
// text laid out into the printer's characters at its first print, its opacity and how
// often it may still be said. The message owns the list of characters, not the
// characters, which belong to the printer; the communicator owns the message.

#include "WexObject.h"
#include "ZephTextPrinter.h"

#include <string>

class CZephEngine;

// The key of a text message: "%s:%s:%s" with the text number's key, the argument and
// "TRUE" or "FALSE".
std::string ZephMakeTextMessageKey(int a_TextNumber, const std::string& a_Argument, bool a_Definite);

class CZephCommMessage : public CWexObject
{
public:
    // A named message: the name is the key, the text is the language file's "Text" +
    // name. A say limit of 0 means no limit.
    CZephCommMessage(const std::string& a_Name, int a_SayLimit);
    // A message of a numbered game text with its argument and article.
    CZephCommMessage(int a_TextNumber, const std::string& a_Argument, bool a_Definite, int a_SayLimit);
    ~CZephCommMessage() override = default;
    CZephCommMessage(const CZephCommMessage&) = delete;
    CZephCommMessage& operator=(const CZephCommMessage&) = delete;

    // Lays the text out in the rectangle (fractions of the screen).
    void InitChars(const CZephTextPrinter& a_Printer, float a_Left, float a_Right, float a_Top,
                   float a_Bottom);
    // Inside a frame: lays the text out at the first print, with this rectangle, then
    // draws the laid-out characters with the message's alpha.
    void Print(CZephEngine& a_Engine, const CZephTextPrinter& a_Printer, float a_Left, float a_Right,
               float a_Top, float a_Bottom);

    // Clamped into 0 to 255; not a number gives 0.
    void SetAlpha(float a_Alpha);
    float GetAlpha() const { return m_Alpha; }

    const std::string& GetKey() const { return m_Key; }
    const std::string& GetText() const { return m_Text; }
    int GetSayLimit() const { return m_SayLimit; }
    int GetSayCount() const { return m_SayCount; }
    void IncreaseSayCount() { ++m_SayCount; }
    bool GetInitedChars() const { return m_InitedChars; }
    const CZephTextPrinter::CharacterList& GetCharacters() const { return m_Characters; }

private:
    float m_Alpha = 0.0f;
    CZephTextPrinter::CharacterList m_Characters;
    std::string m_Key;
    std::string m_Text;
    bool m_InitedChars = false;
    int m_SayLimit;
    int m_SayCount = 0;
};
