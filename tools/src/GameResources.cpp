/*
 * Builds the complete resource tree: it loads the text sprites, paints the remaining pictures,
 * then writes particle settings, encoded sounds and a font copy. The sprites travel as a map from
 * frame name to canvas, which is sorted into four atlases by name prefix and also supplies
 * pictures reused inside other art. The write method fixes the order, because the individual
 * writers expect their directories to exist already. A failure is raised as an exception and ends
 * the run, leaving files written earlier in place.
 */
#include "tools/src/GameResources.h"

#include "tools/src/BackdropPainter.h"
#include "tools/src/ButtonPainter.h"
#include "tools/src/EffectPainter.h"
#include "tools/src/Music.h"
#include "tools/src/Palette.h"
#include "tools/src/PixelArt.h"
#include "tools/src/Plist.h"
#include "tools/src/SceneryPainter.h"
#include "tools/src/SignPainter.h"
#include "tools/src/SoundEffects.h"
#include "tools/src/SoundFile.h"
#include "tools/src/TextPainter.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace assets {

namespace {

// Art is drawn for content scale 2: a point is two device pixels.
constexpr int pt(int points)
{
    return points * 2;
}

// Faces shared by buttons and badges, so a repeated control keeps its colour between screens, as
// MORE APPS does on the title and result screens.
const Rgba kRed = Rgba::hex(0xc8382c);
const Rgba kGreen = Rgba::hex(0x3f9a4a);
const Rgba kBlue = Rgba::hex(0x3a6fc4);
const Rgba kOrange = Rgba::hex(0xe08a2a);
const Rgba kPurple = Rgba::hex(0x7a4bb0);
const Rgba kGrey = Rgba::hex(0x6c7480);

// The atlas a sprite file belongs to, by the screen prefix of its frame name.
std::string atlasOf(const std::string& frame)
{
    // The second column must match the names given to the Atlas objects in writeImages, which
    // looks its atlases up by this result.
    static const std::pair<const char*, const char*> prefixes[] = {
        {"main_", "main_gameimage_pnt"},
        {"title_", "title_gameimage"},
        {"help_", "help_gameimage"},
        {"ending_", "ending_gameimage"},
    };
    // rfind limited to position 0 is a starts-with test. The prefixes begin with different
    // letters, so at most one can match and their order does not matter.
    for (const auto& [prefix, atlas] : prefixes)
        if (frame.rfind(prefix, 0) == 0)
            return atlas;
    throw std::runtime_error("sprite " + frame + " has no screen prefix (main_, title_, help_ or ending_)");
}

// Looks up a sprite that other art depends on and names the absent source file on failure:
// main_enemy_3_1.png is reported as sprites/main_enemy_3_1.txt. The reference points into the
// caller's map, so the map must outlive its use.
const Canvas& sprite(const std::map<std::string, Canvas>& sprites, const std::string& frame)
{
    auto it = sprites.find(frame);
    if (it == sprites.end())
        throw std::runtime_error("missing art file sprites/" + frame.substr(0, frame.size() - 4) + ".txt");
    return it->second;
}

void ensureDir(const std::string& dir)
{
    std::error_code error;
    // A directory that already exists is not an error, so the tool can be run again over earlier
    // output.
    fs::create_directories(dir, error);
    if (error)
        throw std::runtime_error("cannot create " + dir + ": " + error.message());
}

} // namespace

// Keys are frame names made from the file name: main_player_run_1.txt becomes
// main_player_run_1.png. The palette is loaded first because parsing a sprite needs it.
std::map<std::string, Canvas> GameResources::loadSprites() const
{
    Palette palette = Palette::load(m_inputs.artDir + "/palette.txt");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(m_inputs.artDir + "/sprites"))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the load order repeatable, so with several bad
    // files the same one is reported first each time.
    std::sort(files.begin(), files.end());
    std::map<std::string, Canvas> sprites;
    for (const fs::path& file : files)
        sprites[file.stem().string() + ".png"] = PixelArt::load(file.string(), palette);
    return sprites;
}

// Fills the atlases in memory and saves them only near the end. A sprite with an unknown prefix,
// or one missing for the help page or share buttons, therefore throws before any picture is
// written. Names passed to add are what the game looks up, so changing one here needs the same
// change there.
void GameResources::writeImages(const std::string& dir, const std::map<std::string, Canvas>& sprites)
{
    // The Black face letters the buttons, signs, badges and logo; the Bold one goes only to the
    // scroll and the banner.
    TextPainter words(m_inputs.fontDir + "/Mplus1-Black.otf");
    TextPainter brush(m_inputs.fontDir + "/Mplus1-Bold.otf");
    using Glyph = ButtonPainter::Glyph;

    Atlas main("main_gameimage_pnt"), title("title_gameimage"), help("help_gameimage"), ending("ending_gameimage");
    // The map holds pointers to the local atlases, so sprites can be routed by name while the code
    // below addresses the same objects directly.
    std::map<std::string, Atlas*> atlases = {
        {main.name(), &main}, {title.name(), &title}, {help.name(), &help}, {ending.name(), &ending}};
    // A sprite file needs no entry here: its prefix alone decides the atlas.
    for (const auto& [frame, picture] : sprites)
        atlases.at(atlasOf(frame))->add(frame, picture);

    // The playfield.
    main.add("main_wall_1.png", SceneryPainter::plankWall(pt(320), pt(568)));
    // Shown 0.85 high on tall screens, so it is drawn taller to still reach the next panel.
    main.add("main_wall_3.png", SceneryPainter::stoneWall(pt(320), pt(668)));
    // The beam and the spikes share the walls' width of 640 pixels, so they span a wall from edge
    // to edge.
    main.add("main_floor.png", SceneryPainter::floorBeam(pt(320), pt(12)));
    main.add("main_toge_wall.png", SceneryPainter::spikeWall(pt(320), pt(180)));
    main.add("main_pillar_1_1.png", SceneryPainter::bracket(pt(24), pt(40)));
    main.add("main_pillar_1_2.png", SceneryPainter::column(pt(20), pt(100), Rgba::hex(0x8e2a1e)));
    main.add("main_pillar_2.png", SceneryPainter::pilaster(pt(20), pt(100), Rgba::hex(0x7a3a22)));
    main.add("main_pillar_3_1.png", SceneryPainter::pilaster(pt(20), pt(100), Rgba::hex(0x4f5866)));
    main.add("main_pillar_3_2.png", SceneryPainter::column(pt(22), pt(100), Rgba::hex(0x3f5560)));
    main.add("main_object_1_1.png", SceneryPainter::lantern(pt(24), pt(40)));
    main.add("main_object_1_2.png", SceneryPainter::scroll(pt(32), pt(60), brush));
    main.add("main_object_1_3.png", SceneryPainter::roundWindow(pt(48), pt(48)));
    main.add("main_object_2_1.png", SceneryPainter::shoji(pt(76), pt(70)));
    main.add("main_object_2_3.png", SceneryPainter::banner(pt(76), pt(70), brush));
    main.add("main_object_3_1.png", SceneryPainter::stoneLantern(pt(32), pt(50)));
    main.add("main_object_3_2.png", SceneryPainter::latticeWindow(pt(70), pt(55)));
    main.add("main_object_3_3.png", SceneryPainter::roundWindow(pt(70), pt(55)));
    main.add("main_object_3_4.png", SceneryPainter::gong(pt(48), pt(55)));
    // Frame names count from 1 but the painter's steps count from 0. The last argument must equal
    // the loop's upper limit, or the effect would stop before its end state or run past it.
    for (int i = 1; i <= 4; ++i)
        main.add("main_effect_smog_" + std::to_string(i) + ".png", EffectPainter::smoke(pt(48), i - 1, 4));
    for (int i = 1; i <= 3; ++i)
        main.add("main_effect_die_" + std::to_string(i) + ".png", EffectPainter::hitFlash(pt(64), i - 1, 3));
    // Eight steps here, so the explosion advances by 0.125 of its course per frame.
    for (int i = 1; i <= 8; ++i)
        main.add("main_effect_" + std::to_string(i) + ".png", EffectPainter::explosion(pt(64), i - 1, 8));

    // The controls and the frame around the run.
    main.add("main_btn_jump.png", ButtonPainter::button(words, pt(136), pt(60), "JUMP", kRed, Glyph::Up));
    main.add("main_btn_spin.png", ButtonPainter::button(words, pt(136), pt(60), "SPIN", kBlue, Glyph::Turn));
    main.add("main_frame_score.png", SignPainter::scoreBox(pt(120), pt(36)));
    main.add("main_frame_pause.png", ButtonPainter::round(pt(36), Glyph::Pause, kGrey));
    main.add("main_taptostart.png", SignPainter::words(words, pt(220), pt(40), "TAP TO START", Rgba(255, 255, 255)));
    main.add("main_pause.png", SignPainter::words(words, pt(180), pt(56), "PAUSE", Rgba(255, 255, 255)));

    // Title screen.
    title.add("title_back_1.png", BackdropPainter::duskSky(pt(320), pt(480)));
    title.add("title_back_2.png", BackdropPainter::pagoda(pt(160), pt(280)));
    title.add("title_back_3.png", BackdropPainter::pagodaTop(pt(120), pt(70)));
    title.add("title_back_4.png", BackdropPainter::bamboo(pt(352), pt(110)));
    title.add("title_back_5.png", BackdropPainter::ground(pt(320), pt(70)));
    title.add("title_btn_start.png", ButtonPainter::button(words, pt(130), pt(50), "START", kRed));
    title.add("title_btn_worldranking.png", ButtonPainter::button(words, pt(130), pt(50), "RANKING", kGreen));
    title.add("title_btn_moreapps.png", ButtonPainter::button(words, pt(130), pt(50), "MORE APPS", kOrange));
    // The only button with a small second label; Glyph::None is spelled out because that label is
    // the parameter after it.
    title.add("title_btn_vostrel.png",
              ButtonPainter::button(words, pt(130), pt(50), "VOSTREL", kPurple, Glyph::None, "more games"));

    // Help.
    help.add("help_back.png", BackdropPainter::shade(pt(320), pt(480)));
    // The page shows the real jump and spin buttons, read back from the main atlas, so both must
    // have been added to it before this call. The two characters come from the loaded sprites.
    help.add("help_help.png", SignPainter::helpPage(words, pt(280), pt(280), sprite(sprites, "main_player_run_1.png"),
                                                    sprite(sprites, "main_enemy_3_1.png"),
                                                    main.frame("main_btn_jump.png"), main.frame("main_btn_spin.png")));
    help.add("help_btn_left.png", ButtonPainter::round(pt(32), Glyph::Left, kRed));
    help.add("help_btn_right.png", ButtonPainter::round(pt(32), Glyph::Right, kRed));
    help.add("help_point.png", EffectPainter::softDot(pt(12)));

    // Result screen.
    ending.add("ending_back.png", BackdropPainter::sunburst(pt(320), pt(480)));
    // Kept as a local canvas because the plate has to be painted on top before the picture goes
    // into the atlas. The plate is 200 points wide and starts at 40, which centres it on the
    // 280-point panel.
    Canvas detail = BackdropPainter::panel(pt(280), pt(340), Rgba::hex(0xfff4dc), Rgba::hex(0x8b1e1e));
    // The run's score is written in white just under the panel's top: it gets a dark plate there.
    detail.fillRoundRect(pt(40), pt(44), pt(200), pt(64), pt(14), Rgba::hex(0x4a2a1c));
    ending.add("ending_detailback.png", detail);
    ending.add("ending_detailsmallback.png",
               BackdropPainter::panel(pt(240), pt(120), Rgba::hex(0xf2dcb0), Rgba::hex(0xb8862e)));
    ending.add("ending_newrecord.png", SignPainter::badge(words, pt(100), pt(30), "NEW RECORD!", kRed));
    ending.add("ending_btn_retry.png", ButtonPainter::button(words, pt(150), pt(32), "RETRY", kRed));
    ending.add("ending_btn_title.png", ButtonPainter::button(words, pt(120), pt(32), "TITLE", kBlue));
    ending.add("ending_btn_moreapps.png", ButtonPainter::button(words, pt(120), pt(32), "MORE APPS", kOrange));
    // The share buttons look as they do on the title screen.
    ending.add("ending_icon_twitter.png", sprite(sprites, "title_icon_twitter.png"));
    ending.add("ending_icon_facebook.png", sprite(sprites, "title_icon_facebook.png"));

    // Writing waits until the frames are complete, as the help page also reads from main.
    for (Atlas* atlas : {&main, &title, &help, &ending})
        atlas->write(dir);

    // Pictures loaded as files of their own.
    SignPainter::logo(words, pt(280), pt(120)).savePng(dir + "/title_title_new.png");
    SignPainter::badge(words, pt(44), pt(22), "NEW", kRed).savePng(dir + "/title_new.png");
    ButtonPainter::button(words, pt(140), pt(48), "BACK TO GAME", kGreen).savePng(dir + "/main_btn_backgame_new.png");
    ButtonPainter::button(words, pt(140), pt(48), "BACK TO TITLE", kBlue).savePng(dir + "/main_btn_backtitle_new.png");
}

// Writes the texture and the settings that refer to it side by side. The file name is held in one
// variable so that the reference and the saved picture cannot drift apart.
void GameResources::writeParticle(const std::string& dir) const
{
    const char* texture = "ending_particle.png";
    // The size is in raw pixels here, unlike the dot on the help page, which goes through pt and
    // comes to 24.
    EffectPainter::softDot(32).savePng(dir + "/" + texture);

    // Confetti for a new record: it rains from just above the screen across its whole width.
    Plist plist;
    Plist::Dict d = plist.root();
    d.setString("textureFileName", texture);
    // The cap lies close to emissionRate times lifespan, 45 × 5 = 225, so these three values
    // should be tuned together.
    d.setInteger("maxParticles", 220);
    d.setReal("duration", -1);
    d.setReal("emissionRate", 45);
    d.setReal("lifespan", 5.0);
    d.setReal("lifespanVariance", 1.0);
    // With y pointing up, 270 degrees is straight down; the variance spreads directions from 245
    // to 295, and the negative gravityY pulls the same way.
    d.setReal("angle", 270);
    d.setReal("angleVariance", 25);
    d.setReal("speed", 110);
    d.setReal("speedVariance", 40);
    d.setReal("gravityX", 0);
    d.setReal("gravityY", -30);
    // A spread of 170 to either side covers 340 units, a little more than the 320-point width of
    // the backdrops.
    d.setReal("positionVarianceX", 170);
    d.setReal("positionVarianceY", 10);
    d.setReal("startSize", 14);
    d.setReal("startSizeVariance", 6);
    d.setReal("endSize", 8);
    d.setReal("endSizeVariance", 4);
    // Components are red, green, blue and alpha. Red stays at 1 and green varies between 0.5 and
    // 1, which keeps the colours warm.
    d.setReals("startColor", {1.0, 0.75, 0.35, 1.0});
    d.setReals("startColorVariance", {0.0, 0.25, 0.65, 0.0});
    // Alpha goes from 1 at the start to 0 here with no variance in either, so pieces fade out
    // completely instead of vanishing at once.
    d.setReals("endColor", {1.0, 0.55, 0.6, 0.0});
    d.setReals("endColorVariance", {0.0, 0.4, 0.4, 0.0});
    d.setReal("startSpin", 0);
    d.setReal("startSpinVariance", 180);
    d.setReal("endSpin", 360);
    d.setReal("endSpinVariance", 360);
    d.setBool("additive", false);
    plist.save(dir + "/ending_particle.plist");
}

// Music and effects are joined into one list and take the same path: samples go to a WAV in the
// work directory and then to an MP3 under the sound's own file name. The work directory must exist
// beforehand.
void GameResources::writeSounds(const std::string& dir) const
{
    SoundFile encoder(m_inputs.lamePath);
    std::vector<Sound> sounds = Music::tracks();
    // The loop variable is a non-const reference so that the sample buffers can be moved into the
    // list rather than copied.
    for (Sound& effect : SoundEffects::all())
        sounds.push_back(std::move(effect));
    for (const Sound& sound : sounds) {
        // Drops the last four characters, so file names must end in a dot and a three-letter
        // extension; the WAV then shares the MP3's stem.
        std::string stem = sound.fileName.substr(0, sound.fileName.size() - 4);
        encoder.writeMp3(sound.samples, m_inputs.workDir + "/" + stem + ".wav", dir + "/" + sound.fileName);
    }
}

void GameResources::writeFont(const std::string& dir) const
{
    // The game asks for its pixel face under this name.
    std::error_code error;
    // Without overwrite_existing a second run into the same directory would fail on the font
    // already there. The error code form lets the message below name the target directory.
    fs::copy_file(m_inputs.pixelFont, dir + "/PixelMplus12-Regular.ttf",
                  fs::copy_options::overwrite_existing, error);
    if (error)
        throw std::runtime_error("cannot copy the font into " + dir + ": " + error.message());
}

// The order matters: sprites are loaded before the first directory is created, so a malformed art
// file leaves the output untouched.
void GameResources::write(const std::string& outDir)
{
    // Read and check every art file before writing anything.
    std::map<std::string, Canvas> sprites = loadSprites();
    // These names match the paths handed to the writers below, which open files directly and do
    // not create directories themselves.
    for (const char* sub : {"images", "particle", "sounds", "fonts"})
        ensureDir(outDir + "/" + sub);
    // Scratch space may lie outside outDir, so it is created separately, ahead of writeSounds.
    ensureDir(m_inputs.workDir);
    writeImages(outDir + "/images", sprites);
    writeParticle(outDir + "/particle");
    writeSounds(outDir + "/sounds");
    writeFont(outDir + "/fonts");
}

} // namespace assets
