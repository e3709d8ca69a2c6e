// The coin balance: the value model "coinValue", starting at 0 with a ceiling of 300000.
#pragma once

#include "framework/Models/ValueModelBaseInt.h"

class CoinValueModel : public ValueModelBaseInt {
public:
    using ValueModelBaseInt::Init;
    void Init() { Init("coinValue", 0, 300000); }
};
