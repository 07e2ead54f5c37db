#pragma once
// The asset an Animator runs: a name and the parameters it declares, with
// their defaults. An animator whose controller declares parameters refuses
// (with a warning) names it does not declare, as a state machine would; one
// without declarations accepts any name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

class RuntimeAnimatorController {
public:
    explicit RuntimeAnimatorController(std::string_view name) : name_(name) {}

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    /// Declares a parameter (a name declared twice keeps its first declaration).
    RuntimeAnimatorController& AddParameter(AnimatorControllerParameter parameter) {
        for (const auto& p : parameters_) {
            if (p.name == parameter.name) return *this;
        }
        parameters_.push_back(std::move(parameter));
        return *this;
    }
    RuntimeAnimatorController& AddParameter(std::string_view name, AnimatorControllerParameterType type) {
        AnimatorControllerParameter p;
        p.name = std::string(name);
        p.type = type;
        return AddParameter(std::move(p));
    }

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
};

} // namespace engine
