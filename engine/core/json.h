#pragma once
// JSON text from outside (hosts, files): parsed only when its nesting stays within a small depth,
// because copying and printing a document recurse once per level.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr int kMaxJsonDepth = 64;

// The nesting depth of the arrays and objects in text (0 for a scalar), counted without building
// anything; it stops counting once it passes limit.
int JsonDepth(std::string_view text, int limit = kMaxJsonDepth);

// The parsed document, or nothing when the text is not JSON or nests deeper than maxDepth; error
// (when given) says which.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr,
                                        int maxDepth = kMaxJsonDepth);

}  // namespace engine
