/*
 * Answers dependency checks and sends out the registration token, both from BeforeUpdate. A check
 * asked for in one frame is answered in the next BeforeUpdate, and an available status lets the
 * token follow in the one after that. Deliver skips this queue and calls the listeners at once.
 */
#include "platform/sdk/DesktopPushMessages.h"

#include <array>
#include <random>

namespace sdk {

IPushMessages::~IPushMessages() = default;

namespace {
// Each status has two spellings: the first is what ToString gives, the second what
// ParsePushDependencyStatus accepts. They do not mix, so parsing "Available" gives nothing while
// "available" works.
constexpr std::array<std::pair<PushDependencyStatus, std::pair<std::string_view, std::string_view>>, 8> kStatusNames{{
    {PushDependencyStatus::Available, {"Available", "available"}},
    {PushDependencyStatus::UnavailableDisabled, {"UnavailableDisabled", "unavailable-disabled"}},
    {PushDependencyStatus::UnavailableInvalid, {"UnavailableInvalid", "unavailable-invalid"}},
    {PushDependencyStatus::UnavailableMissing, {"UnavailableMissing", "unavailable-missing"}},
    {PushDependencyStatus::UnavailablePermission, {"UnavailablePermission", "unavailable-permission"}},
    {PushDependencyStatus::UnavailableUpdateRequired, {"UnavailableUpdaterequired", "unavailable-update-required"}},
    {PushDependencyStatus::UnavailableUpdating, {"UnavailableUpdating", "unavailable-updating"}},
    {PushDependencyStatus::UnavailableOther, {"UnavailableOther", "unavailable-other"}},
}};

std::string FreshToken() {
    std::random_device device;
    std::string token;
    constexpr std::string_view digits = "0123456789abcdef";
    // Gives 64 hexadecimal digits. Sixteen divides the device's range evenly, so no digit is
    // favoured.
    for (int i = 0; i < 64; ++i) token += digits[device() % digits.size()];
    return token;
}
}  // namespace

std::string_view ToString(PushDependencyStatus status) {
    for (auto& [s, names] : kStatusNames)
        if (s == status) return names.first;
    return "?";
}

std::optional<PushDependencyStatus> ParsePushDependencyStatus(std::string_view text) {
    for (auto& [s, names] : kStatusNames)
        if (names.second == text) return s;
    return std::nullopt;
}

DesktopPushMessages::DesktopPushMessages(PushDependencyStatus status, std::string token)
    : status_(status), token_(token.empty() ? FreshToken() : std::move(token)) {}

void DesktopPushMessages::CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) {
    checks_.push_back(std::move(done));
}

void DesktopPushMessages::Deliver(PushMessage message) { messageReceived.Invoke(std::move(message)); }

void DesktopPushMessages::BeforeUpdate() {
    // The token goes out a frame after the check, to the listeners its completion added.
    if (tokenDue_ && !tokenSent_) {
        // Set before the listeners run, so the token goes out once per run however many checks
        // follow.
        tokenSent_ = true;
        tokenReceived.Invoke(token_);
    }
    // The list is taken out first, because a callback may ask for another check; that one joins
    // the emptied list and waits for the next frame.
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& done : checks) {
        // Set even when the callback is empty, so such a check still brings the token.
        if (status_ == PushDependencyStatus::Available) tokenDue_ = true;
        if (done) done(status_);
    }
}

}  // namespace sdk
