/*
 * Registers the text adapter and the coin counter under the names that scene files use.
 */
#include "framework/Models/RegisterModelTypes.h"

#include "framework/Models/CoinValueModelUIView.h"
#include "framework/Models/TextLabel.h"

void RegisterModelTypes(engine::ComponentRegistry& registry) {
    registry.Register<TextLabel>("TextLabel");
    registry.Register<CoinValueModelUIView>("CoinValueModelUIView");
}
