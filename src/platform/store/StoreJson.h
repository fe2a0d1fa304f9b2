#pragma once
// The store as scenario files and results write it: {"level": {"int": 3}, "xp": {"float": 1.5},
// "zbran": {"string": "mec"}}.
#include "platform/scene/FieldJson.h"

namespace stin {

class ProgressStore;

// Every key with its type and value; a float appears as the shortest decimal that reads back as it.
Json storeToJson(const ProgressStore& store);
// Writes each entry of an object already checked to have that form.
void writeStoreJson(ProgressStore& store, const Json& entries);

}  // namespace stin
