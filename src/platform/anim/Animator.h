#pragma once
// The state-machine animator ("Animator" in scene files): named states that each play a clip, boolean
// parameters, and transitions that cross-fade from one state to another when parameters match. Game
// code sets parameters or cross-fades to a state by name; in step 7, after the clip players, the
// animator takes a transition whose conditions hold, advances and poses the bones of its clips.
//
// Scene fields:
//   "library": "camera",                                   the clip library of its states' clips
//   "parameters": ["Zoom", "CameraBool"],                  boolean parameters, false at start
//   "states": [{"name": "Follow", "clip": "cam_follow"},   the first is where it starts; "speed" is
//              {"name": "Aim", "clip": "cam_aim", "speed": 1}],   optional (1), and so is "clip"
//   "transitions": [{"from": "Follow", "to": "Aim", "when": {"CameraBool": true}, "fade": 0.25},
//                   {"from": "*", "to": "Zoomed", "when": {"Zoom": true, "CameraBool": true}}]
// "from": "*" is any state but the target. "fade" (seconds) defaults to 0.25; "when" needs at least one
// parameter. Transitions are tried in their order, only while no transition runs. A state's clip holds
// its last frame at the end unless the clip loops or ping-pongs; its normalised time keeps growing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/ClipMixer.h"
#include "platform/core/Component.h"

namespace stin {

class Animator final : public Component {
    STIN_COMPONENT(Animator)
public:
    static void describe(TypeBuilder<Animator>& t);

    struct State {
        std::string name;
        std::string clip;  // empty: a state that poses nothing
        float speed = 1.0f;
    };
    struct Transition {
        std::string from;  // "*": any state
        std::string to;
        std::vector<std::pair<std::string, bool>> when;
        float fade = 0.25f;
    };

    float speed = 1.0f;  // scales every state's playback

    const std::vector<std::string>& parameters() const { return m_parameters; }
    void setParameters(std::vector<std::string> names);
    const std::string& library() const { return m_library; }
    void setLibrary(std::string name);
    const std::vector<State>& states() const { return m_states; }
    void setStates(std::vector<State> states);
    const std::vector<Transition>& transitions() const { return m_transitions; }
    void setTransitions(std::vector<Transition> transitions);

    // An unknown parameter logs a warning (once per name) and reads false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // Starts the state from its beginning and fades it in over `seconds` (0: at once) while the others
    // fade out. Asking for the state being faded in changes nothing; asking for the current state with
    // no transition running restarts it. An unknown state logs a warning.
    void crossFade(std::string_view state, float seconds);
    void play(std::string_view state) { crossFade(state, 0.0f); }
    bool hasState(std::string_view state) const;

    // While a transition runs, the current state is still the one being left; it becomes the next one
    // when the fade ends.
    const std::string& currentStateName() const;
    float normalizedTime() const;  // of the current state: time / clip length, growing past 1 in loops
    bool isInTransition() const { return m_next >= 0; }
    const std::string& nextStateName() const;  // empty outside a transition

    void onEnable() override;
    void onDisable() override;
    // Step 7 (AnimationSystem).
    void animate(float dt);

    // The scene-file form of states and transitions; false with the JSON path below the field and the
    // fault.
    static bool parseStates(const Json& j, std::vector<State>& out, std::string& where, std::string& error);
    static bool parseTransitions(const Json& j, std::vector<Transition>& out, std::string& where, std::string& error);
    static Json statesJson(const std::vector<State>& states);
    static Json transitionsJson(const std::vector<Transition>& transitions);

private:
    struct Condition {
        int parameter;
        bool value;
    };
    struct Link {
        int from;  // -1: any state
        int to;
        std::vector<Condition> when;
        float fade;
    };
    void build();  // resolves clips, parameters and transitions by name
    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
    void warnOnce(std::string_view what, std::string_view name) const;
    void takeTransition();

    std::string m_library;
    std::vector<std::string> m_parameters;
    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    ClipMixer m_mixer;                // one mixer state per animator state that has a clip
    std::vector<int> m_mixerState;    // per animator state: its mixer state, or -1
    std::vector<Link> m_links;
    std::vector<char> m_values;       // parameter values, by index of m_parameters
    int m_current = -1;
    int m_next = -1;
    float m_transitionLeft = 0.0f;  // seconds of the running transition's fade
    bool m_dirty = true;
    mutable std::vector<std::string> m_warned;
};

}  // namespace stin
