#pragma once
// How a renderer's surface looks: colour, emission, blending, and float and colour properties by name
// ("_Color" and "_EmissionColor" are the colour and the emission; "_Glossiness" the highlight).
#include <map>
#include <string>
#include <string_view>

#include "platform/math/Color.h"

namespace stin {

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
    Color color = Color::white();
    Color emission = Color::black();
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;        // colour only, no light, shadow or fog shading (effects, ribbons)
    bool doubleSided = false;  // both faces drawn (ribbons, planes seen from below)

    void setFloat(std::string_view name, float v) { m_floats[std::string(name)] = v; }
    float getFloat(std::string_view name) const;
    bool hasFloat(std::string_view name) const { return m_floats.find(name) != m_floats.end(); }
    void setColor(std::string_view name, const Color& c);
    Color getColor(std::string_view name) const;

    bool transparent() const { return blend != BlendMode::Opaque; }

private:
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
};

}  // namespace stin
