/*
 * Injects the coin model at start, then passes it to Init.
 */
#include "framework/Models/CoinValueModelUIView.h"

#include "framework/Frame/MonoInjectionExtension.h"

void CoinValueModelUIView::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    Init(coinValueModel);
}
