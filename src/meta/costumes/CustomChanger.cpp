/*
 * Treats an object's children as interchangeable looks: the first start lists them in child order
 * and shows the one at the configured index, and a change goes through that same list.
 */
#include "meta/costumes/CustomChanger.h"

#include "platform/core/Log.h"

void CustomChanger::TryInit() {
    if (isInit) return;
    customList.clear();
    for (const auto& child : gameObject().children()) customList.emplace_back(child.get());
    ChangeCostum(customIndex);
    isInit = true;
}

void CustomChanger::ChangeCostum(int _index) {
    for (auto& custom : customList)
        if (auto* go = custom.get()) go->SetActive(false);
    // While the list is still empty, as before TryInit fills it, even index 0 ends here.
    if (_index < 0 || static_cast<std::size_t>(_index) >= customList.size()) {
        engine::Log::Error("COSTUMES: " + gameObject().name() + " has no costume " + std::to_string(_index) + " of " +
                           std::to_string(customList.size()));
        return;
    }
    if (auto* go = customList[static_cast<std::size_t>(_index)].get()) go->SetActive(true);
}
