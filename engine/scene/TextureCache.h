#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <set>
#include <string>

namespace engine {

class Image;
class Texture;

// Textures shared by name. Files are found through the resource search paths and keyed by their full
// path, so two names for one file share one texture; generated images are keyed by the name given.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture for the file, loading it on first use; null when the file is missing or cannot
    // be decoded. Each such file is logged once, and one that could not be decoded is not read again
    // until it leaves the cache with removeTextureForKey() or removeAllTextures(). A picture's pixels
    // are decoded when it is first drawn: one found broken then draws nothing.
    Texture* addImage(const std::string& file);
    // Caches a generated image under key, replacing any texture of that key.
    Texture* addImage(const std::string& key, const Image& image);
    Texture* getTextureForKey(const std::string& key) const;
    // Sprites still showing the texture keep it alive; the cache only lets go of it.
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // A picture whose pixels could not be decoded: asked for again, it is not read again.
    void noteUnreadable(const std::string& path) { m_failed.insert(path); }

private:
    TextureCache() = default;
    // The found path, or the name itself when there is none: used at once, while both live.
    const std::string& keyFor(const std::string& name) const;

    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_failed; // names not found and paths that could not be decoded
};

} // namespace engine
