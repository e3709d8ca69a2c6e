// A level as a designer describes it: the scene, its props, the steps and the closing win. Numbers
// stay JSON values so that what the designer wrote (2 or 2.0) is what the level file says.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelsource {

// One thing that happens: a prop shown, grown, scaled, moved, switched on or off, or the win.
struct Effect {
    enum class Kind { Show, Grow, Scale, Move, On, Off, Win };
    Kind kind = Kind::Show;
    std::string name;    // the action's object name (derived when not given)
    std::string target;  // a prop, or "Hero"
    nlohmann::json time, ease, from, to;
    std::vector<Effect> then;  // played when a move ends
};

struct Option {
    std::string picture;
    bool right = false;
    std::string say;
    std::string speaker = "Hero";  // who says it: a prop, or the hero
    nlohmann::json sayFor;
    nlohmann::json time;       // how long a right pick plays before the level goes on
    nlohmann::json loseAfter;  // how long a wrong pick plays before the loss
    std::vector<Effect> plays;
};

struct Step {
    nlohmann::json point;  // [x, y]
    // How the hero gets to the point: a straight walk, or the effects of `reach`.
    std::string walkName;
    nlohmann::json walkTime, walkEase;
    std::vector<Effect> reach;
    nlohmann::json bubble;  // the bubble's x on the level's canvas
    std::string say;
    std::string speaker = "Hero";  // who says it: a prop, or the hero
    nlohmann::json sayFor, panelTime;
    std::vector<Effect> arrive;
    std::vector<Option> options;
};

struct Prop {
    std::string name, sprite, on;
    nlohmann::json at, scale, order;
    bool hidden = false;
    bool hero = false;  // the place of the hero among the props
};

struct LevelSource {
    std::string comment, level, scene;
    nlohmann::json start;
    std::vector<Prop> props;
    std::vector<Step> steps;
    std::vector<Effect> finish;
    nlohmann::json raw = nlohmann::json::array();  // full-format objects passed through
};

}  // namespace levelsource
