// A parsed content file held in a few flat arrays: the values in the order they were read, the
// members of each object in name order, the entries of each list, and every text in one buffer.
// Building and freeing even a large file touch memory in order, in a few blocks, not a node apiece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ContentDocument {
    struct Node;

public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, Text, List, Object };

    // A value of the document; valid while the document lives and is not moved. A value asked
    // for and not there (a member the object lacks) is "missing": false, and of kind Null.
    class Value {
    public:
        Value() = default;
        explicit operator bool() const { return doc_ != nullptr; }

        Kind kind() const { return doc_ ? node().kind : Kind::Null; }
        bool is_null() const { return kind() == Kind::Null; }
        bool is_boolean() const { return kind() == Kind::Boolean; }
        // Whole numbers, signed or not, as the JSON library counts them.
        bool is_number_integer() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
        bool is_number_unsigned() const { return kind() == Kind::Unsigned; }
        bool is_string() const { return kind() == Kind::Text; }
        bool is_array() const { return kind() == Kind::List; }
        bool is_object() const { return kind() == Kind::Object; }

        bool boolean() const { return node().flag; }
        std::int64_t integer() const { return node().integer; }
        std::uint64_t whole() const { return node().whole; }
        std::string_view text() const;
        // A whole number written out as the file gives it ("-12").
        std::string IntegerText() const;

        // Entries of a list or members of an object; 0 for anything else.
        std::size_t size() const { return is_array() || is_object() ? node().count : 0; }
        Value At(std::size_t i) const;
        std::string_view KeyAt(std::size_t i) const;
        Value ValueAt(std::size_t i) const;
        // The member `key` of an object, or a missing value.
        Value Find(std::string_view key) const;

        // The same value as a document of the JSON library, for the field codecs.
        nlohmann::json ToJson() const;

    private:
        friend class ContentDocument;
        Value(const ContentDocument* doc, std::uint32_t index) : doc_(doc), index_(index) {}
        const Node& node() const { return doc_->nodes_[index_]; }
        const ContentDocument* doc_ = nullptr;
        std::uint32_t index_ = 0;
    };

    // The first value read: the whole file. Missing in an empty document.
    Value Root() const { return nodes_.empty() ? Value() : Value(this, 0); }

    // The same values as a document of the JSON library.
    static ContentDocument FromJson(const nlohmann::json& json);

    // Building, in the order of the file: each value is added when it starts (a list or object
    // before its entries) and a list's or object's entries are set when it ends.
    std::uint32_t AddNull() { return Add({Kind::Null, false, 0, {0}}); }
    std::uint32_t AddBoolean(bool v) { return Add({Kind::Boolean, v, 0, {0}}); }
    std::uint32_t AddInteger(std::int64_t v);
    std::uint32_t AddUnsigned(std::uint64_t v);
    std::uint32_t AddFloat(double v);
    std::uint32_t AddText(std::string_view text);
    std::uint32_t AddContainer(Kind kind) { return Add({kind, false, 0, {0}}); }
    // The value added as `node`.
    Value ValueOf(std::uint32_t node) const { return Value(this, node); }
    // Texts of keys go into the document's buffer first; a member names its key by place.
    struct Member {
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
        std::uint32_t value;
    };
    Member KeyedMember(std::string_view key);
    std::string_view KeyOf(const Member& m) const { return {chars_.data() + m.keyOffset, m.keyLength}; }
    // `members` in name order, without a name twice.
    void SetMembers(std::uint32_t object, const Member* members, std::size_t count);
    void SetEntries(std::uint32_t list, const Member* entries, std::size_t count);
    // Room for about this many bytes of text and values, so that building seldom moves them.
    void Reserve(std::size_t textBytes);

private:
    struct Node {
        Kind kind;
        bool flag;
        // Bytes of a text, entries of a list or object.
        std::uint32_t count;
        // A text's offset in chars_, a list's first place in entries_, an object's in members_.
        union {
            std::int64_t integer;
            std::uint64_t whole;
            double real;
            std::uint64_t first;
        };
    };
    std::uint32_t Add(const Node& node);
    void FromJsonValue(const nlohmann::json& json);

    std::vector<Node> nodes_;
    std::vector<Member> members_;
    std::vector<std::uint32_t> entries_;
    std::string chars_;
};

}  // namespace engine
