// Writes every picture, atlas, particle description, sound and font the game loads.
#include "tools/src/GameResources.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    CLI::App app("Builds the game's resources from the art and sound definitions");
    assets::GameResources::Inputs inputs;
    std::string outDir;
    app.add_option("--art", inputs.artDir, "folder with palette.txt and sprites/")->required()->check(CLI::ExistingDirectory);
    app.add_option("--fonts", inputs.fontDir, "folder with the Mplus faces")->required()->check(CLI::ExistingDirectory);
    app.add_option("--pixel-font", inputs.pixelFont, "the screens' pixel font (TrueType)")->required()->check(CLI::ExistingFile);
    app.add_option("--lame", inputs.lamePath, "the MP3 encoder")->required()->check(CLI::ExistingFile);
    // This folder and the output root need not exist when the options are checked, unlike the
    // inputs above.
    app.add_option("--work", inputs.workDir, "scratch folder for intermediate files")->required();
    app.add_option("--out", outDir, "resource root to write")->required();
    // Returns from main on a bad option or --help, so inputs and outDir are filled in below this
    // point.
    CLI11_PARSE(app, argc, argv);

    // A std::exception from the build becomes one message on standard error and exit status 1, so
    // a calling script can tell that it failed.
    try {
        assets::GameResources(inputs).write(outDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skandor_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
