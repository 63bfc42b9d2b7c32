#pragma once
// CKdFreshPress: a held input taken as an answer only once it has been up since the
// question opened, so that a key still held from before the question is not read as
// the player's answer to it. The question owns one for each input it reads.

class CKdFreshPress
{
public:
    // The question opens; a_Held: the input is down at that moment.
    void Open(bool a_Held) { m_Released = !a_Held; }
    // The input read again (a_Held: it is down now): true while it is down and has been
    // up since the question opened.
    bool Counts(bool a_Held)
    {
        if (!a_Held)
            m_Released = true;
        return a_Held && m_Released;
    }

private:
    bool m_Released = true;
};
