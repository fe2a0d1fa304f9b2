#pragma once
// An explosive barrel: the first arrow into its trigger volume sets it off. The barrel goes and its
// explosion (Partikly, a template that carries the blast) appears above where it stood.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class vybusnySud final : public Component {
    STIN_COMPONENT(vybusnySud)
public:
    static void describe(TypeBuilder<vybusnySud>& t);

    static constexpr float kExplosionHeight = 1.5f;

    std::string Partikly;  // template name
    bool bum = false;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace stin
