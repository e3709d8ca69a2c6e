/*
 * Adds the interface animation components to a registry, pairing each class with a string name.
 * The registry is passed in by the caller, and nothing is kept here between calls.
 */
#include "framework/UIAnim/RegisterUIAnimTypes.h"

#include "framework/UIAnim/ButtonClickEffect.h"
#include "framework/UIAnim/DestroyedAnimation.h"
#include "framework/UIAnim/FloatingIndicatorSystemUI.h"
#include "framework/UIAnim/GameObjectSwitcher.h"
#include "framework/UIAnim/ScalePulsationDotTween.h"
#include "framework/UIAnim/SlideOutUIPanelComponent.h"
#include "framework/UIAnim/SlideToPointUIPanelComponent.h"
#include "framework/UIAnim/TextCounterAnim.h"
#include "framework/UIAnim/UIAnimMembers.h"
#include "framework/UIAnim/UICharacterRandomAnimPlayer.h"
#include "framework/UIAnim/UIMoveAnimDoTween.h"
#include "framework/UIAnim/UVAnimation.h"
#include "framework/UIAnim/ValueViews.h"

// A new component needs both its header above and a line here. The string is a separate literal
// that the compiler does not compare with the type, so renaming a class leaves its registered name
// as it was.
void RegisterUIAnimTypes(engine::ComponentRegistry& registry) {
    // These five derive from UIAnimBase, which has pure virtual methods and so cannot be created
    // itself. Its delay and duration fields reach them through the Inherit call in each Describe.
    registry.Register<UIAnimCanvasGroupAlpha>("UIAnimCanvasGroupAlpha");
    registry.Register<UIAnimGameObjectActiveStatus>("UIAnimGameObjectActiveStatus");
    registry.Register<UIAnimScale>("UIAnimScale");
    registry.Register<UIAnimScaleVector>("UIAnimScaleVector");
    registry.Register<UIAnimSpriteMeshInstanceAlpha>("UIAnimSpriteMeshInstanceAlpha");
    registry.Register<SlideOutUIPanelComponent>("SlideOutUIPanelComponent");
    registry.Register<SlideToPointUIPanelComponent>("SlideToPointUIPanelComponent");
    registry.Register<ScalePulsationDotTween>("ScalePulsationDotTween");
    registry.Register<UIMoveAnimDoTween>("UIMoveAnimDoTween");
    registry.Register<ButtonClickEffect>("ButtonClickEffect");
    registry.Register<TextCounterAnim>("TextCounterAnim");
    registry.Register<FloatingIndicatorSystemUI>("FloatingIndicatorSystemUI");
    registry.Register<GameObjectSwitcher>("GameObjectSwitcher");
    registry.Register<DestroyedAnimation>("DestroyedAnimation");
    registry.Register<UICharacterRandomAnimPlayer>("UICharacterRandomAnimPlayer");
    registry.Register<UVAnimation>("UVAnimation");
    // This class and the next live in Framework::Views but are registered without the namespace,
    // like the global classes around them.
    registry.Register<Framework::Views::FillingImageView>("FillingImageView");
    registry.Register<Framework::Views::SliderView>("SliderView");
    registry.Register<PercentFillingValueView>("PercentFillingValueView");
    registry.Register<ProgressBarWithText>("ProgressBarWithText");
    registry.Register<ProgressBarWithTextFillingValue>("ProgressBarWithTextFillingValue");
}
