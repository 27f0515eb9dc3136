// Reading an atlas of 12,500 and 100,000 frames through PropertyList::read, against the floor of
// parsing the same file with pugixml alone (the reader's own work on top of it is building the values
// and checking each dict's keys). `complexity` reports how the reader's time grows with the frames.
#include "engine/base/PropertyList.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string atlasOf(int frames)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench_atlas_" + std::to_string(frames) + ".plist")).string();
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (int i = 0; i < frames; ++i)
        out << "<key>frame_" << i << ".png</key><dict><key>frame</key><string>{{" << i % 2048
            << ",0},{16,16}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>sourceSize</key><string>{16,16}</string></dict>\n";
    out << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
           "<string>atlas.png</string></dict></dict></plist>\n";
    return path;
}

void BM_AtlasRead(benchmark::State& state)
{
    const std::string path = atlasOf(int(state.range(0)));
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::PropertyList::read(path, error));
    }
    state.SetComplexityN(state.range(0));
    std::remove(path.c_str());
}

void BM_AtlasXmlOnly(benchmark::State& state)
{
    const std::string path = atlasOf(int(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(path.c_str()));
    }
    std::remove(path.c_str());
}

} // namespace

BENCHMARK(BM_AtlasRead)->ArgName("frames")->Arg(12500)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlasXmlOnly)->ArgName("frames")->Arg(12500)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
