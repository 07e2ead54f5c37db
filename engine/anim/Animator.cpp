/*
 * Keeps parameters in a flat list keyed by hashed name, and records parameter writes, speed
 * changes, plays and events in a ring of log entries. A setter logs first, then asks Writable for
 * the slot, which may add it, change its type or refuse it, depending on what the controller
 * declares. Getters go through FindParam and fall back to false or zero. StringToHash fills one
 * name table shared by all animators, from which log text gets its names back.
 */
#include "engine/anim/Animator.h"

#include <cstdint>
#include <unordered_map>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;

// Built on first use, so ids can be made while other files' statics are still being initialised.
std::unordered_map<int, std::string>& HashNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

const char* TypeName(Type t) {
    switch (t) {
        case Type::Float: return "float";
        case Type::Int: return "int";
        case Type::Bool: return "bool";
        case Type::Trigger: return "trigger";
    }
    return "?";
}

// Triggers are bools that a state machine would clear; reading one as a bool is fine.
bool ReadsAs(Type stored, Type wanted) {
    // One way only: a stored bool does not read as a trigger.
    return stored == wanted || (wanted == Type::Bool && stored == Type::Trigger);
}

std::string FloatText(float v) { return Format("{0}", v); }

} // namespace

std::string AnimatorLogEntry::ToString() const {
    // Entries hold only the id; the name is looked up when text is wanted, which keeps logging
    // cheap.
    std::string name = Animator::HashToString(nameHash);
    switch (kind) {
        case AnimatorLogKind::Bool: return "Bool " + name + (value != 0.0f ? "=true" : "=false");
        case AnimatorLogKind::Float: return "Float " + name + "=" + FloatText(value);
        case AnimatorLogKind::Int: return "Int " + name + "=" + std::to_string(static_cast<int>(value));
        case AnimatorLogKind::Trigger: return "Trigger " + name;
        case AnimatorLogKind::ResetTrigger: return "ResetTrigger " + name;
        case AnimatorLogKind::Speed: return "Speed " + FloatText(value);
        case AnimatorLogKind::Play: return "Play " + name;
        case AnimatorLogKind::Event: return "Event " + name;
    }
    return name;
}

// Members left out of this list, such as handlers_ and log_, start empty. A new field that copies
// should carry has to be added here by hand.
Animator::Animator(const Animator& other)
    : ComponentT(other), controller_(other.controller_), params_(other.params_), speed_(other.speed_),
      state_(other.state_), keepStateOnDisable_(other.keepStateOnDisable_) {}

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and machines.
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps ids the same where plain char is signed; without it, bytes above 127
        // would be sign-extended and hash differently.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    int id = static_cast<int>(h);
    // Does nothing when the id is already known, so the first name stored for an id stays.
    HashNames().try_emplace(id, name);
    return id;
}

std::string Animator::HashToString(int hash) {
    auto it = HashNames().find(hash);
    return it != HashNames().end() ? it->second : "#" + std::to_string(hash);
}

const Animator::Param* Animator::FindParam(int hash) const {
    for (const Param& p : params_) {
        if (p.hash == hash) return &p;
    }
    return nullptr;
}

Animator::Param* Animator::Writable(int hash, Type type) {
    // A controller that declares no parameters counts as undeclared, the same as having no
    // controller.
    bool declared = controller_ && !controller_->parameters().empty();
    for (Param& p : params_) {
        if (p.hash != hash) continue;
        // Without declarations a bool write may land on a trigger, which stays a trigger:
        // SetTrigger("Attack") then SetBool("Attack", false) clears it.
        if (p.type == type || (type == Type::Bool && p.type == Type::Trigger && !declared)) return &p;
        if (declared) {
            Debug::LogWarning("Animator on \"" + gameObject()->name() + "\": parameter \"" + HashToString(hash) +
                              "\" is a " + TypeName(p.type) + ", not a " + TypeName(type));
            return nullptr;
        }
        // The old value stays in its own field but no longer reads back: after SetInteger("X", 3)
        // and SetFloat("X", 1.5), GetInteger("X") gives 0.
        p.type = type;  // undeclared parameters take the kind they are set as
        return &p;
    }
    if (declared) {
        Debug::LogWarning("Animator on \"" + gameObject()->name() + "\": parameter \"" + HashToString(hash) +
                          "\" does not exist in controller \"" + controller_->name() + "\"");
        return nullptr;
    }
    params_.push_back(Param{hash, type, 0.0f, 0, false});
    // Valid only until params_ next grows or is cleared; the setters write through it at once.
    return &params_.back();
}

void Animator::Log(AnimatorLogKind kind, int hash, float value) {
    AnimatorLogEntry e{kind, hash, value, Time::frameCount()};
    if (log_.size() < kLogCapacity) {
        // Reserved at the first entry, so an animator that logs nothing allocates nothing.
        if (log_.capacity() == 0) log_.reserve(kLogCapacity);  // one allocation per animator
        log_.push_back(e);
        return;
    }
    // Full: the oldest entry is overwritten. With 256 slots, entry 257 goes into slot 0 and
    // logHead_ becomes 1, now the oldest.
    log_[logHead_] = e;
    logHead_ = (logHead_ + 1) % kLogCapacity;
}

std::vector<AnimatorLogEntry> Animator::log() const {
    std::vector<AnimatorLogEntry> out;
    out.reserve(log_.size());
    // Until the ring is full logHead_ is 0, so this is plain order; after that it starts at the
    // oldest and wraps round.
    for (size_t i = 0; i < log_.size(); ++i) out.push_back(log_[(logHead_ + i) % log_.size()]);
    return out;
}

std::vector<std::string> Animator::LogLines() const {
    std::vector<std::string> out;
    for (const AnimatorLogEntry& e : log()) out.push_back(e.ToString());
    return out;
}

void Animator::SetBool(int id, bool value) {
    // Logged before Writable decides, so the log also shows writes that the controller refuses.
    Log(AnimatorLogKind::Bool, id, value ? 1.0f : 0.0f);
    if (Param* p = Writable(id, Type::Bool)) p->b = value;
}

bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id);
    return p != nullptr && ReadsAs(p->type, Type::Bool) && p->b;
}

void Animator::SetFloat(int id, float value) {
    Log(AnimatorLogKind::Float, id, value);
    if (Param* p = Writable(id, Type::Float)) p->f = value;
}

float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id);
    // The type must match exactly: an int parameter reads as 0 here, with no conversion.
    return p != nullptr && p->type == Type::Float ? p->f : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    Log(AnimatorLogKind::Int, id, static_cast<float>(value));
    if (Param* p = Writable(id, Type::Int)) p->i = value;
}

int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id);
    return p != nullptr && p->type == Type::Int ? p->i : 0;
}

void Animator::SetTrigger(int id) {
    Log(AnimatorLogKind::Trigger, id, 1.0f);
    if (Param* p = Writable(id, Type::Trigger)) p->b = true;
}

void Animator::ResetTrigger(int id) {
    Log(AnimatorLogKind::ResetTrigger, id, 0.0f);
    // Without declarations, resetting an unknown trigger creates it unset, and HasParameter is
    // true from then on.
    if (Param* p = Writable(id, Type::Trigger)) p->b = false;
}

bool Animator::HasParameter(std::string_view name) const { return FindParam(StringToHash(name)) != nullptr; }

void Animator::SetSpeed(float speed) {
    speed_ = speed;
    Log(AnimatorLogKind::Speed, 0, speed);
}

void Animator::Play(std::string_view stateName) {
    state_ = std::string(stateName);
    Log(AnimatorLogKind::Play, StringToHash(stateName), 0.0f);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    // Has to follow the assignment, since the defaults are read from controller_.
    ResetParameters();
}

void Animator::ResetParameters() {
    params_.clear();
    if (!controller_) return;
    for (const auto& d : controller_->parameters()) {
        // Triggers start unset, even when the declaration has defaultBool true.
        params_.push_back(Param{StringToHash(d.name), d.type, d.defaultFloat, d.defaultInt,
                                d.type == Type::Bool && d.defaultBool});
    }
}

void Animator::OnDisable() {
    // Only parameters are reset; speed, state name, handlers and log are kept. Undeclared
    // parameters disappear altogether.
    if (!keepStateOnDisable_) ResetParameters();
}

void Animator::AddEventHandler(std::string_view functionName, std::function<void(const AnimationEvent&)> handler,
                               const Object* owner) {
    Handler h;
    h.name = std::string(functionName);
    h.fn = std::move(handler);
    // Kept apart from the reference because an owner that has gone and an owner never given both
    // test as empty; only the first silences the handler.
    h.tied = owner != nullptr;
    h.owner = Ref<Object>(owner);
    handlers_.push_back(std::move(h));
}

bool Animator::FireEvent(const AnimationEvent& event) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Animator on \"" + gameObject()->name() + "\": event \"" + event.functionName +
                          "\" ignored, the animator is not active");
        return false;
    }
    // Logged before anything is called, so entries written by handlers come after the event
    // itself.
    Log(AnimatorLogKind::Event, StringToHash(event.functionName), 0.0f);
    bool handled = false;
    // Over a copy: a handler may register others or destroy things.
    std::vector<Handler> snapshot = handlers_;
    // Handlers registered during this loop wait for the next event. The owner is tested at each
    // turn, so one destroyed by an earlier handler is noticed.
    for (const Handler& h : snapshot) {
        if (h.name != event.functionName || (h.tied && !h.owner)) continue;
        h.fn(event);
        handled = true;
    }
    for (Component* c : gameObject()->GetComponents<Component>()) {
        // An earlier handler or receiver may have destroyed this component.
        if (!c->IsAlive()) continue;
        auto* receiver = detail::ComponentAs<AnimationEventReceiver>(c);
        if (receiver == nullptr) continue;  // disabled components take events too, like messages
        // The call stands left of the or, so each receiver gets the event even when it was already
        // handled.
        handled = receiver->OnAnimationEvent(event) || handled;
    }
    if (!handled) {
        Debug::LogWarning("Animator on \"" + gameObject()->name() + "\": event \"" + event.functionName +
                          "\" has no receiver");
    }
    return handled;
}

STONECLAW_COMPONENT(Animator, PROPERTY(speed, SetSpeed),
                    PROPERTY(keepAnimatorStateOnDisable, SetKeepAnimatorStateOnDisable));

} // namespace engine
