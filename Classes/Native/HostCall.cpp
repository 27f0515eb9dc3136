/*
 * Flattens a request into one JSON array, a null text becoming a JSON null.
 */
#include "Classes/Native/HostCall.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& json, const HostCall& call)
{
    json = nlohmann::json::array({call.method});
    for (const auto& arg : call.args)
        std::visit([&json](const auto& value) { json.push_back(value); }, arg);
}
