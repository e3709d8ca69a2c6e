// The smallest sound level source: one step whose right pick shows the tent and whose wrong pick
// shows the rock; tests change one member of it at a time.
#pragma once

#include <nlohmann/json.hpp>

inline nlohmann::json SmallSource() {
    return nlohmann::json::parse(R"({
 "level": "Small", "scene": "Sprites/Levels/scene_meadow", "start": [-4, -0.8],
 "props": [
  {"name": "Rock", "sprite": "Sprites/Options/rock", "at": [0, 0], "scale": 0.2, "order": 3, "hidden": true},
  {"name": "Tent", "sprite": "Sprites/Options/tent", "at": [1, 0], "scale": 0.5, "order": 3, "hidden": true}
 ],
 "steps": [
  {"point": [-2, -0.8], "walk": {"time": 1.8, "ease": 4}, "bubble": -270, "say": "Where to sleep?",
   "options": [
    {"picture": "Sprites/Options/tent", "right": true, "say": "Cosy!", "time": 2.0, "plays": [{"show": "Tent"}]},
    {"picture": "Sprites/Options/rock", "right": false, "say": "Ow!", "plays": [{"show": "Rock"}]}
   ]}
 ],
 "finish": [{"win": 1.5}]
})");
}
