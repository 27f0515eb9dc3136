// Any bytes as the player's settings file. Loading never crashes; a file the store cannot read is moved
// aside byte for byte, never lost; a file it can read is left as it was, and copied byte for byte before
// a save that would drop or rewrite some of it; and whatever it then saves it reads back on the next start.
#include "FuzzFiles.h"

#include "engine/storage/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files the store moved aside (kind "corrupt") or copied before a save ("before").
std::vector<fs::path> keptBeside(const std::string& dir, const std::string& kind)
{
    std::vector<fs::path> found;
    for (const fs::directory_entry& item : fs::directory_iterator(dir))
        if (item.path().filename().string().rfind("settings.xml." + kind + "-", 0) == 0)
            found.push_back(item.path());
    return found;
}

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFiles files;
    const std::string original(reinterpret_cast<const char*>(data), size);
    for (const char* kind : {"corrupt", "before"})
        for (const fs::path& old : keptBeside(files.dir(), kind))
            fs::remove(old);
    const std::string path = files.write("settings.xml", data, size);

    SettingsStore* store = SettingsStore::getInstance();
    store->reset();
    store->setPath(path);
    store->getStringForKey("player");
    const std::vector<fs::path> aside = keptBeside(files.dir(), "corrupt");
    if (fs::exists(path))
        require(aside.empty() && contentsOf(path) == original);
    else
        require(aside.size() == 1 && contentsOf(aside[0]) == original);

    // A save after that start, then the next start: it must read the store's own file.
    store->setStringForKey("fuzz.written", "a value\r\n<&>");
    store->setIntegerForKey("fuzz.count", -7);
    require(store->flush());
    const std::vector<fs::path> copies = keptBeside(files.dir(), "before");
    require(copies.size() <= 1 && (copies.empty() || (aside.empty() && contentsOf(copies[0]) == original)));
    store->reset();
    store->setPath(path);
    require(store->getStringForKey("fuzz.written") == "a value\r\n<&>");
    require(store->getIntegerForKey("fuzz.count") == -7);
    require(keptBeside(files.dir(), "corrupt").size() == aside.size());
    if (!aside.empty())
        require(contentsOf(aside[0]) == original);
    store->reset();
    return 0;
}
