/*
 * Keeps the counter in memory and raises OnValueChanged when its methods write the current value.
 * Only Load and Save touch PlayerPrefs, so a change lasts beyond the session only after Save. Init
 * sets the key and defaults first because Load reads with them.
 */
#include "framework/Models/ValueModelBaseInt.h"

#include "platform/prefs/PlayerPrefs.h"

ValueModelBaseInt::ValueModelBaseInt() {
    OnValueChanged.Add([] {});
    OnNotEnoughValues.Add([] {});
}

// Applies no ceiling, unlike AddValue.
void ValueModelBaseInt::SetCurrentValue(int value) {
    currentValue = value;
    OnValueChanged.Invoke();
}

void ValueModelBaseInt::Init(std::string _valueId, int _defStartValue, int _defMaxValue) {
    valueId = std::move(_valueId);
    defStartValue = _defStartValue;
    defMaxValue = _defMaxValue;
    Load();
}

void ValueModelBaseInt::Load() {
    currentValue = engine::PlayerPrefs::GetInt("current" + valueId, defStartValue);
    OnValueChanged.Invoke();
    maxValue = engine::PlayerPrefs::GetInt("max" + valueId, defMaxValue);
}

void ValueModelBaseInt::Save() {
    // Groups both keys so they are committed together.
    auto save = engine::PlayerPrefs::Group();
    engine::PlayerPrefs::SetInt("current" + valueId, currentValue);
    engine::PlayerPrefs::SetInt("max" + valueId, maxValue);
    save.Commit();
}

void ValueModelBaseInt::AddValue(int v) {
    // Wrapping like the 32-bit arithmetic the counter always had, rather than overflowing.
    currentValue = static_cast<int>(static_cast<unsigned>(currentValue) + static_cast<unsigned>(v));
    OnValueChanged.Invoke();
    // With a ceiling of 300000, adding 20 to 299990 notifies at 300010 and again at 300000, so
    // listeners must cope with a brief excess.
    if (currentValue > maxValue) {
        currentValue = maxValue;
        OnValueChanged.Invoke();
    }
}

bool ValueModelBaseInt::DecValue(int v) {
    // Widened to 64 bits so the subtraction cannot overflow; spending 5 from 5 passes, 6 from 5
    // does not.
    if (static_cast<long long>(currentValue) - v < 0) {
        OnNotEnoughValues.Invoke();
        return false;
    }
    currentValue -= v;
    OnValueChanged.Invoke();
    return true;
}

// The same test as DecValue, without spending or notifying.
bool ValueModelBaseInt::isValueEnough(int _cost) const { return static_cast<long long>(currentValue) - _cost >= 0; }
