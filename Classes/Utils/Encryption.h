#pragma once

#include <string>

// A byte scrambler for text kept on the device. Scrambling twice with the same key gives the text back.
class Encryption
{
public:
    Encryption() = delete;

    // Every byte of text XORed with the low 8 bits of key; the result has the same length. A null
    // text gives an empty result.
    static std::string xorCalc(int key, const char* text);
    // The same for a text that may hold NUL bytes, as a scrambled text does whenever one of its bytes
    // equals the key's: pass such a result back through this form to get the whole text again.
    static std::string xorCalc(int key, const std::string& text);
};
