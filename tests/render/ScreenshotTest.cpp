// The README's screenshots are what the game draws: each screen shape's session (a <shape>.replay in
// docs/screenshots) is played again by docs/screenshots/take.sh into a folder of the test's own, and
// every picture is compared with the committed one within PictureDifference's tolerance.
#include "PictureDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kScreenshots = SCREENSHOTS;

// Finds the test parameters while the tests are being registered, so a new .replay file adds a
// test with no change here. Directory order is unspecified; sorting keeps the order of the tests
// steady.
std::vector<std::string> shapes()
{
    std::vector<std::string> found;
    for (const fs::directory_entry& item : fs::directory_iterator(kScreenshots))
        if (item.path().extension() == ".replay")
            found.push_back(item.path().stem().string());
    std::sort(found.begin(), found.end());
    return found;
}

// The pictures of one shape in a folder, by name.
std::vector<std::string> picturesOf(const fs::path& folder, const std::string& shape)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        // rfind from position 0 matches only at the start of the name. The hyphen keeps a shape
        // "tab" from claiming "tablet-1.png".
        if (name.rfind(shape + "-", 0) == 0 && item.path().extension() == ".png")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ScreenshotTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenshotTest, TheCommittedPicturesAreWhatTheGameDraws)
{
    const std::string shape = GetParam();
    // One folder for each shape keeps shapes tested side by side apart. It is emptied first, or
    // pictures left by a failed run would be counted as new ones.
    const fs::path taken = fs::temp_directory_path() / ("screenshots-" + shape);
    fs::remove_all(taken);
    const std::string command = "SKANDOR_EXECUTABLE='" SKANDOR_EXECUTABLE "' '" + (kScreenshots / "take.sh").string() +
                                "' '" + taken.string() + "' " + shape;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string retake = "If the change is meant, take the screenshots again (docs/screenshots/take.sh), "
                               "review and commit them.";
    const std::vector<std::string> names = picturesOf(taken, shape);
    // Not fatal, so the pictures found in the new folder are still compared and one run reports
    // every difference.
    EXPECT_EQ(names, picturesOf(kScreenshots, shape)) << "take.sh makes other pictures than are committed. " << retake;
    for (const std::string& name : names) {
        engine::Image now, committed;
        ASSERT_TRUE(now.load((taken / name).string()));
        if (!committed.load((kScreenshots / name).string()))
            continue; // reported above
        const PictureDifference difference(now, committed);
        EXPECT_TRUE(difference.withinTolerance())
            << "docs/screenshots/" << name << " is not what the game draws: " << difference.describe()
            << ". The picture it draws is in " << (taken / name).string() << ". " << retake;
    }
    // After a failure the folder stays, since the messages point to the pictures in it.
    if (!HasFailure())
        fs::remove_all(taken);
}

// The shape becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, so the .replay files must be named that way.
INSTANTIATE_TEST_SUITE_P(EachShape, ScreenshotTest, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<std::string>& each) { return each.param; });

} // namespace
