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

using Kind = ContentDocument::Kind;
using Value = ContentDocument::Value;

// Follows the parse through the scene-file layout (objects at depth 2, their members at 3,
// components at 4, component members at 5, fields at 6) to say where a refusal happened. A file
// of another shape only gets vaguer labels. Ids, names and types are kept as the values placed
// in the document and written out only when a label is asked for.
class Whereabouts {
public:
    void Key(int depth, const std::string& key) {
        if (depth == 1) top_ = key;
        else if (depth == 3) objectKey_ = key, componentKey_.clear(), field_.clear();
        else if (depth == 4 && objectKey_ == "transform") field_ = key;
        else if (depth == 5) componentKey_ = key, field_.clear();
        else if (depth == 6 && objectKey_ == "components" && componentKey_ == "fields") field_ = key;
    }

    void ObjectStart(int depth) {
        if (depth == 2 && top_ == "objects") {
            ++objectIndex_;
            objectId_ = objectName_ = Value(), objectKey_.clear();
            componentType_ = componentId_ = Value(), inComponent_ = false;
        } else if (depth == 4 && objectKey_ == "components") {
            componentType_ = componentId_ = Value(), componentKey_.clear(), field_.clear();
            inComponent_ = true;
        }
    }

    void Placed(int depth, Value parsed) {
        if (depth == 3) {
            if (objectKey_ == "id" && parsed.is_number_integer()) objectId_ = parsed;
            if (objectKey_ == "name" && parsed.is_string()) objectName_ = parsed;
        } else if (depth == 5 && inComponent_) {
            if (componentKey_ == "id" && parsed.is_number_integer()) componentId_ = parsed;
            if (componentKey_ == "type" && parsed.is_string()) componentType_ = parsed;
        }
    }

    std::string Label(int depth) const {
        if (top_ != "objects" || objectIndex_ == 0) return top_.empty() ? std::string() : "member " + top_;
        if (depth <= 1) return "objects";
        std::string label = "object \"" + TextOr(objectName_, "GameObject") + "\" " +
                            (objectId_ ? "(id " + objectId_.IntegerText() + ")" : "(#" + std::to_string(objectIndex_) + ")");
        if (depth <= 2 || objectKey_.empty()) return label;
        if (objectKey_ == "transform") {
            label += ", transform";
            if (depth >= 4 && !field_.empty()) label += ", field " + field_;
            return label;
        }
        if (objectKey_ != "components") return label + ", field " + objectKey_;
        if (depth <= 3 || !inComponent_) return label;
        label += ", component " + TextOr(componentType_, "?");
        if (componentId_) label += " (id " + componentId_.IntegerText() + ")";
        if (depth >= 6 && !field_.empty()) label += ", field " + field_;
        else if (depth >= 5 && componentKey_ != "fields" && !componentKey_.empty()) label += ", field " + componentKey_;
        return label;
    }

    bool InObjectsList(int depth) const { return depth == 1 && top_ == "objects"; }

private:
    // An empty text counts as none, as a name the file leaves out does.
    static std::string TextOr(Value text, const char* none) {
        if (!text || text.text().empty()) return none;
        return std::string(text.text());
    }

    std::string top_, objectKey_, componentKey_, field_;
    Value objectId_, objectName_, componentType_, componentId_;
    std::size_t objectIndex_ = 0;
    bool inComponent_ = false;
};

// Builds the document straight from the parser's events, checking each bound as it goes. The
// members and entries of the lists and objects still open wait in one stack, and go into the
// document, in name order for an object, when it ends. A member given twice is found among those
// of the object being built: by a look along them while they are few, by a set of their names
// beyond, so that a hostile object of many members costs no more than its sorting. The library's
// filtering parser is not used because it rescans the enclosing list at the end of every object,
// which made a long "objects" list cost the square of its length.
class ContentDomBuilder {
public:
    ContentDomBuilder(Whereabouts& where, std::size_t textBytes) : where_(where) { doc_.Reserve(textBytes); }

    bool null() { return Put(doc_.AddNull()); }
    bool boolean(bool v) { return Put(doc_.AddBoolean(v)); }
    bool number_integer(json::number_integer_t v) { return Put(doc_.AddInteger(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(doc_.AddUnsigned(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Put(doc_.AddFloat(v)); }
    bool string(json::string_t& v) {
        Enter(Level());
        CheckText(v);
        return Put(doc_.AddText(v));
    }
    // The text parser never gives one.
    bool binary(json::binary_t&) { throw Refused{"binary data is not content", Level()}; }

    bool start_object(std::size_t) {
        int depth = Level();
        Enter(depth);
        where_.ObjectStart(depth);
        Open(Kind::Object);
        return true;
    }
    bool key(json::string_t& k) {
        int depth = Level();
        Enter(depth);
        CheckText(k);
        where_.Key(depth, k);
        Opened& top = stack_.back();
        std::size_t count = pending_.size() - top.first;
        if (count < kFewMembers) {
            for (std::size_t i = top.first; i < pending_.size(); ++i)
                if (doc_.KeyOf(pending_[i]) == k) Twice(k, depth);
        } else {
            if (count == kFewMembers)
                for (std::size_t i = top.first; i < pending_.size(); ++i) top.names.emplace(doc_.KeyOf(pending_[i]));
            if (!top.names.insert(k).second) Twice(k, depth);
        }
        pending_.push_back(doc_.KeyedMember(k));
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) {
        Enter(Level());
        Open(Kind::List);
        return true;
    }
    bool end_array() { return Close(); }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        throw ex;
    }

    ContentDocument TakeDocument() { return std::move(doc_); }
    int Depth() const { return depthNow_; }

private:
    static constexpr std::size_t kFewMembers = 16;
    struct Opened {
        std::uint32_t node;
        std::size_t first;  // its first member or entry in pending_
        bool object;
        std::set<std::string, std::less<>> names;  // only past kFewMembers
    };

    int Level() const { return static_cast<int>(stack_.size()); }

    // Before the value is read any deeper, so a deep file never costs more than the bound.
    void Enter(int depth) {
        depthNow_ = depth;
        if (depth > limits::kMaxJsonDepth) throw Refused{"nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels", depth};
    }
    void CheckText(const std::string& text) const {
        if (text.size() > limits::kMaxTextBytes)
            throw Refused{"a text longer than " + std::to_string(limits::kMaxTextBytes) + " bytes", depthNow_};
    }
    [[noreturn]] static void Twice(const std::string& key, int depth) { throw Refused{"the member \"" + key + "\" is given twice", depth}; }

    // A value just added to the document goes to the list or object open around it.
    void Attach(std::uint32_t node) {
        if (stack_.empty()) return;
        if (stack_.back().object) pending_.back().value = node;
        else pending_.push_back({0, 0, node});
    }
    bool Put(std::uint32_t node) {
        int depth = Level();
        Enter(depth);
        Attach(node);
        where_.Placed(depth, doc_.ValueOf(node));
        return true;
    }
    void Open(Kind kind) {
        std::uint32_t node = doc_.AddContainer(kind);
        Attach(node);
        stack_.push_back({node, pending_.size(), kind == Kind::Object, {}});
    }
    bool Close() {
        int depth = Level() - 1;
        depthNow_ = depth;
        Opened& done = stack_.back();
        std::size_t size = pending_.size() - done.first;
        bool list = !done.object;
        std::size_t bound = where_.InObjectsList(depth) && list ? limits::kMaxObjects : limits::kMaxListEntries;
        if (size > bound)
            throw Refused{std::string(list ? "a list of " : "an object of ") + std::to_string(size) + " entries, more than " +
                              std::to_string(bound),
                          depth};
        auto first = pending_.begin() + static_cast<std::ptrdiff_t>(done.first);
        if (done.object) {
            std::sort(first, pending_.end(), [&](const auto& a, const auto& b) { return doc_.KeyOf(a) < doc_.KeyOf(b); });
            doc_.SetMembers(done.node, pending_.data() + done.first, size);
        } else {
            doc_.SetEntries(done.node, pending_.data() + done.first, size);
        }
        pending_.erase(first, pending_.end());
        stack_.pop_back();
        return true;
    }

    Whereabouts& where_;
    ContentDocument doc_;
    std::vector<Opened> stack_;
    std::vector<ContentDocument::Member> pending_;
    int depthNow_ = 0;
};

int LineOf(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

}  // namespace

std::optional<ContentDocument> ParseContentDocument(std::string_view text, ContentProblem& problem) {
    if (text.size() > limits::kMaxFileBytes) {
        problem.message = "the file has " + std::to_string(text.size()) + " bytes, more than the " +
                          std::to_string(limits::kMaxFileBytes) + " a content file may have";
        return std::nullopt;
    }
    Whereabouts where;
    ContentDomBuilder builder(where, text.size());
    try {
        json::sax_parse(text.begin(), text.end(), &builder);
        return builder.TakeDocument();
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
        problem.where = where.Label(builder.Depth() + 1);
        problem.message = "not valid content JSON: " + what;
    }
    return std::nullopt;
}

std::optional<json> ParseContentJson(std::string_view text, ContentProblem& problem) {
    auto doc = ParseContentDocument(text, problem);
    if (!doc) return std::nullopt;
    return doc->Root().ToJson();
}

}  // namespace engine
