#pragma once

#include <string>

namespace engine {

// One sound the game started: an effect or the music track, by the file name the game asked for.
struct SoundEvent {
    enum class Kind { Effect, Music };

    Kind kind = Kind::Effect;
    std::string file;

    const char* kindName() const { return kind == Kind::Effect ? "effect" : "music"; }
    bool operator==(const SoundEvent& other) const { return kind == other.kind && file == other.file; }
};

} // namespace engine
