// A bunnymark: N sprites bouncing under gravity, drawn headless through the engine (director, sprites,
// SdlRenderer) and, for comparison, as the same quads written straight into one SDL_RenderGeometry call
// per frame on the same kind of software target. Reports the time per frame of each and, on the engine
// runs, ratio_vs_direct = engine ÷ direct at the same N.
#include "engine/platform/Image.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <vector>

using namespace engine;

namespace {

constexpr int kFrameW = 640, kFrameH = 960;
constexpr float kDesignW = 320, kDesignH = 480, kScale = 2;
constexpr int kBunnyW = 26, kBunnyH = 37; // pixels: 13 × 18.5 points at content scale 2

// Seconds per frame by N, written by BM_Direct and read by BM_Engine for its ratio.
std::map<int64_t, double> s_directFrameSeconds;

Image bunnyImage()
{
    Image image(kBunnyW, kBunnyH);
    for (int y = 0; y < kBunnyH; ++y)
        for (int x = 0; x < kBunnyW; ++x) {
            // The ears are columns 6 to 10 and 15 to 19 in rows 0 to 11, and the body is a disc of
            // radius 12 around (12.5, 25). The pixels left at zero alpha make both benchmarks
            // blend.
            const bool ear = y < 12 && (std::abs(x - 8) < 3 || std::abs(x - 17) < 3);
            const bool body = y >= 12 && std::hypot(x - 12.5f, y - 25.0f) < 12;
            image.setPixel(x, y, ear || body ? 0xf0f0f0ff : 0x00000000);
        }
    return image;
}

// The same motion for both: points per second, y up, bouncing off the floor and the walls.
struct Bunnies {
    // Parallel arrays: index i is the same bunny in both, in points and points per second.
    std::vector<Vec2> position, velocity;

    explicit Bunnies(int n)
    {
        // A fixed seed gives both benchmarks the same paths for the same N.
        uint32_t r = 12345;
        // The unsigned state wraps at 32 bits. Its top 24 bits fit a float exactly, so the result
        // is in 0..1 without reaching 1.
        auto next = [&r] { return float((r = r * 1664525u + 1013904223u) >> 8) / float(1 << 24); };
        for (int i = 0; i < n; ++i) {
            position.push_back(Vec2(next() * kDesignW, kDesignH * (0.5f + 0.5f * next())));
            velocity.push_back(Vec2((next() - 0.5f) * 200, (next() - 0.5f) * 100));
        }
    }

    void step(float dt)
    {
        for (size_t i = 0; i < position.size(); ++i) {
            Vec2& p = position[i];
            Vec2& v = velocity[i];
            // Velocity changes before position, so a step already moves by the new speed: at 1/60
            // s, gravity takes about 8.3 points per second off v.y first.
            v.y -= 500 * dt;
            p += v * dt;
            // The position needs no clamp: sideways speed is constant, so the next step of equal
            // dt undoes the overshoot.
            if (p.x < 0 || p.x > kDesignW)
                v.x = -v.x;
            if (p.y < 0) {
                // Clamped because the bounce keeps only 85% of the speed, which might not lift the
                // bunny back above 0 and would flip it again below the floor.
                p.y = 0;
                v.y = -v.y * 0.85f;
            }
        }
    }
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Direct(benchmark::State& state)
{
    const int n = int(state.range(0));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const Image image = bunnyImage();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kBunnyW, kBunnyH);
    // The pitch is in bytes: four per pixel, with no padding between rows.
    SDL_UpdateTexture(texture, nullptr, image.data(), kBunnyW * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Bunnies bunnies(n);
    std::vector<SDL_Vertex> vertices(size_t(n) * 4);
    std::vector<int> indices;
    // Two triangles per bunny share the edge between corners 1 and 2, so bunny 1 uses 4, 5, 6 and
    // 6, 5, 7. The indices never change, so they are built once, outside the timed loop.
    for (int i = 0; i < n; ++i)
        for (int k : {0, 1, 2, 2, 1, 3})
            indices.push_back(i * 4 + k);

    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bunnies.step(1.0f / 60);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < n; ++i) {
            // Turns a centre in points with y up into a top-left pixel with y down. A bunny at
            // (160, 240) gives left 320 - 13 = 307 and top 960 - 480 - 18.5 = 461.5, rounded to
            // 462.
            const float left = std::round(bunnies.position[size_t(i)].x * kScale - kBunnyW / 2.0f);
            const float top = std::round(kFrameH - bunnies.position[size_t(i)].y * kScale - kBunnyH / 2.0f);
            const SDL_Color white = {255, 255, 255, 255};
            SDL_Vertex* q = &vertices[size_t(i) * 4];
            q[0] = {{left, top + kBunnyH}, white, {0, 1}};
            q[1] = {{left + kBunnyW, top + kBunnyH}, white, {1, 1}};
            q[2] = {{left, top}, white, {0, 0}};
            q[3] = {{left + kBunnyW, top}, white, {1, 0}};
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        // SDL may queue render commands; flushing makes the drawing happen inside the frame being
        // timed.
        SDL_RenderFlush(renderer);
        ++frames;
    }
    const double perFrame = secondsSince(start) / double(frames);
    // The library may call this function several times while it settles on an iteration count; the
    // last call's time is the one kept.
    s_directFrameSeconds[n] = perFrame;
    state.counters["frame_ms"] = perFrame * 1000;
    // Released in reverse order of creation: the texture belongs to the renderer, which draws into
    // the surface.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void BM_Engine(benchmark::State& state)
{
    const int n = int(state.range(0));
    View view("bench", Size(kFrameW, kFrameH));
    view.setDesignResolutionSize(kDesignW, kDesignH);
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(view.getFrameSize());
    Director* director = Director::getInstance();
    director->setView(&view);
    director->setRenderer(renderer.get());
    director->setContentScaleFactor(kScale);
    // The director is shared between runs, so each one starts from a reset.
    director->reset();

    Scene* scene = Scene::create();
    Texture* texture = Texture::create(bunnyImage());
    Bunnies bunnies(n);
    std::vector<Sprite*> sprites;
    for (int i = 0; i < n; ++i) {
        sprites.push_back(Sprite::createWithTexture(texture));
        scene->addChild(sprites.back());
    }
    director->runWithScene(scene);
    // One frame of zero time before the clock starts keeps first-frame work out of the average.
    director->mainLoop(0);

    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bunnies.step(1.0f / 60);
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->setPosition(bunnies.position[i]);
        director->mainLoop(1.0f / 60);
        ++frames;
    }
    const double perFrame = secondsSince(start) / double(frames);
    state.counters["frame_ms"] = perFrame * 1000;
    state.counters["draw_calls"] = renderer->getDrawCallCount();
    // Looked up with count first, since operator[] would insert a zero and make the ratio
    // infinite. If only engine runs are selected, the counter is left out.
    if (s_directFrameSeconds.count(n))
        state.counters["ratio_vs_direct"] = perFrame / s_directFrameSeconds[n];

    // The director outlives this function but points at its local view and renderer, so both
    // pointers are cleared before those are destroyed. The reset comes first, while they are still
    // set.
    director->reset();
    director->setRenderer(nullptr);
    director->setView(nullptr);
}

} // namespace

// Direct first: the engine runs divide by its time.
BENCHMARK(BM_Direct)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
