#include <gtest/gtest.h>

#include "platform/core/TypeBuilder.h"

namespace stin::test {
namespace {

// A chain of three: an abstract base, a middle class that declares nothing, a leaf with its own field.
class ChainBase : public Component {
    STIN_COMPONENT(ChainBase)
public:
    static void describe(TypeBuilder<ChainBase>& t) {
        STIN_FIELDS(t, health, speed);
        t.op("hurt", &ChainBase::hurt);
    }
    virtual void act() = 0;
    void hurt() { --health; }
    int health = 3;
    float speed = 1.5f;
};
STIN_REGISTER_COMPONENT(ChainBase)

class ChainMiddle : public ChainBase {
    STIN_COMPONENT(ChainMiddle)
public:
    void act() override {}
};
STIN_REGISTER_COMPONENT(ChainMiddle)

class ChainLeaf : public ChainMiddle {
    STIN_COMPONENT(ChainLeaf)
public:
    static void describe(TypeBuilder<ChainLeaf>& t) { STIN_FIELDS(t, label, speed); }
    std::string label = "leaf";
};
STIN_REGISTER_COMPONENT(ChainLeaf)

std::vector<std::string> fieldNames(const ComponentType& type) {
    std::vector<std::string> names;
    for (const FieldInfo& f : type.fields()) names.push_back(f.name);
    return names;
}

TEST(ComponentType, a_subclass_shows_the_fields_and_operations_of_every_registered_base_without_naming_them) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(fieldNames(ChainBase::staticType()), (Names{"health", "speed"}));
    EXPECT_EQ(fieldNames(ChainMiddle::staticType()), (Names{"health", "speed"}));
    // A field declared again by the subclass takes the subclass's place in the list.
    EXPECT_EQ(fieldNames(ChainLeaf::staticType()), (Names{"health", "label", "speed"}));

    ChainLeaf leaf;
    const FieldInfo* health = ChainLeaf::staticType().field("health");
    ASSERT_NE(health, nullptr);
    health->set(leaf, FieldValue(7));
    ASSERT_NE(ChainLeaf::staticType().op("hurt"), nullptr);
    ChainLeaf::staticType().op("hurt")->call(leaf, {});
    EXPECT_EQ(leaf.health, 6);
    EXPECT_EQ(std::get<std::string>(ChainLeaf::staticType().field("label")->get(leaf).v), "leaf");
}

TEST(ComponentType, a_class_straight_from_component_inherits_nothing) {
    EXPECT_TRUE(ChainBase::staticType().abstract());
    EXPECT_EQ(ChainBase::staticType().op("act"), nullptr);
    EXPECT_EQ(stinBaseType(static_cast<const ChainBase*>(nullptr), static_cast<ChainBase*>(nullptr)), nullptr);
    EXPECT_EQ(stinBaseType(static_cast<const ChainLeaf*>(nullptr), static_cast<ChainLeaf*>(nullptr)),
              &ChainMiddle::staticType());
}

// Scenes find types by name: a second class under a taken name must stop the program, in every build.
TEST(ComponentType, a_second_class_under_a_taken_name_stops_the_program_with_the_name) {
    EXPECT_DEATH(ComponentType twin("ChainBase", nullptr, nullptr, 0),
                 "two component classes are registered as \"ChainBase\"; rename one of them");
}

}  // namespace
}  // namespace stin::test
