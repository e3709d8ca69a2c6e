/*
 * Ties presentation component classes to string names in the registry it is given, so that a level
 * file's text can lead to a C++ type. It is one flat run of Register calls and keeps no state of
 * its own.
 */
#include "gameplay/presentation/RegisterPresentationTypes.h"

#include "gameplay/presentation/ActionCamAdaptWidth.h"
#include "gameplay/presentation/ActionChangeSortingGroupOrder.h"
#include "gameplay/presentation/ActionMove.h"
#include "gameplay/presentation/ActionPlayAnimation.h"
#include "gameplay/presentation/ActionRotate.h"
#include "gameplay/presentation/ActionScale.h"
#include "gameplay/presentation/ActionSetPos.h"
#include "gameplay/presentation/ActionShowDialogBubble.h"
#include "gameplay/presentation/ActionSpriteMeshInstanceAlpha.h"
#include "gameplay/presentation/ActionSpriteRenderAlpha.h"
#include "gameplay/presentation/DialogBubbleController.h"
#include "gameplay/presentation/SpeechBubblePlacer.h"
#include "gameplay/presentation/HeroWalkAnimator.h"
#include "gameplay/presentation/ActionPlayBgSound.h"
#include "gameplay/presentation/ActionPlayRandomSound.h"
#include "gameplay/presentation/ActionPlaySound.h"

void RegisterPresentationTypes(engine::ComponentRegistry& registry) {
    // The template argument picks the class and the string is the key level files carry. The two
    // are independent: a class can be renamed in C++, but changing its string cuts off the files
    // that still use the old one.
    registry.Register<ActionMove>("ActionMove");
    registry.Register<ActionRotate>("ActionRotate");
    registry.Register<ActionScale>("ActionScale");
    registry.Register<ActionSetPos>("ActionSetPos");
    registry.Register<ActionSpriteRenderAlpha>("ActionSpriteRenderAlpha");
    registry.Register<ActionSpriteMeshInstanceAlpha>("ActionSpriteMeshInstanceAlpha");
    registry.Register<ActionCamAdaptWidth>("ActionCamAdaptWidth");
    registry.Register<ActionChangeSortingGroupOrder>("ActionChangeSortingGroupOrder");
    registry.Register<ActionPlayAnimation>("ActionPlayAnimation");
    registry.Register<ActionShowDialogBubble>("ActionShowDialogBubble");
    registry.Register<ActionPlaySound>("ActionPlaySound");
    registry.Register<ActionPlayRandomSound>("ActionPlayRandomSound");
    registry.Register<ActionPlayBgSound>("ActionPlayBgSound");
    registry.Register<DialogBubbleController>("DialogBubbleController");
    // The placer's Describe offers speaker and tail as its fields; its other settings come from
    // the layout's defaults and the scene.
    registry.Register<SpeechBubblePlacer>("SpeechBubblePlacer");
    registry.Register<HeroWalkAnimator>("HeroWalkAnimator");
}
