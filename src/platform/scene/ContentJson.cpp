#include "platform/scene/ContentJson.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/ContentLimits.h"

namespace engine {
namespace {

using json = nlohmann::json;

struct Refused {
    std::string message;
    int depth;
};

// Follows the parse through the scene-file layout (objects at depth 2, their members at 3,
// components at 4, component members at 5, fields at 6) to say where a refusal happened. A file
// of another shape only gets vaguer labels.
class Whereabouts {
public:
    void Event(int depth, json::parse_event_t event, const json& parsed) {
        using E = json::parse_event_t;
        if (event == E::key) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (depth == 1) top_ = key;
            else if (depth == 3) objectKey_ = key, componentKey_.clear(), field_.clear();
            else if (depth == 4 && objectKey_ == "transform") field_ = key;
            else if (depth == 5) componentKey_ = key, field_.clear();
            else if (depth == 6 && objectKey_ == "components" && componentKey_ == "fields") field_ = key;
            return;
        }
        if (event == E::object_start && depth == 2 && top_ == "objects") {
            ++objectIndex_;
            objectId_.clear(), objectName_.clear(), objectKey_.clear();
            componentType_.clear(), componentId_.clear(), inComponent_ = false;
        } else if (event == E::object_start && depth == 4 && objectKey_ == "components") {
            componentType_.clear(), componentId_.clear(), componentKey_.clear(), field_.clear();
            inComponent_ = true;
        } else if (event == E::value && depth == 3) {
            if (objectKey_ == "id" && parsed.is_number_integer()) objectId_ = parsed.dump();
            if (objectKey_ == "name" && parsed.is_string()) objectName_ = parsed.get<std::string>();
        } else if (event == E::value && depth == 5 && inComponent_) {
            if (componentKey_ == "id" && parsed.is_number_integer()) componentId_ = parsed.dump();
            if (componentKey_ == "type" && parsed.is_string()) componentType_ = parsed.get<std::string>();
        }
    }

    std::string Label(int depth) const {
        if (top_ != "objects" || objectIndex_ == 0) return top_.empty() ? std::string() : "member " + top_;
        if (depth <= 1) return "objects";
        std::string label = "object \"" + (objectName_.empty() ? std::string("GameObject") : objectName_) + "\" " +
                            (objectId_.empty() ? "(#" + std::to_string(objectIndex_) + ")" : "(id " + objectId_ + ")");
        if (depth <= 2 || objectKey_.empty()) return label;
        if (objectKey_ == "transform") {
            label += ", transform";
            if (depth >= 4 && !field_.empty()) label += ", field " + field_;
            return label;
        }
        if (objectKey_ != "components") return label + ", field " + objectKey_;
        if (depth <= 3 || !inComponent_) return label;
        label += ", component " + (componentType_.empty() ? std::string("?") : componentType_);
        if (!componentId_.empty()) label += " (id " + componentId_ + ")";
        if (depth >= 6 && !field_.empty()) label += ", field " + field_;
        else if (depth >= 5 && componentKey_ != "fields" && !componentKey_.empty()) label += ", field " + componentKey_;
        return label;
    }

    bool InObjectsList(int depth) const { return depth == 1 && top_ == "objects"; }

private:
    std::string top_, objectKey_, componentKey_, field_;
    std::string objectId_, objectName_, componentType_, componentId_;
    std::size_t objectIndex_ = 0;
    bool inComponent_ = false;
};

int LineOf(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

}  // namespace

std::optional<json> ParseContentJson(std::string_view text, ContentProblem& problem) {
    if (text.size() > limits::kMaxFileBytes) {
        problem.message = "the file has " + std::to_string(text.size()) + " bytes, more than the " +
                          std::to_string(limits::kMaxFileBytes) + " a content file may have";
        return std::nullopt;
    }
    Whereabouts where;
    int depthNow = 0;
    // The members met so far in each object being read, outermost first: the parser itself would
    // keep the last of two equal members and drop the first without a word.
    std::vector<std::set<std::string, std::less<>>> members;
    auto check = [&](int depth, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        depthNow = depth;
        // Before the value is read any deeper, so a deep file never costs more than the bound.
        if (depth > limits::kMaxJsonDepth) throw Refused{"nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels", depth};
        if ((event == E::key || event == E::value) && parsed.is_string() &&
            parsed.get_ref<const std::string&>().size() > limits::kMaxTextBytes)
            throw Refused{"a text longer than " + std::to_string(limits::kMaxTextBytes) + " bytes", depth};
        where.Event(depth, event, parsed);
        if (event == E::object_start) members.emplace_back();
        if (event == E::key && !members.empty() && !members.back().insert(parsed.get<std::string>()).second)
            throw Refused{"the member \"" + parsed.get<std::string>() + "\" is given twice", depth};
        if (event == E::object_end && !members.empty()) members.pop_back();
        if (event == E::array_end || event == E::object_end) {
            std::size_t bound = where.InObjectsList(depth) && event == E::array_end ? limits::kMaxObjects : limits::kMaxListEntries;
            if (parsed.size() > bound)
                throw Refused{std::string(event == E::array_end ? "a list of " : "an object of ") + std::to_string(parsed.size()) +
                              " entries, more than " + std::to_string(bound), depth};
        }
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), check);
    } catch (const Refused& r) {
        problem.where = where.Label(r.depth);
        problem.message = r.message;
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
        problem.where = "line " + std::to_string(LineOf(text, e.byte));
        problem.message = "not valid JSON: " + what;
    } catch (const json::exception& e) {
        // A number too large for any field, or text that is not UTF-8.
        std::string what = e.what();
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        problem.where = where.Label(depthNow + 1);
        problem.message = "not valid content JSON: " + what;
    }
    return std::nullopt;
}

}  // namespace engine
