/*
 * Builds a controller's layers, states and parameters and looks states up by name. The Add calls
 * hand back references for the caller to fill in, and a state index is a position in its layer's
 * states, with -1 for no match.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace engine {

// The first match in insertion order wins, and plain names go before paths. In layer "Base Layer",
// "Base Layer.Hit" has its dot at index 10, so the search repeats with "Hit".
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    // A full path "Layer.State" names a state of this layer too.
    if (stateName.size() > name.size() + 1 && stateName.substr(0, name.size()) == name && stateName[name.size()] == '.')
        return FindState(stateName.substr(name.size() + 1));
    return -1;
}

int AnimatorControllerLayer::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (!defaultState.empty()) {
        int i = FindState(defaultState);
        if (i >= 0) return i;
    }
    // Also reached when defaultState names no state of this layer.
    return 0;
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string paramName,
                                                              AnimatorControllerParameterType type) {
    for (auto& p : parameters) {
        if (p.name == paramName) {
            p.type = type;
            return p;
        }
    }
    parameters.push_back({std::move(paramName), type});
    // parameters is a vector, so this reference may dangle after a later AddParameter appends;
    // layers and states sit in deques, where appending leaves references valid.
    return parameters.back();
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
    layers.emplace_back();
    layers.back().name = std::move(layerName);
    return layers.back();
}

AnimatorControllerLayer& AnimatorController::baseLayer() {
    if (layers.empty()) AddLayer("Base Layer");
    return layers.front();
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip) {
    return baseLayer().AddState(std::move(stateName), std::move(clip));
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const auto& layer : layers)
        for (const auto& state : layer.states)
            if (state.motion && std::find(out.begin(), out.end(), state.motion) == out.end())
                out.push_back(state.motion);
    return out;
}

}  // namespace engine
