// A persistent counter with a ceiling, shown by indicators that follow its change notification.
#pragma once

#include <string>

#include "platform/core/Event.h"

class ValueModelBaseInt {
public:
    ValueModelBaseInt();
    virtual ~ValueModelBaseInt() = default;
    ValueModelBaseInt(const ValueModelBaseInt&) = delete;
    ValueModelBaseInt& operator=(const ValueModelBaseInt&) = delete;

    std::string valueId;
    int defStartValue = 200;
    int defMaxValue = 999999;
    // Both start with a do-nothing handler, so a raise never has to ask whether anyone listens.
    engine::Event<> OnValueChanged;
    engine::Event<> OnNotEnoughValues;
    int currentValue = 0;
    int maxValue = 0;

    int CurrentValue() const { return currentValue; }
    void SetCurrentValue(int value);
    int MaxValue() const { return maxValue; }
    void SetMaxValue(int value) { maxValue = value; }

    void Init(std::string _valueId, int _defStartValue, int _defMaxValue);
    void Load();
    void Save();
    void AddValue(int v);
    bool DecValue(int v);
    bool isValueEnough(int _cost) const;
};
