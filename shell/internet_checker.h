#pragma once
// Whether the internet actually answers: probes four well-known pages one after another and
// answers true as soon as one of them does.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace shell {

class InternetChecker {
public:
    // The probe addresses, fixed at first use (from the settings: the content host's probe pages
    // when one is set, else the public ones).
    static const std::vector<std::string>& TestUrls();
    // For tests that start a new content host: the next use reads the settings again.
    static void ResetTestUrls();

    // The probe as a routine: fills *result with true or false once it has finished. Each request
    // gets timeoutSeconds rounded half to even (at least 1 s, so a probe always ends).
    static engine::Routine HasActiveInternetConnection(float timeoutSeconds,
                                                       std::shared_ptr<std::optional<bool>> result);
    // Runs the probe and then calls onResult (when given) with its answer.
    static engine::Routine CheckConnectionCoroutine(std::function<void(bool)> onResult, float timeoutSeconds);

    static int RequestTimeoutSeconds(float timeoutSeconds);
    // The least time a probe request gets (0: none). Tests whose host is a loopback server raise it,
    // so a heavily loaded machine answering late never reads as having no connection.
    static int minimumRequestSeconds;
};

}  // namespace shell
