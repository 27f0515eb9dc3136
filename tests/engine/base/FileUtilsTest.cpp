/*
 * Checks how names are turned into paths of resource files, and which names are turned down. The
 * fixture builds a small resource tree under a temporary folder, with a file of the same name in
 * two search folders so that the text read back tells which one was found. The look-up is a
 * singleton, so its roots and search paths are saved before each test and restored after it.
 */
#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using engine::FileUtils;
namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = FileUtils::getInstance()->getResourceRoots();
        m_savedPaths = FileUtils::getInstance()->getSearchPaths();
        m_root = fs::temp_directory_path() / ("skandor_files_" + std::to_string(::getpid()));
        fs::create_directories(m_root / "images");
        fs::create_directories(m_root / "sounds");
        write("images/a.png", "image");
        write("sounds/a.png", "shadowed");
        write("b.txt", "root");
        FileUtils::getInstance()->setResourceRoots({m_root.string()});
        FileUtils::getInstance()->setSearchPaths({"images", "sounds"});
    }
    void TearDown() override
    {
        FileUtils::getInstance()->setResourceRoots(m_saved);
        FileUtils::getInstance()->setSearchPaths(m_savedPaths);
        fs::remove_all(m_root);
    }
    // The stream closes at the end of the statement, so the text can be read at once. The folder
    // must exist already, as a stream does not create one.
    void write(const std::string& name, const std::string& text) { std::ofstream(m_root / name) << text; }

    fs::path m_root;
    std::vector<std::string> m_saved, m_savedPaths;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot)
{
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->getStringFromFile("a.png"), "image");
    EXPECT_EQ(files->getStringFromFile("b.txt"), "root");
    // With the order reversed, the same name leads to the other file.
    files->setSearchPaths({"sounds", "images"});
    EXPECT_EQ(files->getStringFromFile("a.png"), "shadowed");
    // A failed look-up gives an empty path, and reading such a name gives empty data.
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    const std::string absolute = (m_root / "sounds/a.png").string();
    EXPECT_EQ(files->fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files->getDataFromFile("missing.png").empty());
}

TEST_F(FileUtilsTest, OnlyRegularFilesAreFoundByAnyName)
{
    // A picture named by a resource file as a pipe would wait for a writer for ever.
    fs::create_directories(m_root / "images");
    ASSERT_EQ(::mkfifo((m_root / "pipe.png").c_str(), 0644), 0);
    FileUtils* files = FileUtils::getInstance();
    // Pipe, folder and device, by relative and by absolute name: each exists, so it is the kind of
    // file that rules it out.
    for (const std::string& name : {std::string("pipe.png"), (m_root / "pipe.png").string(), std::string("images"),
                                    (m_root / "images").string(), std::string("/dev/zero")})
        EXPECT_EQ(files->fullPathForFilename(name), "") << name;
    // Reading has to go through the same check, or this call would block on the pipe.
    EXPECT_TRUE(files->getDataFromFile((m_root / "pipe.png").string()).empty());
}

TEST_F(FileUtilsTest, AResourceFileNamesOnlyFilesBesideOrBelowIt)
{
    // No file is written for this test: the answer comes from the names alone. "images_other"
    // begins with the text "images", so a plain prefix comparison would let it through; the match
    // has to end at a folder boundary.
    const std::string atlas = (m_root / "images" / "atlas.plist").string();
    const std::string images = (m_root / "images").string();
    const struct {
        std::string name;
        bool allowed;
    } cases[] = {
        {"atlas.png", true},
        {"../atlas.png", true}, // relative: refused by the look-up itself
        {images + "/atlas.png", true},
        {images + "/deeper/atlas.png", true},
        {images + "/../b.txt", false},
        {images + "_other/atlas.png", false},
        {"/etc/passwd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtils::isNameWithinResources(c.name, atlas), c.allowed) << c.name;
}

TEST_F(FileUtilsTest, NamesCannotClimbOutOfTheResourceFolders)
{
    write("images/../../escape.txt", "x"); // lands beside the root
    // The file really exists there, so the empty result comes from the refusal and not from a
    // failed search.
    EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("../escape.txt"), "");
    // This name would end up inside the root, at an existing file, and is refused all the same for
    // its "..".
    EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("images/../b.txt"), "");
    // The file lies outside m_root, so TearDown would not remove it.
    fs::remove(m_root.parent_path() / "escape.txt");
}
