/*
 * XORs each byte of a string with one mask byte, so the same call both scrambles and restores.
 */
#include "Classes/Utils/Encryption.h"

std::string Encryption::xorCalc(int key, const char* text)
{
    // The copy stops at the first NUL in text.
    return text ? xorCalc(key, std::string(text)) : std::string();
}

std::string Encryption::xorCalc(int key, const std::string& text)
{
    const char mask = static_cast<char>(key & 0xFF);
    std::string result = text;
    for (char& byte : result)
        byte = static_cast<char>(byte ^ mask);
    return result;
}
