/*
 * Holds a 64-bit amount and its cap, loads them from the player preferences and announces changes
 * through events. Init sets the key and the defaults and then loads; after that the other calls
 * change only the values in memory until Save writes both back.
 */
#include "framework/Models/ValueModelBaseLong.h"

#include "framework/Common/NumberText.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// Adds as unsigned, where overflow wraps modulo 2^64 instead of being undefined: the largest int64
// plus 1 becomes the smallest.
std::int64_t WrapAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

}  // namespace

ValueModelBaseLong::ValueModelBaseLong() {
    OnValueChanged.Add([] {});
    OnNotEnoughValues.Add([] {});
}

void ValueModelBaseLong::SetCurrentValue(std::int64_t value) {
    currentValue = value;
    OnValueChanged.Invoke();
}

void ValueModelBaseLong::Init(std::string _valueId, std::int64_t _defStartValue, std::int64_t _defMaxValue) {
    valueId = std::move(_valueId);
    defStartValue = _defStartValue;
    defMaxValue = _defMaxValue;
    Load();
}

void ValueModelBaseLong::Load() {
    using Framework::Common::ParseLong;
    currentValue = ParseLong(engine::PlayerPrefs::GetString("current" + valueId, std::to_string(defStartValue)));
    OnValueChanged.Invoke();
    maxValue = ParseLong(engine::PlayerPrefs::GetString("max" + valueId, std::to_string(defMaxValue)));
}

void ValueModelBaseLong::Save() {
    auto save = engine::PlayerPrefs::Group();
    engine::PlayerPrefs::SetString("current" + valueId, std::to_string(currentValue));
    engine::PlayerPrefs::SetString("max" + valueId, std::to_string(maxValue));
    save.Commit();
}

void ValueModelBaseLong::AddValue(std::int64_t v) {
    currentValue = WrapAdd(currentValue, v);
    OnValueChanged.Invoke();
    // Listeners hear twice when the cap is passed: at 90 of 100, adding 20 reports 110 and then
    // 100.
    if (currentValue > maxValue) {
        currentValue = maxValue;
        OnValueChanged.Invoke();
    }
}

bool ValueModelBaseLong::DecValue(std::int64_t v) {
    // currentValue - v < 0 as the mathematical difference, which cannot overflow this way.
    bool below = currentValue < v;
    if (below) {
        OnNotEnoughValues.Invoke();
        return false;
    }
    // Negated as unsigned, so that even the smallest int64 can be negated without overflow; for v
    // = 3 this adds 2^64 - 3, which takes 3 away.
    currentValue = WrapAdd(currentValue, static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(v)));
    OnValueChanged.Invoke();
    return true;
}

bool ValueModelBaseLong::isValueEnough(std::int64_t _cost) const { return currentValue >= _cost; }
