// The costume-file vectors written by the .NET runtime: each case's list, file bytes and the
// list internals that index.json records.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "meta/costumes/CostumeList.h"

namespace costumetest {

inline std::string VectorsDir() { return std::string(CROSSROADS_VECTORS_DIR) + "/costume-file"; }

inline std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Vector {
    std::string name;
    std::vector<std::uint8_t> dat;
    std::vector<std::optional<CostumeRecord>> expected;
    std::int32_t capacity = 0;
    std::int32_t version = 0;
    // The writing program used one string object for equal ids (the index says so in its note).
    bool shared = false;
};

inline void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }

inline std::vector<std::optional<CostumeRecord>> Records(const nlohmann::json& list) {
    std::vector<std::optional<CostumeRecord>> records;
    for (const auto& entry : list) {
        if (entry.is_null()) {
            records.emplace_back();
            continue;
        }
        CostumeRecord record{entry["slot"].get<std::int32_t>(), std::nullopt};
        if (!entry["id"].is_null()) record.id = entry["id"].get<std::string>();
        records.push_back(record);
    }
    return records;
}

inline nlohmann::json Index() {
    std::ifstream in(VectorsDir() + "/index.json");
    return nlohmann::json::parse(in);
}

// Throws when the index is missing or holds no case, so that a table over it cannot pass empty.
inline std::vector<Vector> Vectors() {
    std::vector<Vector> cases;
    auto index = Index();
    for (const auto& v : index["vectors"]) {
        Vector c;
        c.name = v["name"];
        c.dat = Bytes(VectorsDir() + "/" + v["dat"].get<std::string>());
        c.expected = Records(v["expected"]);
        c.capacity = v["arrayLength"];
        c.version = v["version"];
        c.shared = v.value("note", std::string()).find("one string object") != std::string::npos;
        cases.push_back(std::move(c));
    }
    if (cases.empty()) throw std::runtime_error("no costume-file vectors in " + VectorsDir());
    return cases;
}

inline std::vector<std::string> InvalidFiles() {
    std::vector<std::string> files;
    auto index = Index();
    for (const auto& v : index["invalid"]) files.push_back(v["dat"]);
    return files;
}

}  // namespace costumetest
