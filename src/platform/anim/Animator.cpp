/*
 * Runs a state machine over a ClipMixer whose states match m_states index for index. Scene text
 * goes through the parsers into named states and transitions; the setters store them and set
 * m_dirty, and build() turns names into indices. Each frame animate() builds if needed, takes at
 * most one transition, advances the mixer and, once the fade has run out, makes m_next the current
 * state. m_next is -1 outside a transition. A rebuild starts over: parameters go back to false and
 * the first state plays.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

namespace {

// What a state without a clip plays: nothing, for ever.
const AnimationClip& emptyClip() {
    // Static, since mixer states keep a pointer to their clip. Its length is 0 and it has no
    // tracks, so it poses nothing.
    static const AnimationClip clip;
    return clip;
}

// Declares a property that scene files hold as JSON and the component as a vector of T. One parser
// serves both the setter and the check, so both judge a text by the same rules. The path in where
// is appended to the property name, giving messages such as "states/1/name: expected a name".
template <class T>
void dataProperty(TypeBuilder<Animator>& t, const char* name, Json (*write)(const std::vector<T>&),
                  bool (*parse)(const Json&, std::vector<T>&, std::string&, std::string&),
                  const std::vector<T>& (Animator::*get)() const, void (Animator::*set)(std::vector<T>)) {
    t.property<DataText>(
        name, [write, get](const Animator& a) { return DataText{write((a.*get)()).dump()}; },
        [parse, set, name](Animator& a, const DataText& v) {
            // With exceptions turned off, malformed text parses to a discarded value, which is not
            // an array, so the parser refuses it like any other wrong type.
            std::vector<T> out;
            std::string where, error;
            if (!parse(Json::parse(v.json, nullptr, false), out, where, error))
                Log::error("Animator on \"" + a.gameObject().name() + "\": " + name + where + ": " + error);
            (a.*set)(std::move(out));
        },
        true);
    t.check([parse](const FieldValue& v, std::string& where, std::string& error) {
        std::vector<T> out;
        return parse(Json::parse(std::get<std::string>(v.v), nullptr, false), out, where, error);
    });
}

bool failAt(std::string& where, std::string& error, std::string path, std::string message) {
    where = std::move(path);
    error = std::move(message);
    return false;
}

bool nameField(const Json& j, const char* key, const std::string& at, std::string& out, std::string& where,
               std::string& error) {
    // The contains() test must come first: operator[] on a const object may not be given a missing
    // key. An empty string is refused as well.
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
        return failAt(where, error, at + "/" + key, "expected a name");
    out = j[key].get<std::string>();
    return true;
}

bool seconds(const Json& j, const char* key, const std::string& at, float& out, std::string& where, std::string& error) {
    // A missing key leaves out alone, so the default of the struct stands: 1 for a state's speed,
    // 0.25 for a transition's fade. The sign is not checked here.
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return failAt(where, error, at + "/" + key, "expected a number");
    out = j[key].get<float>();
    return true;
}

}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.property<std::string>(
        "library", [](const Animator& a) { return a.library(); },
        [](Animator& a, const std::string& v) { a.setLibrary(v); }, true);
    STIN_FIELDS(t, speed);
    t.property<std::vector<std::string>>(
        "parameters", [](const Animator& a) { return a.parameters(); },
        [](Animator& a, const std::vector<std::string>& v) { a.setParameters(v); }, true);
    dataProperty<State>(t, "states", &Animator::statesJson, &Animator::parseStates, &Animator::states,
                        &Animator::setStates);
    dataProperty<Transition>(t, "transitions", &Animator::transitionsJson, &Animator::parseTransitions,
                             &Animator::transitions, &Animator::setTransitions);
    // For scenarios to watch.
    t.property<std::string>("currentState", [](const Animator& a) { return a.currentStateName(); }, nullptr);
    t.property<float>("normalizedTime", [](const Animator& a) { return a.normalizedTime(); }, nullptr);
}
STIN_REGISTER_COMPONENT(Animator)

bool Animator::parseStates(const Json& j, std::vector<State>& out, std::string& where, std::string& error) {
    out.clear();
    if (!j.is_array()) return failAt(where, error, "", "expected an array of states");
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& s = j[i];
        const std::string at = "/" + std::to_string(i);
        if (!s.is_object()) return failAt(where, error, at, "expected a state {\"name\", \"clip\", \"speed\"}");
        if (const std::string* k = unknownKey(s, {"name", "clip", "speed"}))
            return failAt(where, error, at + "/" + jsonPointerToken(*k), "unknown key");
        State state;
        if (!nameField(s, "name", at, state.name, where, error)) return false;
        // Names must be unique because transitions refer to states by name and stateIndex()
        // returns the first match.
        if (std::any_of(out.begin(), out.end(), [&](const State& x) { return x.name == state.name; }))
            return failAt(where, error, at + "/name", "the state \"" + state.name + "\" is named twice");
        if (s.contains("clip") && !nameField(s, "clip", at, state.clip, where, error)) return false;
        if (!seconds(s, "speed", at, state.speed, where, error)) return false;
        out.push_back(std::move(state));
    }
    return true;
}

bool Animator::parseTransitions(const Json& j, std::vector<Transition>& out, std::string& where, std::string& error) {
    out.clear();
    if (!j.is_array()) return failAt(where, error, "", "expected an array of transitions");
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& x = j[i];
        const std::string at = "/" + std::to_string(i);
        if (!x.is_object())
            return failAt(where, error, at, "expected a transition {\"from\", \"to\", \"when\", \"fade\"}");
        if (const std::string* k = unknownKey(x, {"from", "to", "when", "fade"}))
            return failAt(where, error, at + "/" + jsonPointerToken(*k), "unknown key");
        Transition t;
        if (!nameField(x, "from", at, t.from, where, error) || !nameField(x, "to", at, t.to, where, error)) return false;
        // An empty condition list would hold in every frame, since all_of over nothing is true, so
        // at least one parameter is required.
        if (!x.contains("when") || !x["when"].is_object() || x["when"].empty())
            return failAt(where, error, at + "/when", "expected the parameters it waits for, {\"name\": true or false}");
        for (auto it = x["when"].begin(); it != x["when"].end(); ++it) {
            if (!it.value().is_boolean())
                return failAt(where, error, at + "/when/" + jsonPointerToken(it.key()), "expected true or false");
            t.when.emplace_back(it.key(), it.value().get<bool>());
        }
        if (!seconds(x, "fade", at, t.fade, where, error)) return false;
        if (t.fade < 0.0f) return failAt(where, error, at + "/fade", "expected seconds, 0 or more");
        out.push_back(std::move(t));
    }
    return true;
}

Json Animator::statesJson(const std::vector<State>& states) {
    Json out = Json::array();
    for (const State& s : states) {
        Json j{{"name", s.name}};
        // An empty clip has to be left out, since parseStates() refuses an empty string; speed 1
        // is what a missing key means.
        if (!s.clip.empty()) j["clip"] = s.clip;
        if (s.speed != 1.0f) j["speed"] = s.speed;
        out.push_back(std::move(j));
    }
    return out;
}

Json Animator::transitionsJson(const std::vector<Transition>& transitions) {
    Json out = Json::array();
    for (const Transition& t : transitions) {
        Json when = Json::object();
        for (const auto& [name, value] : t.when) when[name] = value;
        out.push_back(Json{{"from", t.from}, {"to", t.to}, {"when", std::move(when)}, {"fade", t.fade}});
    }
    return out;
}

void Animator::setLibrary(std::string name) {
    m_library = std::move(name);
    m_dirty = true;
}

void Animator::setParameters(std::vector<std::string> names) {
    m_parameters = std::move(names);
    m_dirty = true;
}

void Animator::setStates(std::vector<State> states) {
    m_states = std::move(states);
    m_dirty = true;
}

void Animator::setTransitions(std::vector<Transition> transitions) {
    m_transitions = std::move(transitions);
    m_dirty = true;
}

// Does its work once after any number of setter calls. setBool() and crossFade() call it before
// they act, so that their effect is not wiped by a build that was still due.
void Animator::build() {
    if (!m_dirty) return;
    m_dirty = false;
    const std::string who = "Animator on \"" + gameObject().name() + "\": ";
    std::shared_ptr<const ClipLibrary> library;
    if (!m_library.empty()) library = ClipLibrary::load(m_library);
    std::vector<const AnimationClip*> clips;
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        const State& s = m_states[i];
        const AnimationClip* clip = s.clip.empty() || !library ? nullptr : library->find(s.clip);
        if (!s.clip.empty() && library && !clip)
            Log::error(who + "states/" + std::to_string(i) + "/clip: " + library->file + " has no clip \"" + s.clip + "\"");
        else if (!s.clip.empty() && m_library.empty())
            Log::error(who + "states/" + std::to_string(i) + "/clip: no clip library is set");
        // One entry per state, even for a missing clip or a clip used twice, because the mixer
        // state and the animator state share an index.
        clips.push_back(clip ? clip : &emptyClip());
    }
    m_mixer.setClips(std::move(library), clips);
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        AnimationState& ms = m_mixer.states()[i];
        ms.speed = m_states[i].speed;
        // A state machine never stops on its own: a clip that plays once holds its last frame.
        if (ms.wrapMode == WrapMode::Once) ms.wrapMode = WrapMode::ClampForever;
    }
    m_values.assign(m_parameters.size(), 0);
    m_links.clear();
    for (std::size_t i = 0; i < m_transitions.size(); ++i) {
        const Transition& t = m_transitions[i];
        const std::string at = who + "transitions/" + std::to_string(i);
        // In from, -1 stands for any state, but it is also what stateIndex() returns for an
        // unknown name, so the test below compares the text with "*" first.
        Link link{t.from == "*" ? -1 : stateIndex(t.from), stateIndex(t.to), {}, t.fade};
        bool ok = true;
        if (t.from != "*" && link.from < 0) ok = false, Log::error(at + "/from: no state named \"" + t.from + "\"");
        if (link.to < 0) ok = false, Log::error(at + "/to: no state named \"" + t.to + "\"");
        for (const auto& [name, value] : t.when) {
            const int p = parameterIndex(name);
            if (p < 0) ok = false, Log::error(at + "/when: no parameter named \"" + name + "\"");
            // An index of -1 may go in here; ok is then false and the link is dropped. Checking
            // goes on so that each fault of a transition is logged.
            link.when.push_back({p, value});
        }
        if (ok) m_links.push_back(std::move(link));
    }
    m_current = m_states.empty() ? -1 : 0;
    m_next = -1;
    if (m_current >= 0) m_mixer.play(m_mixer.states()[0]);
}

int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i] == name) return static_cast<int>(i);
    return -1;
}

void Animator::warnOnce(std::string_view what, std::string_view name) const {
    std::string key = std::string(what) + " " + std::string(name);
    if (std::find(m_warned.begin(), m_warned.end(), key) != m_warned.end()) return;
    m_warned.push_back(key);
    Log::warning("Animator on \"" + gameObject().name() + "\": no " + key);
}

void Animator::setBool(std::string_view name, bool value) {
    build();
    const int p = parameterIndex(name);
    if (p < 0)
        warnOnce("parameter", name);
    else
        m_values[static_cast<std::size_t>(p)] = value;
}

bool Animator::getBool(std::string_view name) const {
    const_cast<Animator*>(this)->build();
    const int p = parameterIndex(name);
    if (p < 0) {
        warnOnce("parameter", name);
        return false;
    }
    return m_values[static_cast<std::size_t>(p)] != 0;
}

bool Animator::hasState(std::string_view state) const { return stateIndex(state) >= 0; }

void Animator::crossFade(std::string_view state, float seconds) {
    build();
    const int i = stateIndex(state);
    if (i < 0) {
        warnOnce("state", state);
        return;
    }
    if (i == m_next) return;
    AnimationState& s = m_mixer.states()[static_cast<std::size_t>(i)];
    if (i == m_current && m_next < 0) {
        s.time = 0.0f;
        return;
    }
    // A state still fading out keeps its time, so turning back halfway does not jump. With
    // "Follow" fading to "Aim", a call for "Follow" finds it enabled, makes it m_next and fades it
    // up again while it is still m_current.
    if (!s.enabled) s.time = 0.0f;
    if (seconds <= 0.0f) {
        m_mixer.play(s);
        m_current = i;
        m_next = -1;
        return;
    }
    m_mixer.crossFade(s, seconds);
    // m_current stays the state being left; animate() moves it on when the fade ends. A call for a
    // third state replaces m_next and starts the fade time again.
    m_next = i;
    m_transitionLeft = seconds;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return m_current >= 0 ? m_states[static_cast<std::size_t>(m_current)].name : none;
}

const std::string& Animator::nextStateName() const {
    static const std::string none;
    return m_next >= 0 ? m_states[static_cast<std::size_t>(m_next)].name : none;
}

float Animator::normalizedTime() const {
    return m_current >= 0 ? m_mixer.states()[static_cast<std::size_t>(m_current)].normalizedTime() : 0.0f;
}

void Animator::takeTransition() {
    for (const Link& link : m_links) {
        // A link from a named state counts only in that state; a "*" link counts in any state but
        // its target. Without that exception it would restart the target each frame while its
        // conditions hold, because crossFade() rewinds the current state.
        if (link.from >= 0 ? link.from != m_current : link.to == m_current) continue;
        const bool holds = std::all_of(link.when.begin(), link.when.end(), [this](const Condition& c) {
            return (m_values[static_cast<std::size_t>(c.parameter)] != 0) == c.value;
        });
        if (holds) {
            crossFade(m_states[static_cast<std::size_t>(link.to)].name, link.fade);
            return;
        }
    }
}

void Animator::onEnable() {
    // Building first puts the start state in place before the first frame. On a later enable with
    // nothing changed it does nothing, so the machine goes on from where it was.
    build();
    AnimationSystem::add(*this);
}

void Animator::onDisable() { AnimationSystem::remove(*this); }

void Animator::animate(float dt) {
    build();
    if (!m_mixer.bound()) m_mixer.bind(transform());
    // Comes before the update, so a new fade already advances in this frame. A running fade holds
    // off other transitions, though crossFade() may still replace it.
    if (m_next < 0) takeTransition();
    const float step = dt * speed;
    m_mixer.update(step);
    // The time left counts in scaled seconds and only while a transition runs. A fade of 0.25 with
    // dt 0.05 and speed 1 ends on the fifth frame; at speed 2 each step is 0.1 and it ends on the
    // third. The tolerance absorbs rounding, which could otherwise cost one more frame.
    if (m_next >= 0 && (m_transitionLeft -= step) <= 1e-5f) {
        // The fade has run its time: settle on the new state exactly.
        m_mixer.play(m_mixer.states()[static_cast<std::size_t>(m_next)]);
        m_current = m_next;
        m_next = -1;
    }
}

}  // namespace stin
