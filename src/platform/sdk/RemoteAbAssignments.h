// Fetches the player's A/B test and variant from the content server at start, keeps the last
// answer in the data dir for starts without a connection, and hands every new answer to the
// product analytics (which raises its update notification). The build settings' non-empty
// "abTestId" / "abVariantId" win over any answer, for testing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/sdk/AbAssignment.h"
#include "platform/sdk/DesktopAnalytics.h"

namespace sdk {

class RemoteAbAssignments {
public:
    static constexpr const char* kFileName = "ab-assignment.json";
    static constexpr const char* kServerPath = "ab-assignment.json";

    // `dataDir` empty: nothing is kept. `overrides` are the build settings' values.
    RemoteAbAssignments(DesktopProductAnalytics& product, std::filesystem::path dataDir, AbAssignment overrides);
    ~RemoteAbAssignments();
    RemoteAbAssignments(const RemoteAbAssignments&) = delete;
    RemoteAbAssignments& operator=(const RemoteAbAssignments&) = delete;

    // Applies the kept answer, if any, then asks `contentAddress` (ending in "/") for a new one.
    void Start(const std::string& contentAddress);

private:
    void Apply(const AbAssignment& answer);
    void OnAnswer(const std::string& body);

    DesktopProductAnalytics& product_;
    std::filesystem::path file_;
    AbAssignment overrides_;
    std::optional<AbAssignment> last_;
    std::uint64_t request_ = 0;
};

}  // namespace sdk
