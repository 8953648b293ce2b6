#pragma once
// Opening addresses outside the app (store page, links, mail): never through a shell. The address
// goes as one argument to the desktop's opener, or to a handler the app or a test installs.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Schemes that may leave the app: http, https, mailto and the app's own deep-link scheme.
bool IsOpenableUrl(std::string_view url);

// Checks the address, then hands it to the handler, else to xdg-open when a desktop session is
// present, else logs it. False when refused or when nothing could take it.
bool OpenURL(std::string_view url);

// Replaces the opener (headless runs log, tests record); an empty function restores the default.
void SetUrlHandler(std::function<bool(const std::string&)> handler);

}  // namespace engine
