// The 64-bit value model: the same as the int one, stored as decimal text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"

class ValueModelBaseLong {
public:
    ValueModelBaseLong();
    virtual ~ValueModelBaseLong() = default;
    ValueModelBaseLong(const ValueModelBaseLong&) = delete;
    ValueModelBaseLong& operator=(const ValueModelBaseLong&) = delete;

    std::string valueId;
    std::int64_t defStartValue = 200;
    std::int64_t defMaxValue = 999999;
    engine::Event<> OnValueChanged;
    engine::Event<> OnNotEnoughValues;
    std::int64_t currentValue = 0;
    std::int64_t maxValue = 0;

    std::int64_t CurrentValue() const { return currentValue; }
    void SetCurrentValue(std::int64_t value);
    std::int64_t MaxValue() const { return maxValue; }
    void SetMaxValue(std::int64_t value) { maxValue = value; }

    void Init(std::string _valueId, std::int64_t _defStartValue, std::int64_t _defMaxValue);
    // A stored text that is not a number fails with Framework::Common::FormatException.
    void Load();
    void Save();
    void AddValue(std::int64_t v);
    bool DecValue(std::int64_t v);
    bool isValueEnough(std::int64_t _cost) const;
};
