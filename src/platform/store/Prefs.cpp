/*
 * Forwards each call to the progress store of the current world, which is looked up anew every
 * time, so no store is held on to when the world changes.
 */
#include "platform/store/Prefs.h"

#include <cassert>

#include "platform/core/World.h"
#include "platform/store/ProgressStore.h"

namespace stin::Prefs {

namespace {
ProgressStore& store() {
    ProgressStore* s = World::current().system<ProgressStore>();
    assert(s && "No progress store in this world: create the world through Engine, or add a ProgressStore");
    return *s;
}
}  // namespace

bool hasKey(std::string_view key) { return store().hasKey(key); }
int getInt(std::string_view key) { return store().getInt(key); }
float getFloat(std::string_view key) { return store().getFloat(key); }
std::string getString(std::string_view key) { return store().getString(key); }
void setInt(std::string_view key, int value) { store().setInt(key, value); }
void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
void setString(std::string_view key, std::string value) { store().setString(key, std::move(value)); }
void deleteKey(std::string_view key) { store().deleteKey(key); }
void deleteAll() { store().deleteAll(); }
bool persistent() { return store().persistent(); }

float CachedFloat::get() {
    // The store's counter starts at 1 and m_revision at 0, so the first call looks the key up. The
    // counter is shared by all stores, so opening another one also forces a new lookup.
    if (m_revision != ProgressStore::revision()) {
        m_value = getFloat(m_key);
        m_revision = ProgressStore::revision();
    }
    return m_value;
}

}  // namespace stin::Prefs
