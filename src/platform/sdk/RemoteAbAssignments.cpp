/*
 * Start applies the answer kept on disk, if it parses, and then requests a fresh one, which
 * reaches OnAnswer when the request completes. Both routes end in Apply, which remembers the raw
 * answer in last_ and hands the product layer the test and variant with the overrides put in. A
 * failed read, fetch or parse is logged and leaves whatever was applied before in force.
 */
#include "platform/sdk/RemoteAbAssignments.h"

#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/DamagedFile.h"
#include "platform/files/FileError.h"
#include "platform/net/Http.h"

namespace sdk {

RemoteAbAssignments::RemoteAbAssignments(DesktopProductAnalytics& product, std::filesystem::path dataDir,
                                         AbAssignment overrides)
    : product_(product),
      file_(dataDir.empty() ? std::filesystem::path() : dataDir / kFileName),
      overrides_(std::move(overrides)) {}

// The completion callback captures `this`, so a request still in flight must be cancelled; zero
// means there is none.
RemoteAbAssignments::~RemoteAbAssignments() {
    if (request_ != 0) engine::net::Http::Current().Cancel(request_);
}

void RemoteAbAssignments::Start(const std::string& contentAddress) {
    std::error_code ec;
    if (!file_.empty() && std::filesystem::exists(file_, ec)) {
        std::string why;
        std::optional<AbAssignment> kept;
        try {
            auto bytes = engine::BoundedFile::Read(file_, AbAssignment::kMaxBytes);
            kept = AbAssignment::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why);
        } catch (const engine::FileError& e) {
            why = e.what();
        }
        if (kept) {
            Apply(*kept);
        } else {
            // Kept aside, not overwritten, so what was there can still be looked at.
            engine::Log::Error("A/B assignment " + file_.string() + " cannot be read: " + why);
            // Failing to move the file is ignored, so the server is still asked.
            try {
                engine::DamagedFile::KeepAside(file_);
            } catch (const std::exception&) {
            }
        }
    }
    if (contentAddress.empty()) return;
    engine::net::HttpRequest request;
    request.url = contentAddress + kServerPath;
    request_ = engine::net::Http::Current().Send(std::move(request), [this](const engine::net::HttpResponse& r) {
        request_ = 0;
        if (r.error != engine::net::HttpErrorKind::None) {
            engine::Log::Debug("A/B assignment not fetched: " + r.message);
            return;
        }
        OnAnswer(r.body);
    });
}

void RemoteAbAssignments::OnAnswer(const std::string& body) {
    std::string why;
    auto answer = AbAssignment::Parse(body, &why);
    if (!answer) {
        engine::Log::Error("A/B assignment from the server refused: " + why);
        return;
    }
    // The comparison uses answers before overrides. A repeat of the last one neither rewrites the
    // file nor reaches the product layer again.
    if (last_ && *last_ == *answer) return;
    // A failed write is only logged: the answer still applies to this run.
    if (!file_.empty()) {
        try {
            std::string text = answer->ToJson();
            engine::AtomicFile::Replace(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        } catch (const std::exception& e) {
            engine::Log::Error("A/B assignment not kept: " + std::string(e.what()));
        }
    }
    Apply(*answer);
}

// Each override replaces its own field: overrides {"", "b"} with answer {"t1", "a"} give test "t1"
// and variant "b".
void RemoteAbAssignments::Apply(const AbAssignment& answer) {
    last_ = answer;
    product_.ApplyRemoteConfiguration(overrides_.abTestId.empty() ? answer.abTestId : overrides_.abTestId,
                                      overrides_.abVariantId.empty() ? answer.abVariantId : overrides_.abVariantId);
}

}  // namespace sdk
