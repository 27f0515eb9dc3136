#pragma once

#include <string>

// What the share buttons hand to the host: a sentence carrying a score, then the game page's address.
class ShareText
{
public:
    ShareText() = delete;

    // The settings-store key of the game page's address; a player or a build may point it elsewhere.
    static constexpr const char* kGamePageKey = "GAME_PAGE_URL";
    static constexpr const char* kDefaultGamePage = "https://play.google.com/store/apps/details?id=com.tellmar.Skandor";

    // sentence holds one %lld for the score. The address is appended as it stands, so a "%" in it
    // (common in addresses) is never read as a conversion.
    static std::string compose(const char* sentence, long long score);
    static std::string gamePage();
};
