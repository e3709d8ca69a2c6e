/*
 * Ties each shop component class to a text name, so that a scene can ask for the class by that
 * name.
 */
#include "meta/shop/RegisterShopTypes.h"

#include "meta/shop/BaseShopWindowController.h"
#include "meta/shop/ShopCategoryButton.h"
#include "meta/shop/ShopCategoryController.h"
#include "meta/shop/ShopItemBuyState.h"
#include "meta/shop/ShopItemCell.h"
#include "meta/shop/ShopItemEquipState.h"
#include "meta/shop/ShopItemFreeState.h"
#include "meta/shop/ShopItemNormalState.h"
#include "meta/shop/ShopItemsController.h"
#include "meta/shop/ShopWindowController.h"
#include "meta/shop/ShopWindowView.h"

// Has to run before a scene that uses these names is loaded. A new shop component needs its own
// line here and its include, since the template needs the full class. Changing a quoted name
// breaks scenes that hold the old one.
void RegisterShopTypes(engine::ComponentRegistry& registry) {
    registry.Register<ShopWindowView>("ShopWindowView");
    registry.Register<ShopWindowController>("ShopWindowController");
    registry.Register<BaseShopWindowController>("BaseShopWindowController");
    registry.Register<ShopCategoryButton>("ShopCategoryButton");
    registry.Register<ShopCategoryController>("ShopCategoryController");
    registry.Register<ShopItemsController>("ShopItemsController");
    registry.Register<ShopItemCell>("ShopItemCell");
    // The cell's four states are components of their own, which ShopItemCell switches between, so
    // each needs a name too.
    registry.Register<ShopItemEquipState>("ShopItemEquipState");
    registry.Register<ShopItemNormalState>("ShopItemNormalState");
    registry.Register<ShopItemBuyState>("ShopItemBuyState");
    registry.Register<ShopItemFreeState>("ShopItemFreeState");
}
