// The worn list as the costume file holds it: records of (slot, element id) in list order, and
// what the .NET list kept beside them, so that a list read from a file is written back alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CostumeRecord {
    std::int32_t slot = 0;          // the slot's enumeration value, kept even when it names no slot
    std::optional<std::string> id;  // none: a null element id
    bool operator==(const CostumeRecord&) const = default;
};

struct CostumeList {
    std::vector<std::optional<CostumeRecord>> records;  // none: a null element
    // The length of the list's internal array; none: the length that growing by one record at a
    // time gives (GrowthCapacity).
    std::optional<std::int32_t> capacity;
    // The list's modification counter; none: the number of records, as after adding each once.
    std::optional<std::int32_t> version;
    // Equal ids written once, the later ones as references to the first (the file then says the
    // records share one string).
    bool shareEqualIds = false;

    // Appends as the .NET list's Add did, so that a list read from a file and grown keeps the
    // internals that list would have: a full array doubles (an empty one becomes 4), the version
    // counts the change. Internals left to their defaults stay so.
    void Add(std::optional<CostumeRecord> record);

    // 0 for no records, then 4, 8, 16, 32...: the internal array of a list filled by adding.
    static std::int32_t GrowthCapacity(std::size_t count);
    std::int32_t EffectiveCapacity() const { return capacity ? *capacity : GrowthCapacity(records.size()); }
    std::int32_t EffectiveVersion() const {
        return version ? *version : static_cast<std::int32_t>(records.size());
    }
};
