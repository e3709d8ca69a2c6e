#include "gameplay/check/GameplayRules.h"

#include "gameplay/check/ChoosePanelRules.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "gameplay/actions/ActionBase.h"
#include "gameplay/actions/ActionLooseWithDelay.h"
#include "gameplay/actions/ActionWinWithDelay.h"
#include "gameplay/steps/ActionShowChoosePanel.h"
#include "gameplay/steps/ChooseTrigger.h"
#include "gameplay/triggers/HeroReachControllPointTrigger.h"

namespace {

using levelcheck::RuleContext;

struct Node {
    const ActionBase* action;
    ActionType event;
    bool operator<(const Node& o) const { return action != o.action ? action < o.action : event < o.event; }
};

const std::vector<ActionListiner>& ListOf(const ActionBase& a, ActionType event) {
    switch (event) {
        case ActionType::PLAY: return a.OnPlayListiners;
        case ActionType::RESUME: return a.OnResumeListiners;
        case ActionType::PAUSE: return a.OnPauseListiners;
        case ActionType::STOP: return a.OnStopListiners;
    }
    return a.OnPlayListiners;
}

// The same check the game makes at load: the object and all its parents are active.
bool ActiveAtLoad(const engine::GameObject& go) {
    for (const engine::GameObject* g = &go; g; g = g->parent())
        if (!g->activeSelf()) return false;
    return true;
}

// What a chain can reach: the events its lists send at once, and the stop (or replay) each
// played or resumed action's timer sends later. Panels opened on the way are not followed: the
// options of the next step are judged on their own.
struct Reach {
    bool win = false, loss = false;
};
Reach Follow(const std::vector<ActionListiner>& start) {
    Reach r;
    std::set<Node> seen;
    std::vector<Node> todo;
    auto push = [&](const std::vector<ActionListiner>& list) {
        for (auto& e : list)
            if (const ActionBase* a = e.listiner.get()) todo.push_back({a, e.actionType});
    };
    push(start);
    while (!todo.empty()) {
        Node n = todo.back();
        todo.pop_back();
        if (!seen.insert(n).second) continue;
        if (n.event == ActionType::STOP) {
            if (dynamic_cast<const ActionWinWithDelay*>(n.action)) r.win = true;
            if (dynamic_cast<const ActionLooseWithDelay*>(n.action)) r.loss = true;
        }
        push(ListOf(*n.action, n.event));
        if (n.event == ActionType::PLAY || n.event == ActionType::RESUME)
            todo.push_back({n.action, n.action->loop ? ActionType::PLAY : ActionType::STOP});
    }
    return r;
}

void OneTriggerPerOption(RuleContext& rc) {
    auto triggers = rc.ComponentsOf<ChooseTrigger>();
    for (auto* panel : rc.ComponentsOf<ActionShowChoosePanel>()) {
        int n = static_cast<int>(panel->chooseDatas.size());
        std::map<int, int> count;
        for (auto* t : triggers)
            if (t->actionShowChoosePanel.get() == panel) ++count[t->targetNumberOfChoose];
        for (int i = 1; i <= n; ++i)
            if (count[i] != 1)
                rc.Report(panel, "chooseDatas", "option " + std::to_string(i) + " has " + std::to_string(count[i]) +
                                                    " choice triggers, not one");
        for (auto* t : triggers)
            if (t->actionShowChoosePanel.get() == panel && (t->targetNumberOfChoose < 1 || t->targetNumberOfChoose > n))
                rc.Report(t, "targetNumberOfChoose", "option " + std::to_string(t->targetNumberOfChoose) +
                                                         " of a panel with " + std::to_string(n) + " options");
    }
    for (auto* t : triggers)
        if (!t->actionShowChoosePanel) rc.Report(t, "actionShowChoosePanel", "a choice trigger without its panel action");
}

// A wrong option must lose (else the player is left before a blocked panel) and must not win; a
// right option must not lose; and some right option must win the level. A right option of an
// earlier step goes on through the hero's walk to the next control point, which no list shows.
void OptionsEndInWinOrLoss(RuleContext& rc) {
    auto triggers = rc.ComponentsOf<ChooseTrigger>();
    bool anyWin = false, anyPanel = false;
    for (auto* panel : rc.ComponentsOf<ActionShowChoosePanel>()) {
        anyPanel = true;
        for (auto* t : triggers) {
            if (t->actionShowChoosePanel.get() != panel) continue;
            int i = t->targetNumberOfChoose;
            if (i < 1 || i > static_cast<int>(panel->chooseDatas.size())) continue;
            bool right = panel->chooseDatas[i - 1].winChooseAnimData.winChoose;
            Reach r = Follow(t->listiners);
            anyWin = anyWin || (right && r.win);
            std::string option = "option " + std::to_string(i);
            if (!right && !r.loss) rc.Report(t, "listiners", option + " is wrong but its chain reaches no loss action");
            if (!right && r.win) rc.Report(t, "listiners", option + " is wrong but its chain reaches a win action");
            if (right && r.loss) rc.Report(t, "listiners", option + " is right but its chain reaches a loss action");
        }
    }
    if (anyPanel && !anyWin) rc.Report("no right option's chain reaches a win action");
}

// Lists that lead back to the same event of the same action without a timer would recurse.
void NoTimerlessLoop(RuleContext& rc) {
    enum Mark { Unseen, Open, Done };
    std::map<Node, Mark> mark;
    std::set<const ActionBase*> reported;
    std::function<void(Node)> visit = [&](Node n) {
        mark[n] = Open;
        for (auto& e : ListOf(*n.action, n.event)) {
            const ActionBase* a = e.listiner.get();
            if (!a) continue;
            Node next{a, e.actionType};
            Mark m = mark[next];
            if (m == Open) {
                if (reported.insert(a).second)
                    rc.Report(a, {}, std::string("its ") + ActionTypeName(e.actionType) +
                                         " leads back to itself through listener lists without a timer");
            } else if (m == Unseen) {
                visit(next);
            }
        }
        mark[n] = Done;
    };
    for (auto* a : rc.ComponentsOf<ActionBase>())
        for (ActionType t : {ActionType::PLAY, ActionType::RESUME, ActionType::PAUSE, ActionType::STOP})
            if (mark[{a, t}] == Unseen) visit({a, t});
}

void ControlPointsMatchPanels(RuleContext& rc) {
    int points = 0;
    for (auto* p : rc.ComponentsOf<HeroReachControllPointTrigger>()) points += ActiveAtLoad(p->gameObject());
    std::set<const engine::GameObject*> panels;  // actions on one object are one panel
    for (auto* a : rc.ComponentsOf<ActionShowChoosePanel>())
        if (ActiveAtLoad(a->gameObject())) panels.insert(&a->gameObject());
    if (points != static_cast<int>(panels.size()))
        rc.Report(std::to_string(points) + " control points but " + std::to_string(panels.size()) +
                  " choice panels: a level has one control point per step");
}

}  // namespace

void AddGameplayRules(levelcheck::LevelChecker& checker) {
    checker.AddRule("one choice trigger per option", OneTriggerPerOption);
    checker.AddRule("options end in a win or a loss", OptionsEndInWinOrLoss);
    checker.AddRule("no listener loop without a timer", NoTimerlessLoop);
    checker.AddRule("one control point per step", ControlPointsMatchPanels);
    AddChoosePanelRules(checker);
}
