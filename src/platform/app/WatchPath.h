#pragma once
// Paths into the running game: "Root/Child:Component.field", "#Tag:Component.field" (first active object
// with the tag), "*:Component.field" (first active object with that component enabled), and the
// built-ins "time", "frame", "timeScale", "scene". "Transform" and "GameObject" (activeSelf,
// activeInHierarchy, name, tag, layer) are components for this purpose, and every component's "enabled"
// can be watched (not set).
#include <string>
#include <string_view>

#include "platform/scene/FieldJson.h"

namespace stin {

class World;
class GameObject;
class Component;
class ComponentType;

class WatchPath {
public:
    enum class Target { Field, Operation };

    // Checks the syntax and that the component type and its field (or operation) exist.
    static Status parse(std::string_view text, Target target, WatchPath& out);

    const std::string& text() const { return m_text; }
    GameObject* findObject(const World& world) const;

    // Null when the object or component is not there (objects come and go); when the object is not
    // there, `missing` (if given) says so.
    Json read(const World& world, std::string* missing = nullptr) const;
    // Whether write could take the value, as far as it can be told without the scene: its type and
    // range (an object path is only looked up when it is set).
    Status checkValue(const Json& value) const;
    Status write(const World& world, const Json& value) const;
    Status call(const World& world, const Json& arg) const;

private:
    Component* findComponent(const World& world, std::string& error) const;
    bool enabledFlag(const ComponentType& type) const;
    std::string m_text;
    std::string m_builtin;
    std::string m_object;  // path, or tag when m_byTag
    bool m_byTag = false;
    bool m_byType = false;
    std::string m_component;
    std::string m_member;
};

// References in runner values are object paths ("Root/Child" or "#Tag").
RefCodec pathRefCodec(const World& world);

}  // namespace stin
