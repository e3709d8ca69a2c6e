// The writer on lists the vectors do not cover: every list it writes reads back the same, and a
// list that would not read back is refused before anything is written.
#include <gtest/gtest.h>

#include <limits>

#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumeFileReader.h"
#include "meta/costumes/CostumeFileWriter.h"

namespace {

CostumeRecord R(std::int32_t slot, std::optional<std::string> id) { return {slot, std::move(id)}; }

// Distinct ids of the longest allowed length: each one is written in full.
CostumeList LongIds(int count) {
    CostumeList list;
    for (int i = 0; i < count; ++i) list.records.push_back(R(i, std::to_string(i) + std::string(4090, 'x')));
    return list;
}

CostumeList RoundTrip(const CostumeList& list) { return CostumeFileReader::Parse(CostumeFileWriter::Serialize(list)); }

TEST(CostumeFileWriter, EveryKindOfRecordReadsBackTheSame) {
    CostumeList list{{R(std::numeric_limits<std::int32_t>::min(), "a"), std::nullopt, R(-1, ""), R(7, std::nullopt),
                      std::nullopt, R(std::numeric_limits<std::int32_t>::max(), "\xe2\x82\xac\xf0\x9f\x8e\xa9"),
                      R(3, "a"), std::nullopt}};
    for (bool share : {false, true}) {
        list.shareEqualIds = share;
        auto back = RoundTrip(list);
        EXPECT_EQ(back.records, list.records) << "share " << share;
        EXPECT_EQ(back.capacity, 8);
        EXPECT_EQ(back.version, 8);
        EXPECT_EQ(back.shareEqualIds, share);
    }
}

// Sharing changes how equal ids are written, never what they read as.
TEST(CostumeFileWriter, SharedEqualIdsAreWrittenOnceAndReadAsEqualTexts) {
    CostumeList list{{R(1, "jungleHat"), R(8, "jungleHat"), R(9, "jungleHat")}};
    auto distinct = CostumeFileWriter::Serialize(list);
    list.shareEqualIds = true;
    auto shared = CostumeFileWriter::Serialize(list);
    EXPECT_EQ(distinct.size() - shared.size(), 2 * (1 + 4 + 1 + 9 - 5));
    EXPECT_EQ(CostumeFileReader::Parse(shared).records, list.records);
}

// Runs of more than 255 nulls take the long null record, which no vector holds.
TEST(CostumeFileWriter, LongNullTailsReadBackWithTheirCapacity) {
    for (std::int32_t capacity : {255, 256, 257, 300, 4096}) {
        CostumeList list{{R(0, "hair9")}, capacity, 12};
        auto back = RoundTrip(list);
        EXPECT_EQ(back.records, list.records) << capacity;
        EXPECT_EQ(back.capacity, capacity);
        EXPECT_EQ(back.version, 12);
    }
}

TEST(CostumeFileWriter, RefusesAListThatWouldNotReadBack) {
    struct Case {
        const char* name;
        CostumeList list;
        const char* mention;
    };
    const Case cases[] = {
        {"capacity below count", CostumeList{{R(0, "a"), R(1, "b")}, 1}, "capacity of 1"},
        {"capacity negative", CostumeList{{}, -4}, "capacity of -4"},
        {"capacity over the bound", CostumeList{{R(0, "a")}, 4097}, "capacity of 4097"},
        {"too many records", CostumeList{std::vector<std::optional<CostumeRecord>>(4097)}, "4097 records"},
        {"id not UTF-8", CostumeList{{R(0, "ok"), R(1, "bad\xff")}}, "record 1: its id is not UTF-8"},
        {"id too long", CostumeList{{R(0, std::string(4097, 'x'))}}, "longer than 4096 bytes"},
        {"file too large", LongIds(300), "at most 1048576 are read back"},
    };
    for (const auto& c : cases) {
        try {
            CostumeFileWriter::Serialize(c.list);
            ADD_FAILURE() << c.name << " was written";
        } catch (const CostumeFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(CostumeFileWriter, TheLongestAllowedIdAndCapacityStillRead) {
    CostumeList list{{R(0, std::string(4096, 'x'))}, 4096};
    EXPECT_EQ(RoundTrip(list).records, list.records);
}

}  // namespace
