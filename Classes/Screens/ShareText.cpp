/*
 * Builds the text to share by formatting the score into a sentence and appending the stored page
 * address.
 */
#include "Classes/Screens/ShareText.h"

#include "engine/storage/SettingsStore.h"

#include <cstdio>

std::string ShareText::compose(const char* sentence, long long score)
{
    // Measures first so that the sentence fits whole; a failed measure gives an empty one.
    const int length = std::snprintf(nullptr, 0, sentence, score);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, sentence, score);
    return text + gamePage();
}

std::string ShareText::gamePage()
{
    return engine::SettingsStore::getInstance()->getStringForKey(kGamePageKey, kDefaultGamePage);
}
