/*
 * Gives a run without a window its folders, saves pictures of its frames and counts how long the
 * result has been shown. preparePictures comes first: until it succeeds m_folder is empty, and
 * saving does nothing yet counts as success. afterFrame then saves at a fixed interval, and atEnd
 * adds the last frame if it is not saved yet.
 */
#include "host/HeadlessFallback.h"

#include "engine/platform/SdlRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kPicturePrefix = "frame-";

std::string pictureName(unsigned frame)
{
    char name[32];
    // Padding to four digits keeps the files in frame order when sorted by name up to frame 9999:
    // frame 60 is frame-0060.png.
    std::snprintf(name, sizeof name, "%s%04u.png", kPicturePrefix, frame);
    return name;
}

} // namespace

std::string HeadlessFallback::pictureFolder()
{
    // The XDG rules ignore a relative cache home.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return (fs::path(xdg) / "skandor" / "headless").string();
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. The user database is asked next, and /tmp is the last resort.
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/tmp";
    }
    return (fs::path(home) / ".cache" / "skandor" / "headless").string();
}

bool HeadlessFallback::preparePictures(std::string& why)
{
    const std::string folder = pictureFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        why = "cannot make " + folder + ": " + ec.message();
        return false;
    }
    // Only this run's pictures stay, so the folder never grows and never mixes two runs.
    for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        // Both the prefix and the extension must match, so the data folder and other files in here
        // are kept. A picture that cannot be removed does not fail the preparation.
        if (name.rfind(kPicturePrefix, 0) == 0 && item.path().extension() == ".png")
            fs::remove(item.path(), ec);
    }
    m_folder = folder;
    return true;
}

std::string HeadlessFallback::freshDataFolder(std::string& why)
{
    const std::string folder = (fs::path(pictureFolder()) / "data").string();
    std::error_code ec;
    // Removing a folder that does not exist is no error, so a first run passes too. Creating it
    // also makes its parents, so this does not depend on preparePictures having run.
    fs::remove_all(folder, ec);
    if (!ec)
        fs::create_directories(folder, ec);
    if (ec) {
        why = "cannot make " + folder + ": " + ec.message();
        return "";
    }
    return folder;
}

bool HeadlessFallback::resultShownLongEnough(bool resultShown)
{
    // Only frames in a row count: a single frame without the result starts the count again from 0.
    m_resultFrames = resultShown ? m_resultFrames + 1 : 0;
    return m_resultFrames >= kResultFrames;
}

bool HeadlessFallback::afterFrame(unsigned frame, engine::SdlRenderer& renderer)
{
    // Frames between two pictures return true without saving, so false means that a save was tried
    // and failed. Frame 0 is a multiple as well and gets a picture.
    return frame % kFramesBetweenPictures != 0 || save(frame, renderer);
}

bool HeadlessFallback::atEnd(unsigned frames, engine::SdlRenderer& renderer)
{
    if (frames == 0 || m_folder.empty())
        return true;
    // frames is a count, so the last index is one less: after 150 frames it is 149. A last frame
    // that afterFrame has already saved is not written twice.
    const bool ok = int(frames - 1) == m_lastSaved || save(frames - 1, renderer);
    std::cerr << "skandor: the headless run's pictures of frames 0 to " << frames - 1 << " (one a second and the "
              << "last) are in " << m_folder << '\n';
    return ok;
}

bool HeadlessFallback::save(unsigned frame, engine::SdlRenderer& renderer)
{
    if (m_folder.empty())
        return true;
    const std::string path = (fs::path(m_folder) / pictureName(frame)).string();
    if (!renderer.saveFrame(path)) {
        std::cerr << "skandor: cannot save frame " << frame << " as " << path << '\n';
        return false;
    }
    // Noted only after a successful save, so atEnd tries the last frame again if its first save
    // failed.
    m_lastSaved = int(frame);
    return true;
}
