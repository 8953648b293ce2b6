#pragma once
// Text rules at the network edge: percent-encoding, URL clean-up before a request, and the checks a
// name from a server must pass before it becomes part of a path on disk.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Form-style escaping: every byte except A-Z a-z 0-9 - _ . ~ becomes %XX; a space becomes '+'
// unless spaceAsPlus is false (then "%20").
std::string EscapeURL(std::string_view text, bool spaceAsPlus = true);
// The inverse: %XX decoded, '+' read as a space. A malformed escape is kept as written.
std::string UnEscapeURL(std::string_view text);

// What goes on the wire for an address typed by people or stored in data: spaces, control and
// non-ASCII bytes and the characters no URL may hold are percent-encoded; reserved characters
// ('+', '/', '?', '&', ...) and existing escapes stay as they are.
std::string NormalizeUrl(std::string_view url);

// "http" from "http://host/..."; empty when the text has no valid scheme.
std::string UrlScheme(std::string_view url);

// The last path segment of an address, decoded, without query or fragment ("a b.pkg" from
// ".../AssetBundles/a%20b.pkg?x=1"). Empty when the path ends in '/'.
std::string FileNameFromUrl(std::string_view url);

// A name is safe as one file name inside a folder when it is not empty, at most 255 bytes, does not
// start with '.', and holds no '/', '\\', control character or "..".
bool IsSafeFileName(std::string_view name);

// folder / name when the name is safe; otherwise logs "[component] Rejected file name ..." and gives nothing.
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& folder, std::string_view name,
                                              std::string_view component = "Net");

}  // namespace engine
