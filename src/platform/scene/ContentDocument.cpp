/*
 * Holds a tree of JSON values in flat arrays and reads it through Value handles, each a document
 * pointer and a node index. Building adds a container's node, then its children, and last
 * SetMembers or SetEntries appends its run of members or entries and points the node at it. Inner
 * containers end first, so their runs lie before the outer one's and each run stays unbroken. Find
 * depends on the name order of an object's run.
 */
#include "platform/scene/ContentDocument.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// Node indexes, key offsets and counts are kept in 32 bits. Throwing stops 4294967296 from
// wrapping to 0 and naming the wrong value.
std::uint32_t Narrow(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("a content document past 4 GB");
    return static_cast<std::uint32_t>(n);
}

}  // namespace

// The view points into chars_, so adding another text or key may leave it dangling.
std::string_view ContentDocument::Value::text() const {
    const Node& n = node();
    return {doc_->chars_.data() + n.first, n.count};
}

std::string ContentDocument::Value::IntegerText() const {
    // The two kinds need their own reading: 18446744073709551615 taken as signed would print as
    // -1.
    return kind() == Kind::Unsigned ? std::to_string(whole()) : std::to_string(integer());
}

// Needs i below size(), which is not checked here. With a run starting at 5, entry 2 is read from
// entries_[7], which holds a node index.
ContentDocument::Value ContentDocument::Value::At(std::size_t i) const {
    return Value(doc_, doc_->entries_[node().first + i]);
}

std::string_view ContentDocument::Value::KeyAt(std::size_t i) const { return doc_->KeyOf(doc_->members_[node().first + i]); }

ContentDocument::Value ContentDocument::Value::ValueAt(std::size_t i) const {
    return Value(doc_, doc_->members_[node().first + i].value);
}

ContentDocument::Value ContentDocument::Value::Find(std::string_view key) const {
    if (!is_object()) return {};
    const Member* begin = doc_->members_.data() + node().first;
    const Member* end = begin + node().count;
    // Gives the first key not less than the wanted one, so equality is still to be tested: among
    // "id", "name", "type", a search for "kind" stops at "name" and comes back missing.
    const Member* at = std::lower_bound(begin, end, key, [&](const Member& m, std::string_view k) { return doc_->KeyOf(m) < k; });
    if (at == end || doc_->KeyOf(*at) != key) return {};
    return Value(doc_, at->value);
}

// A missing value comes out as JSON null, the same as a null in the file. Recurses once per level
// of nesting.
nlohmann::json ContentDocument::Value::ToJson() const {
    switch (kind()) {
        case Kind::Null: return nullptr;
        case Kind::Boolean: return boolean();
        case Kind::Integer: return integer();
        case Kind::Unsigned: return whole();
        case Kind::Float: return node().real;
        case Kind::Text: return std::string(text());
        case Kind::List: {
            nlohmann::json list = nlohmann::json::array();
            auto& entries = list.get_ref<nlohmann::json::array_t&>();
            entries.reserve(size());
            for (std::size_t i = 0; i < size(); ++i) entries.push_back(At(i).ToJson());
            return list;
        }
        case Kind::Object: {
            nlohmann::json object = nlohmann::json::object();
            auto& members = object.get_ref<nlohmann::json::object_t&>();
            // Already in name order: each goes in at the end.
            for (std::size_t i = 0; i < size(); ++i) members.emplace_hint(members.end(), std::string(KeyAt(i)), ValueAt(i).ToJson());
            return object;
        }
    }
    return nullptr;
}

// Callers keep the index, not a reference, since a later push may move nodes_.
std::uint32_t ContentDocument::Add(const Node& node) {
    std::uint32_t index = Narrow(nodes_.size());
    nodes_.push_back(node);
    return index;
}

std::uint32_t ContentDocument::AddInteger(std::int64_t v) {
    Node n{Kind::Integer, false, 0, {0}};
    n.integer = v;
    return Add(n);
}

std::uint32_t ContentDocument::AddUnsigned(std::uint64_t v) {
    Node n{Kind::Unsigned, false, 0, {0}};
    n.whole = v;
    return Add(n);
}

std::uint32_t ContentDocument::AddFloat(double v) {
    Node n{Kind::Float, false, 0, {0}};
    n.real = v;
    return Add(n);
}

std::uint32_t ContentDocument::AddText(std::string_view text) {
    Node n{Kind::Text, false, Narrow(text.size()), {0}};
    // Read before the append: with 10 bytes held, "abc" gets first 10 and count 3.
    n.first = chars_.size();
    chars_.append(text);
    return Add(n);
}

ContentDocument::Member ContentDocument::KeyedMember(std::string_view key) {
    // The value stays 0, which is the root's index, until the caller sets the node this key names.
    Member m{Narrow(chars_.size()), Narrow(key.size()), 0};
    chars_.append(key);
    return m;
}

// Copies the members, so the caller's array may go afterwards. An object that never gets here
// keeps count 0 and reads as empty.
void ContentDocument::SetMembers(std::uint32_t object, const Member* members, std::size_t count) {
    Node& n = nodes_[object];
    n.first = members_.size();
    n.count = Narrow(count);
    members_.insert(members_.end(), members, members + count);
}

void ContentDocument::SetEntries(std::uint32_t list, const Member* entries, std::size_t count) {
    Node& n = nodes_[list];
    n.first = entries_.size();
    n.count = Narrow(count);
    // List entries have no key, so only the node index is kept.
    for (std::size_t i = 0; i < count; ++i) entries_.push_back(entries[i].value);
}

void ContentDocument::Reserve(std::size_t textBytes) {
    // A scene file spends about eight bytes of text per value; its texts are shorter than it.
    nodes_.reserve(textBytes / 8);
    // These are estimates, not limits: 8000 bytes of text reserve 1000 nodes, 500 members, 250
    // entries and 4000 bytes of chars_.
    members_.reserve(textBytes / 16);
    entries_.reserve(textBytes / 32);
    chars_.reserve(textBytes / 2);
}

ContentDocument ContentDocument::FromJson(const nlohmann::json& json) {
    ContentDocument doc;
    doc.FromJsonValue(json);
    return doc;
}

void ContentDocument::FromJsonValue(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean: AddBoolean(json.get<bool>()); return;
        case nlohmann::json::value_t::number_integer: AddInteger(json.get<std::int64_t>()); return;
        case nlohmann::json::value_t::number_unsigned: AddUnsigned(json.get<std::uint64_t>()); return;
        case nlohmann::json::value_t::number_float: AddFloat(json.get<double>()); return;
        case nlohmann::json::value_t::string: AddText(json.get_ref<const std::string&>()); return;
        case nlohmann::json::value_t::array: {
            std::uint32_t list = AddContainer(Kind::List);
            std::vector<Member> entries;
            entries.reserve(json.size());
            for (const auto& entry : json) {
                // The child takes the next free index, so it is noted before the call adds the
                // child and all below it. For [[1],2] the outer list is node 0, the inner 1, and
                // the numbers 2 and 3, so the outer entries are 1 and 3.
                entries.push_back({0, 0, Narrow(nodes_.size())});
                FromJsonValue(entry);
            }
            // Entries wait in a local vector because nested lists append their own runs to
            // entries_ meanwhile.
            SetEntries(list, entries.data(), entries.size());
            return;
        }
        case nlohmann::json::value_t::object: {
            std::uint32_t object = AddContainer(Kind::Object);
            std::vector<Member> members;
            members.reserve(json.size());
            // The library keeps members in name order, each name once.
            for (auto it = json.begin(); it != json.end(); ++it) {
                Member m = KeyedMember(it.key());
                m.value = Narrow(nodes_.size());
                members.push_back(m);
                FromJsonValue(it.value());
            }
            SetMembers(object, members.data(), members.size());
            return;
        }
        // Covers null as well as the library's binary and discarded kinds, which also become null.
        default: AddNull(); return;
    }
}

}  // namespace engine
