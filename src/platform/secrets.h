// The desktop's store of secrets (the Secret Service of the session), where passwords are kept
// that the user asks the program to remember. No settings file ever holds them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What finds a secret again: names and values, such as the data source and the user. A secret of
// the same attributes replaces the one stored before.
using SecretAttributes = std::vector<std::pair<std::string, std::string>>;

// Why no secret can be kept, as the store or the session bus says; empty when the store answers.
// It asks again each time.
std::string SysSecretStoreProblem();

// `label` is what the desktop's own tools show for the secret.
[[nodiscard]] bool SysSecretSave(const SecretAttributes& attributes, std::string_view label,
                                 std::string_view secret);
// Nothing when none is stored under the attributes or the store does not answer.
std::optional<std::string> SysSecretFind(const SecretAttributes& attributes);
// True also when there was none.
[[nodiscard]] bool SysSecretRemove(const SecretAttributes& attributes);
