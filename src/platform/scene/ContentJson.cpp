#include "platform/scene/ContentJson.h"

#include <algorithm>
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
// of another shape only gets vaguer labels. Ids, names and types are kept as the values placed
// in the document (whose nodes stay put) and written out only when a label is asked for.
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
            objectId_ = objectName_ = nullptr, objectKey_.clear();
            componentType_ = componentId_ = nullptr, inComponent_ = false;
        } else if (depth == 4 && objectKey_ == "components") {
            componentType_ = componentId_ = nullptr, componentKey_.clear(), field_.clear();
            inComponent_ = true;
        }
    }

    // `member`: the value sits in an object, whose nodes stay put; an entry of a list may move as
    // the list grows, so it is copied (only a file of another shape has one where a name goes).
    void Value(int depth, const json& parsed, bool member) {
        if (depth == 3) {
            if (objectKey_ == "id" && parsed.is_number_integer()) objectId_ = Keep(parsed, member, objectIdCopy_);
            if (objectKey_ == "name" && parsed.is_string()) objectName_ = Keep(parsed, member, objectNameCopy_);
        } else if (depth == 5 && inComponent_) {
            if (componentKey_ == "id" && parsed.is_number_integer()) componentId_ = Keep(parsed, member, componentIdCopy_);
            if (componentKey_ == "type" && parsed.is_string()) componentType_ = Keep(parsed, member, componentTypeCopy_);
        }
    }

    std::string Label(int depth) const {
        if (top_ != "objects" || objectIndex_ == 0) return top_.empty() ? std::string() : "member " + top_;
        if (depth <= 1) return "objects";
        std::string label = "object \"" + TextOr(objectName_, "GameObject") + "\" " +
                            (objectId_ ? "(id " + objectId_->dump() + ")" : "(#" + std::to_string(objectIndex_) + ")");
        if (depth <= 2 || objectKey_.empty()) return label;
        if (objectKey_ == "transform") {
            label += ", transform";
            if (depth >= 4 && !field_.empty()) label += ", field " + field_;
            return label;
        }
        if (objectKey_ != "components") return label + ", field " + objectKey_;
        if (depth <= 3 || !inComponent_) return label;
        label += ", component " + TextOr(componentType_, "?");
        if (componentId_) label += " (id " + componentId_->dump() + ")";
        if (depth >= 6 && !field_.empty()) label += ", field " + field_;
        else if (depth >= 5 && componentKey_ != "fields" && !componentKey_.empty()) label += ", field " + componentKey_;
        return label;
    }

    bool InObjectsList(int depth) const { return depth == 1 && top_ == "objects"; }

private:
    static const json* Keep(const json& value, bool member, json& copy) {
        if (member) return &value;
        copy = value;
        return &copy;
    }
    // An empty text counts as none, as a name the file leaves out does.
    static std::string TextOr(const json* text, const char* none) {
        if (!text || text->get_ref<const std::string&>().empty()) return none;
        return text->get<std::string>();
    }

    std::string top_, objectKey_, componentKey_, field_;
    const json* objectId_ = nullptr;
    const json* objectName_ = nullptr;
    const json* componentType_ = nullptr;
    const json* componentId_ = nullptr;
    json objectIdCopy_, objectNameCopy_, componentTypeCopy_, componentIdCopy_;
    std::size_t objectIndex_ = 0;
    bool inComponent_ = false;
};

// Builds the document straight from the parser's events, checking each bound as it goes. A
// member given twice is found in the object being built, so no names are kept beside it; the
// library's filtering parser is not used because it rescans the enclosing list at the end of
// every object, which made a long "objects" list cost the square of its length.
class ContentDomBuilder {
public:
    explicit ContentDomBuilder(Whereabouts& where) : where_(where) {}

    bool null() { return Put(json(nullptr)); }
    bool boolean(bool v) { return Put(json(v)); }
    bool number_integer(json::number_integer_t v) { return Put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(json(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Put(json(v)); }
    bool string(json::string_t& v) {
        Enter(Level());
        CheckText(v);
        return Put(json(std::move(v)));
    }
    bool binary(json::binary_t& v) { return Put(json(std::move(v))); }

    bool start_object(std::size_t) {
        int depth = Level();
        Enter(depth);
        where_.ObjectStart(depth);
        Open(json::value_t::object);
        return true;
    }
    bool key(json::string_t& k) {
        int depth = Level();
        Enter(depth);
        CheckText(k);
        where_.Key(depth, k);
        auto [it, fresh] = stack_.back()->get_ref<json::object_t&>().try_emplace(k);
        if (!fresh) throw Refused{"the member \"" + k + "\" is given twice", depth};
        slot_ = &it->second;
        return true;
    }
    bool end_object() { return Close(json::value_t::object); }
    bool start_array(std::size_t) {
        Enter(Level());
        Open(json::value_t::array);
        return true;
    }
    bool end_array() { return Close(json::value_t::array); }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        throw ex;
    }

    json TakeDocument() { return std::move(root_); }
    int Depth() const { return depthNow_; }

private:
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

    json* Place(json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            auto& list = top.get_ref<json::array_t&>();
            list.push_back(std::move(value));
            return &list.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Put(json&& value) {
        int depth = Level();
        Enter(depth);
        bool member = !stack_.empty() && stack_.back()->is_object();
        json* placed = Place(std::move(value));
        where_.Value(depth, *placed, member);
        return true;
    }
    void Open(json::value_t kind) { stack_.push_back(Place(json(kind))); }
    bool Close(json::value_t kind) {
        int depth = Level() - 1;
        depthNow_ = depth;
        const json& done = *stack_.back();
        bool list = kind == json::value_t::array;
        std::size_t bound = where_.InObjectsList(depth) && list ? limits::kMaxObjects : limits::kMaxListEntries;
        if (done.size() > bound)
            throw Refused{std::string(list ? "a list of " : "an object of ") + std::to_string(done.size()) + " entries, more than " +
                              std::to_string(bound),
                          depth};
        stack_.pop_back();
        return true;
    }

    Whereabouts& where_;
    json root_;
    std::vector<json*> stack_;
    json* slot_ = nullptr;
    int depthNow_ = 0;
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
    ContentDomBuilder builder(where);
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

}  // namespace engine
