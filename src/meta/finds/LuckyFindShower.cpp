/*
 * Lets a find be pressed once: the press opens the offer window with the find's picture and
 * switches the object off, and the controller's decline event switches it on again.
 */
#include "meta/finds/LuckyFindShower.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "meta/finds/LuckyFindController.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void LuckyFindShower::InjectFields(di::Injector& in) { in(luckyFindController); }

void LuckyFindShower::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    // Needs the injection above. The subscription is dropped only in OnDestroy, so a switched-off
    // find still hears the decline.
    if (auto* c = luckyFindController.get()) loose_ = c->OnLooseBtnClicked.Subscribe([this] { OnLooseBtnClickedFunc(); });
}

void LuckyFindShower::OnDestroy() { loose_.Reset(); }

void LuckyFindShower::OnMouseDown() {
    auto* c = luckyFindController.get();
    if (!c) return;
    std::shared_ptr<engine::Sprite> picture;
    const auto& children = gameObject().children();
    if (!children.empty())
        if (auto* r = children.front()->GetComponent<engine::SpriteRenderer>()) picture = r->sprite;
    // Without a child or a sprite renderer on it, the picture is null and the window opens all the
    // same.
    c->Show(picture);
    gameObject().SetActive(false);
}

void LuckyFindShower::OnLooseBtnClickedFunc() { gameObject().SetActive(true); }
