#include "framework/Models/CoinValueModelUIView.h"

#include <stdexcept>

void CoinValueModelUIView::Start() {
    if (!coinValueModel) throw std::logic_error("CoinValueModelUIView: no CoinValueModel was injected");
    Init(coinValueModel);
}
