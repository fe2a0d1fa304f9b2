/*
 * Converts a progress store to JSON and back, each key mapped to an object with one member whose
 * name tells the value's type. On the way back that name picks the setter, so an integer stays an
 * integer.
 */
#include "platform/store/StoreJson.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/store/ProgressStore.h"

namespace stin {

namespace {
// 0.1f as 0.1, not 0.10000000149011612.
Json floatJson(float v) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, v).ptr;
    // The JSON library holds a float as a double, so widening v directly would show its rounding
    // error; its shortest text, parsed as a double, does not.
    return Json(std::strtod(std::string(text, end).c_str(), nullptr));
}
}  // namespace

Json storeToJson(const ProgressStore& store) {
    Json out = Json::object();
    for (const auto& [key, value] : store.entries()) {
        if (const int* i = std::get_if<int>(&value)) out[key] = Json{{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) out[key] = Json{{"float", floatJson(*f)}};
        else out[key] = Json{{"string", std::get<std::string>(value)}};
    }
    return out;
}

void writeStoreJson(ProgressStore& store, const Json& entries) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // An empty inner object has no first member to read, so the form must be checked before
        // the call.
        const std::string& type = it.value().begin().key();
        const Json& v = it.value().begin().value();
        if (type == "int") store.setInt(it.key(), v.get<int>());
        else if (type == "float") store.setFloat(it.key(), v.get<float>());
        else store.setString(it.key(), v.get<std::string>());
    }
}

}  // namespace stin
