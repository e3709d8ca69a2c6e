// K-notation against the runtime's invariant-culture texts, with "." turned into ",".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/Models/KNotation.h"

namespace {

struct Vector {
    std::string name;
    std::int64_t value;
    std::string text;
};

// Runs while gtest registers the parameterized tests, before a test body starts. A missing or
// malformed file makes the parser throw there.
std::vector<Vector> Load() {
    std::ifstream in(std::string(CROSSROADS_VECTORS_DIR) + "/text-formats.json");
    auto all = nlohmann::json::parse(in);
    std::vector<Vector> cases;
    for (const auto& v : all["kNotation"]) {
        std::string name = v["vText"];
        // gtest allows only letters, digits and underscores in test names, so a minus sign becomes
        // m: -1500 turns into vm1500.
        std::replace(name.begin(), name.end(), '-', 'm');
        cases.push_back({"v" + name, v["v"].get<std::int64_t>(), v["text"].get<std::string>()});
    }
    return cases;
}

class KNotationVector : public ::testing::TestWithParam<Vector> {};

TEST_P(KNotationVector, MatchesTheRuntime) { EXPECT_EQ(ToKNotation(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Net, KNotationVector, ::testing::ValuesIn(Load()),
                         [](const auto& info) { return info.param.name; });

TEST(KNotation, ExamplesOfTheIndicator) {
    EXPECT_EQ(ToKNotation(999), "999");
    EXPECT_EQ(ToKNotation(1000), "1k");
    EXPECT_EQ(ToKNotation(1500), "1,5k");
    // The unit is chosen before rounding: 999,999 is below a million and stays in k, then 999.999
    // rounds up to 1000.
    EXPECT_EQ(ToKNotation(999999), "1000k");
    EXPECT_EQ(ToKNotation(1234567), "1,235M");
}

}  // namespace
