/*
 * Stores and looks up properties by name, sending the two colour names that have fields of their
 * own to those fields, so the colour map never holds them.
 */
#include "platform/render/Material.h"

namespace stin {

float Material::getFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

void Material::setColor(std::string_view name, const Color& c) {
    if (name == "_Color")
        color = c;
    else if (name == "_EmissionColor")
        emission = c;
    else
        m_colors[std::string(name)] = c;
}

Color Material::getColor(std::string_view name) const {
    if (name == "_Color") return color;
    if (name == "_EmissionColor") return emission;
    auto it = m_colors.find(name);
    // An unset colour reads as black, just as an unset float reads as 0.
    return it == m_colors.end() ? Color::black() : it->second;
}

}  // namespace stin
