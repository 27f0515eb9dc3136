#pragma once

#include "engine/storage/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string>

// What one save of the settings writer holds: the writer's name, the save's number and filler entries
// made from both. A file cut short, or mixing two saves, cannot pass for any save. About 8 KB, so a
// save spans more than one page of the disk.
struct WriterSave {
    std::string writer;
    uint32_t save = 0;

    static constexpr int kFillers = 48;

    static std::string fillerKey(int i) { return "filler." + std::to_string(i); }

    std::string fillerText(int i) const
    {
        const std::string mark = writer + "/" + std::to_string(save) + "/" + std::to_string(i) + " ";
        std::string text;
        while (text.size() < 150)
            text += mark;
        return text;
    }

    // Sets every entry of this save; the caller writes it out.
    void putInto(engine::SettingsStore& store) const
    {
        store.setStringForKey("writer", writer);
        store.setIntegerForKey("save", int32_t(save));
        for (int i = 0; i < kFillers; ++i)
            store.setStringForKey(fillerKey(i), fillerText(i));
    }

    // The save the store holds, or nullopt when its entries are not all one save's.
    static std::optional<WriterSave> readFrom(engine::SettingsStore& store)
    {
        WriterSave found{store.getStringForKey("writer"), uint32_t(store.getIntegerForKey("save", -1))};
        if (found.writer.empty())
            return std::nullopt;
        for (int i = 0; i < kFillers; ++i)
            if (store.getStringForKey(fillerKey(i)) != found.fillerText(i))
                return std::nullopt;
        return found;
    }

    bool operator==(const WriterSave& other) const { return writer == other.writer && save == other.save; }
};
