#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

// One request the game made of the Java host: the Java method and its arguments, in order.
// A text the game passed as null stays null.
struct HostCall
{
    using Argument = std::variant<std::nullptr_t, int, std::string>;

    std::string method;
    std::vector<Argument> args;
};

// [method, args...], as the run summary lists host calls.
void to_json(nlohmann::json& json, const HostCall& call);
