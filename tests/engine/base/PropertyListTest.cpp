/*
 * Writes small property lists to temporary files, reads them back and checks either the tree of
 * values or the reported problem. PropertyList::read returns nothing on failure and puts the
 * reason in its error argument. The settings getters work differently: they always return a usable
 * value and gather the first problem in a string that the caller passes to each call. Texts given
 * to writePlist leave out the <plist> element, while those given to write are complete files, so
 * that the root itself can be wrong.
 */
#include "engine/base/PropertyList.h"

#include "../scene/ResourceFiles.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PropertyListTest, ReadsEveryValueType)
{
    ResourceFiles files;
    const std::string path = files.writePlist("all.plist", R"(
<dict>
  <!-- comments are ignored -->
  <key>name</key><string>main &amp; more</string>
  <key>count</key><integer> -12 </integer>
  <key>rate</key><real>2.5e-1</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>colour</key><array><real>1</real><integer>0</integer></array>
  <key>frames</key><dict><key>a</key><dict/></dict>
</dict>)");
    std::string error;
    const std::optional<PropertyList> list = PropertyList::read(path, error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->getType(), PropertyList::Type::Dict);
    ASSERT_EQ(list->getEntries().size(), 7u);
    EXPECT_EQ(list->getEntries()[0].first, "name"); // file order is kept
    EXPECT_EQ(list->find("name")->getString(), "main & more");
    // The spaces around the number in the file are ignored.
    EXPECT_EQ(list->find("count")->getNumber(), -12.0);
    EXPECT_EQ(list->find("count")->getType(), PropertyList::Type::Integer);
    // 0.25 is exact in binary, so an equality check is sound.
    EXPECT_EQ(list->find("rate")->getNumber(), 0.25);
    EXPECT_EQ(list->find("on")->getBool(), true);
    EXPECT_EQ(list->find("off")->getBool(), false);
    const auto& colour = list->find("colour")->getItems();
    ASSERT_EQ(colour.size(), 2u);
    EXPECT_EQ(colour[0].getNumber(), 1.0);
    EXPECT_EQ(list->find("frames")->find("a")->getType(), PropertyList::Type::Dict);
    // A missing key gives null, so find may be followed by -> only for keys known to be there.
    EXPECT_EQ(list->find("missing"), nullptr);
    // Asking for the wrong type gives no value, which is not the same as a value of 0.
    EXPECT_FALSE(list->find("name")->getNumber()); // a string is not a number
}

TEST(PropertyListTest, SettingsFallBackWhenAbsentAndReportTheWrongType)
{
    ResourceFiles files;
    std::string error;
    const auto list = PropertyList::read(
        files.writePlist("s.plist", "<dict><key>speed</key><string>fast</string><key>n</key><real>3</real></dict>"),
        error);
    ASSERT_TRUE(list) << error;
    std::string problem;
    EXPECT_EQ(list->getNumber("n", 7, problem), 3);
    // An absent key is normal and quietly gives the fallback; only a value of the wrong type is a
    // problem.
    EXPECT_EQ(list->getNumber("absent", 7, problem), 7);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(list->getNumber("speed", 7, problem), 7);
    EXPECT_EQ(problem, "'speed' is not a number");
    // 'n' is a number, so this is a second wrong type. The fallback comes back, but the string
    // already holds a problem and is left as it is.
    EXPECT_FALSE(list->getBool("n", false, problem));
    EXPECT_EQ(problem, "'speed' is not a number"); // the first problem is kept
}

TEST(PropertyListTest, RejectsMalformedFilesWithTheProblem)
{
    // Most texts here are well-formed XML that breaks a rule of property lists, so the message
    // names the rule and the key or value. Text such as "nan" is refused as a real, although
    // parseNumber accepts it.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"<plist><dict><key>a</key></dict></plist>", "key 'a' has no value"},
        {"<plist><dict><key>a</key><integer>1x</integer></dict></plist>", "bad integer '1x'"},
        {"<plist><dict><key>a</key><real>nan</real></dict></plist>", "bad real 'nan'"},
        {"<plist><dict><string>a</string><true/></dict></plist>", "<string> where a <key> belongs"},
        {"<plist><dict><key>a</key><true/><key>a</key><false/></dict></plist>", "key 'a' appears twice"},
        // A file's text is quoted with its control bytes escaped.
        {"<plist><dict><key>\x1b[2J</key><true/><key>\x1b[2J</key><false/></dict></plist>",
         "key '\\x1b[2J' appears twice"},
        {"<plist><dict><key>a</key><date>2013</date></dict></plist>", "unexpected <date>"},
        {"<plist><array>text<true/></array></plist>", "stray text 'text'"},
        {"<plist><true/><false/></plist>", "<plist> must hold exactly one value"},
        {"<plist></plist>", "<plist> must hold exactly one value"},
        {"<dict/>", "not a property list (no <plist> root)"},
    };
    ResourceFiles files;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PropertyList::read(files.write("bad.plist", c.text), error)) << c.text;
        EXPECT_EQ(error, c.problem) << c.text;
    }
    std::string error;
    // Here the XML itself is broken, as the elements are never closed, so the message gives the
    // position in the file instead.
    EXPECT_FALSE(PropertyList::read(files.write("broken.plist", "<plist><dict>"), error));
    EXPECT_NE(error.find("at byte"), std::string::npos) << error;
    // A file that cannot be opened is reported in the same way, with a reason.
    EXPECT_FALSE(PropertyList::read(files.path("absent.plist"), error));
    EXPECT_FALSE(error.empty());
}

TEST(PropertyListTest, RefusesNestingDeeperThanItsFilesUse)
{
    // The 100 arrays are closed properly, so nothing but the limit on depth can make this file
    // fail.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<array>";
    for (int i = 0; i < 100; ++i)
        deep += "</array>";
    ResourceFiles files;
    std::string error;
    EXPECT_FALSE(PropertyList::read(files.writePlist("deep.plist", deep), error));
    EXPECT_EQ(error, "values nested too deeply");
}
