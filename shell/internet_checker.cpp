/*
 * Decides whether the internet answers by sending HEAD requests to the configured addresses,
 * strictly one after another, until one succeeds. CheckConnectionCoroutine wraps
 * HasActiveInternetConnection and hands the shared optional's value to a callback. The address
 * list is read once and shared by later probes until ResetTestUrls drops it.
 */
#include "shell/internet_checker.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/net/web_request.h"
#include "platform/endpoints.h"

namespace shell {

namespace {
std::optional<std::vector<std::string>>& Urls() {
    static std::optional<std::vector<std::string>> urls;
    return urls;
}
}  // namespace

const std::vector<std::string>& InternetChecker::TestUrls() {
    if (!Urls()) Urls() = platform::CurrentEndpoints().probeUrls;
    return *Urls();
}

void InternetChecker::ResetTestUrls() { Urls().reset(); }

int InternetChecker::minimumRequestSeconds = 0;

int InternetChecker::RequestTimeoutSeconds(float timeoutSeconds) {
    int rounded = engine::Mathf::RoundToInt(timeoutSeconds);
    // 2.5 rounds to 2, while 0.4 rounds to 0 and is lifted to 1; a larger minimumRequestSeconds
    // wins over both.
    return std::max({rounded, 1, minimumRequestSeconds});
}

engine::Routine InternetChecker::HasActiveInternetConnection(float timeoutSeconds,
                                                             std::shared_ptr<std::optional<bool>> result) {
    // Copied because the routine is suspended during each request, and ResetTestUrls could destroy
    // the cached vector meanwhile.
    const std::vector<std::string> urls = TestUrls();
    for (const std::string& url : urls) {
        std::shared_ptr<engine::WebRequest> request;
        try {
            request = engine::WebRequest::Head(url);
            request->SetTimeout(RequestTimeoutSeconds(timeoutSeconds));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[InternetChecker] probe could not start: ") + e.what());
            // An address whose request cannot be set up counts as failed, and the next one still
            // gets its turn.
            continue;
        }
        co_await request->Send();
        if (request->result() == engine::WebRequestResult::Success) {
            if (result) *result = true;
            co_return;
        }
    }
    if (result) *result = false;
}

engine::Routine InternetChecker::CheckConnectionCoroutine(std::function<void(bool)> onResult, float timeoutSeconds) {
    auto result = std::make_shared<std::optional<bool>>();
    co_await HasActiveInternetConnection(timeoutSeconds, result);
    if (onResult) onResult(result->value_or(false));
}

}  // namespace shell
