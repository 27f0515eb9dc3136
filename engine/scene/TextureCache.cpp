/*
 * Hands out one shared texture per picture and remembers the pictures that failed. A file request
 * turns the name into a full path, then tries the textures held, then the failures, and only then
 * goes to the file. A generated image goes straight in under its own key. The pointers returned
 * are borrowed, so a caller that keeps one past its removal needs a reference of its own.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"
#include "engine/platform/Image.h"
#include "engine/scene/Texture.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    // Never destroyed: at exit the renderer its textures live in may be gone already.
    static auto* cache = new TextureCache();
    return cache;
}

const std::string& TextureCache::keyFor(const std::string& name) const
{
    const std::string& path = FileUtils::getInstance()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

Texture* TextureCache::addImage(const std::string& file)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        // insert() reports true only for a name not yet in the set: a missing file is logged once,
        // though it is searched for again on each call.
        if (m_failed.insert(file).second)
            log("image %s not found in the resource search paths", printableText(file, 200).c_str());
        return nullptr;
    }
    const auto found = m_textures.find(path);
    if (found != m_textures.end())
        return found->second.get();
    // A screen asks for its broken picture again and again; the decoder would report it every time.
    if (m_failed.count(path))
        return nullptr;
    Texture* texture = Texture::createFromFile(path);
    if (!texture) {
        m_failed.insert(path);
        return nullptr;
    }
    m_textures[path] = texture;
    return texture;
}

Texture* TextureCache::addImage(const std::string& key, const Image& image)
{
    Texture* texture = Texture::create(image);
    if (!texture) {
        log("image %s is empty", printableText(key, 200).c_str());
        return nullptr;
    }
    m_textures[key] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const
{
    const auto found = m_textures.find(keyFor(key));
    return found != m_textures.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    m_textures.erase(keyFor(key));
    // Failures are noted by name when not found and by full path when undecodable, so both forms
    // go. With the path left in, addImage() would go on returning null without reading the file.
    m_failed.erase(key);
    m_failed.erase(keyFor(key));
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
    m_failed.clear();
}

} // namespace engine
