/*
 * Turns a LevelSource into the text of a level file by building a list of JSON objects in memory
 * and printing them in the order they were made. One counter gives ids to objects and components
 * alike, and a thing needs its id before another can refer to it, so actions are emitted before
 * the triggers and actions that list them. The fixed objects and the props come first, then the
 * steps one by one, and raw objects last. Effects and speakers are looked up by name with at(), so
 * a source that skipped the reader's checks can end in std::out_of_range.
 */
#include "levels/source/LevelFileWriter.h"

#include <functional>
#include <map>
#include <set>

#include "levels/source/LevelSourceReader.h"

namespace levelsource {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using Kind = Effect::Kind;

// The file's own layout: one object a line, ", " and ": " between members, as hand-written files
// have it, so that a diff of a rebuilt level reads like a diff of the source.
void Dump(const ordered_json& v, std::string& out) {
    // Keys and plain values go through the library's dump() for quoting and escaping; only
    // brackets and separators are written here. {"position":[0,0,-10]} comes out as {"position":
    // [0, 0, -10]}, and empty objects and lists as {} and [].
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto& [key, value] : v.items()) {
            if (!first) out += ", ";
            first = false;
            out += json(key).dump();
            out += ": ";
            Dump(value, out);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            Dump(v[i], out);
        }
        out += ']';
    } else {
        out += v.dump();
    }
}

// The id may be an object's or a component's, since one counter numbers both. The doubled braces
// make nlohmann build an object from a single key and value: Ref(7) is {"ref": 7}.
ordered_json Ref(int id) { return {{"ref", id}}; }
ordered_json Listen(int id, int actionType = 0) { return {{"listiner", Ref(id)}, {"actionType", actionType}}; }
// Starts from an explicit array so that an empty `ids` gives [] and not null.
ordered_json Listeners(const std::vector<int>& ids) {
    ordered_json out = ordered_json::array();
    for (int id : ids) out.push_back(Listen(id));
    return out;
}
ordered_json Position(const json& xy) { return {{"position", ordered_json(xy)}}; }
// One number serves x and y while z stays 1: 0.5 becomes [0.5, 0.5, 1].
ordered_json Scale3(const json& s) { return ordered_json::array({ordered_json(s), ordered_json(s), 1}); }

// Good for one Build() call: ids, taken names and the object list only grow and are not reset.
class Builder {
public:
    explicit Builder(const LevelSource& src) : src_(src) {}

    std::string Build() {
        // Has to run before the first prop is emitted, because EmitProp looks in placeBackups_ to
        // decide whether a prop gets a backup component.
        FindBackups();
        root_ = Object(src_.level, 0, nullptr);
        // Object() wrote parent 0 here, an id that no generated object has; the top of the tree
        // states null instead.
        objects_[0]["parent"] = nullptr;
        // Lets raw objects use the level's name as their parent or in a ref.
        names_[src_.level] = root_;
        int cam = Object("Camera", root_, nullptr);
        Last()["tag"] = "MainCamera";
        Last()["transform"] = Position(json::array({0, 0, -10}));
        Component(cam, "Camera", {{"orthographicSize", 6}});
        int scene = Object("Scene", root_, nullptr);
        Component(scene, "SpriteRenderer", {{"sprite", src_.scene}, {"sortingOrder", -100}});
        bubbles_ = Object("Bubbles", root_, {{"type", "RectTransform"}});
        Component(bubbles_, "Canvas", {{"sortingOrder", -1}});
        Component(bubbles_, "CanvasScaler", nullptr);
        // Start is entry 0, so the point of step i sits at points_[i + 1].
        points_.push_back(Object("Start", root_, Position(src_.start)));
        for (std::size_t i = 0; i < src_.steps.size(); ++i) {
            int point = Object("Point" + std::to_string(i + 1), root_, Position(src_.steps[i].point));
            points_.push_back(point);
            // Written without fields, because the actions it starts have no ids yet. The object's
            // index and the component's id are kept so that StepOf can fill in the listeners.
            triggers_.push_back({objects_.size() - 1, Component(point, "HeroReachControllPointTrigger", nullptr)});
        }
        // The hero needs an id before a walk refers to it. If the props do not place it, it goes
        // before them all; otherwise it takes its turn among them.
        bool heroPlaced = false;
        for (auto& p : src_.props) heroPlaced = heroPlaced || p.hero;
        if (!heroPlaced) Hero();
        for (auto& p : src_.props) p.hero ? Hero() : EmitProp(p);

        // Emitted before LevelStart, whose trigger lists the ids returned here.
        std::vector<int> arrival = Arrival(0);
        int start = Object("LevelStart", root_, nullptr);
        Component(start, "LevelStartTrigger", {{"listiners", Listeners(arrival)}});
        for (std::size_t i = 0; i < src_.steps.size(); ++i) StepOf(i);
        Raw();

        std::string out = "{\n";
        if (!src_.comment.empty()) out += " \"comment\": " + json(src_.comment).dump() + ",\n";
        out += " \"objects\": [\n";
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            out += "  ";
            Dump(objects_[i], out);
            out += i + 1 < objects_.size() ? ",\n" : "\n";
        }
        out += " ]\n}\n";
        return out;
    }

private:
    // The reference holds only until the next Object() call, as growing objects_ may move its
    // elements.
    ordered_json& Last() { return objects_.back(); }

    // The first use keeps the name and later ones get a number from 2 on: BoxShow, BoxShow2,
    // BoxShow3. insert() both tests and reserves, so a returned name is already taken.
    std::string Unique(const std::string& name) {
        if (taken_.insert(name).second) return name;
        for (int n = 2;; ++n)
            if (taken_.insert(name + std::to_string(n)).second) return name + std::to_string(n);
    }

    // Returns the new object's id. The name is reserved but not altered; making it unique is the
    // caller's part. A null `transform` and the active state are left out of the JSON instead of
    // being spelled out.
    int Object(const std::string& name, int parent, ordered_json transform, bool active = true) {
        int id = next_++;
        taken_.insert(name);
        ordered_json o = {{"id", id}, {"name", name}, {"parent", parent}};
        if (!active) o["active"] = false;
        if (!transform.is_null()) o["transform"] = std::move(transform);
        objects_.push_back(std::move(o));
        byId_[id] = objects_.size() - 1;
        return id;
    }

    // The "components" list appears with the first component: indexing adds it as null, and
    // push_back turns null into an array. `object` must come from Object(), since byId_ knows no
    // others.
    int Component(int object, const std::string& type, ordered_json fields) {
        int id = next_++;
        ordered_json c = {{"type", type}, {"id", id}};
        if (!fields.is_null()) c["fields"] = std::move(fields);
        objects_[byId_.at(object)]["components"].push_back(std::move(c));
        return id;
    }

    // Gives the component an object of its own under the root and returns the component's id, not
    // the object's, because listeners point at the component.
    int Action(const std::string& name, const std::string& type, ordered_json fields) {
        return Component(Object(Unique(name), root_, nullptr), type, std::move(fields));
    }

    int Target(const std::string& name) const { return names_.at(name); }

    // Props a wrong option moves or scales get their place and size restored on a retry (the
    // hero's template has its own backup).
    void FindBackups() {
        // Follows "then" lists too, since a move nested in another move shifts its prop just the
        // same. Show, On and Off are not collected here: StepOf writes backups of the active state
        // for them.
        std::function<void(const std::vector<Effect>&)> walk = [&](const std::vector<Effect>& list) {
            for (auto& e : list) {
                if ((e.kind == Kind::Move || e.kind == Kind::Scale) && e.target != "Hero")
                    placeBackups_.insert(e.target);
                walk(e.then);
            }
        };
        for (auto& s : src_.steps)
            for (auto& o : s.options)
                if (!o.right) walk(o.plays);
    }

    // Sets hero_, the target of the walks in Arrival, and the "Hero" entry that effects, speakers
    // and raw objects look up.
    void Hero() {
        hero_ = Object("Hero", root_, nullptr);
        // The template's transform kind stays: only the position is stated.
        Last()["template"] = "Templates/Hero";
        Last()["transform"] = Position(src_.start);
        names_["Hero"] = hero_;
    }

    // `on` is looked up at once, so the parent must have been emitted already. The scale is
    // remembered even when none is given, as 1.0, because a Grow of this prop needs a size to end
    // at.
    void EmitProp(const levelsource::Prop& p) {
        ordered_json transform = Position(p.at);
        if (!p.scale.is_null()) transform["scale"] = Scale3(p.scale);
        int id = Object(p.name, p.on.empty() ? root_ : Target(p.on), transform, !p.hidden);
        names_[p.name] = id;
        scales_[p.name] = p.scale.is_null() ? json(1.0) : p.scale;
        if (!p.sprite.empty()) Component(id, "SpriteRenderer", {{"sprite", p.sprite}, {"sortingOrder", ordered_json(p.order)}});
        if (placeBackups_.count(p.name)) Component(id, "TransformPositionScaleBackup", nullptr);
    }

    // Returns the id of the action's component for the caller's listeners. A given name wins over
    // the derived one, which joins target and kind, as in BoxShow; Action() may still add a number
    // to either.
    int EmitEffect(const levelsource::Effect& e) {
        auto named = [&](const std::string& fallback) { return e.name.empty() ? fallback : e.name; };
        switch (e.kind) {
        case Kind::Show:
            return Action(named(e.target + "Show"), "ActionShow", {{"targetGameObject", Ref(Target(e.target))}});
        case Kind::On:
            return Action(named(e.target + "On"), "ActionGameObjectOn",
                          {{"duration", ordered_json(e.time)}, {"targetGameObject", Ref(Target(e.target))}});
        case Kind::Off:
            return Action(named(e.target + "Off"), "ActionGameObjectOff",
                          {{"duration", ordered_json(e.time)}, {"targetGameObject", Ref(Target(e.target))}});
        case Kind::Win:
            return Action(named("Win"), "ActionWinWithDelay", {{"duration", ordered_json(e.time)}});
        case Kind::Grow:
        case Kind::Scale: {
            // Grow is a scale with fixed ends: a prop of scale 2 goes from [0.01, 0.01, 1] to [2,
            // 2, 1].
            bool grow = e.kind == Kind::Grow;
            return Action(named(e.target + (grow ? "Grow" : "Scale")), "ActionScale",
                          {{"duration", ordered_json(e.time)},
                           {"targetTransform", Ref(Target(e.target))},
                           {"scaleType", ordered_json(e.ease)},
                           {"scaleTime", ordered_json(e.time)},
                           {"startScale", grow ? Scale3(0.01) : Scale3(e.from)},
                           {"targetScale", grow ? Scale3(scales_.at(e.target)) : Scale3(e.to)}});
        }
        case Kind::Move: {
            // Its points are named after it, so the name is made unique first.
            std::string name = Unique(named(e.target + "Move"));
            // Released because Action() calls Unique itself and would find the name taken, turning
            // BoxMove into BoxMove2 beside points called BoxMoveFrom and BoxMoveTo.
            taken_.erase(name);
            int from = Object(name + "From", root_, Position(e.from));
            int to = Object(name + "To", root_, Position(e.to));
            // What follows the move is emitted before it, since the move lists those ids under
            // OnStopListiners.
            std::vector<int> then = Effects(e.then);
            return Action(name, "ActionMove",
                          {{"duration", ordered_json(e.time)},
                           {"targetTransform", Ref(Target(e.target))},
                           {"moveType", ordered_json(e.ease)},
                           {"moveTime", ordered_json(e.time)},
                           {"startPoint", Ref(from)},
                           {"endPoint", Ref(to)},
                           {"OnStopListiners", Listeners(then)}});
        }
        }
        // Each Kind has returned by now; 0 is not an id the counter gives out.
        return 0;
    }

    std::vector<int> Effects(const std::vector<levelsource::Effect>& list) {
        std::vector<int> ids;
        for (auto& e : list) ids.push_back(EmitEffect(e));
        return ids;
    }

    // What brings the hero to step i's point, or after the last step the finish.
    std::vector<int> Arrival(std::size_t i) {
        // The last step asks for i + 1 as well and gets the closing effects, so StepOf needs no
        // special case for the end.
        if (i == src_.steps.size()) return Effects(src_.finish);
        auto& s = src_.steps[i];
        if (!s.reach.empty()) return Effects(s.reach);
        std::string name = !s.walkName.empty() ? s.walkName : i == 0 ? "WalkIn" : "Walk" + std::to_string(i + 1);
        // Step 0 walks from Start to Point1, step 1 from Point1 to Point2. Nothing is listed to
        // follow the walk, because the step's actions hang on the trigger of its point.
        return {Action(name, "ActionMove",
                       {{"duration", ordered_json(s.walkTime)},
                        {"targetTransform", Ref(hero_)},
                        {"moveType", ordered_json(s.walkEase)},
                        {"moveTime", ordered_json(s.walkTime)},
                        {"startPoint", Ref(points_[i])},
                        {"endPoint", Ref(points_[i + 1])},
                        {"OnStopListiners", ordered_json::array()}})};
    }

    // The bubble `speaker` speaks in during step n: hidden until a line is said, then kept by
    // its speaker, its tail towards them.
    int Bubble(const std::string& n, const json& x, const std::string& speaker) {
        int bubble = Object(speaker == "Hero" ? "Bubble" + n : "Bubble" + n + speaker, bubbles_,
                            {{"type", "RectTransform"},
                             {"anchorMin", {0.5, 0.5}},
                             {"anchorMax", {0.5, 0.5}},
                             {"anchoredPosition", ordered_json::array({ordered_json(x), 109})},
                             {"sizeDelta", {520, 134}}});
        // An index and not a reference, as the Object() calls below can move the elements of
        // objects_.
        std::size_t bubbleIndex = objects_.size() - 1;
        // Both ids are reserved now, though the components are added last because they refer to
        // the children. With the bubble at id 40, controller and placer are 41 and 42, Visual is
        // 43, the text component 46 and Tail 47.
        int controller = next_++;
        int placer = next_++;
        int visual = Object("Visual", bubble,
                            {{"type", "RectTransform"},
                             {"anchorMin", {0, 0}},
                             {"anchorMax", {1, 1}},
                             {"anchoredPosition", {0, 0}},
                             {"sizeDelta", {0, 0}}},
                            false);
        Component(visual, "Image", {{"sprite", "Sprites/Levels/bubble_body"}, {"raycastTarget", false}});
        int label = Object("Label", visual,
                           {{"type", "RectTransform"},
                            {"anchorMin", {0, 0}},
                            {"anchorMax", {1, 1}},
                            {"anchoredPosition", {0, 0}},
                            {"sizeDelta", {-40, -24}}});
        int text = Component(label, "Text",
                             {{"text", ""}, {"fontSize", 46}, {"color", "#291F42"}, {"alignment", 4}, {"font", "Fonts/DejaVuSans-Bold"}});
        int tail = Object("Tail", visual,
                          {{"type", "RectTransform"},
                           {"anchorMin", {0.5, 0}},
                           {"anchorMax", {0.5, 0}},
                           {"pivot", {0.5, 1}},
                           {"anchoredPosition", {0, 10}},
                           {"sizeDelta", {72, 50}}});
        Component(tail, "Image", {{"sprite", "Sprites/Levels/bubble_tail"}, {"raycastTarget", false}});
        auto& components = objects_[bubbleIndex]["components"];
        // Added directly, since Component() would draw a new id in place of the reserved one.
        components.push_back(
            {{"type", "DialogBubbleController"}, {"id", controller}, {"fields", {{"visual", Ref(visual)}, {"textMeshPro", Ref(text)}}}});
        components.push_back(
            {{"type", "SpeechBubblePlacer"}, {"id", placer}, {"fields", {{"speaker", Ref(Target(speaker))}, {"tail", Ref(tail)}}}});
        return controller;
    }

    // Each speaker of step n has a bubble of its own, made when it first speaks.
    int BubbleOf(const std::string& n, const json& x, const std::string& speaker) {
        // `n` and `x` count only on a speaker's first call in a step; later calls return the
        // controller made then. StepOf clears the map, so the next step gets new bubbles.
        auto [it, made] = stepBubbles_.try_emplace(speaker, 0);
        if (made) it->second = Bubble(n, x, speaker);
        return it->second;
    }

    int Say(const std::string& name, int bubble, const std::string& text, const json& time) {
        return Action(name, "ActionShowDialogBubble",
                      {{"duration", ordered_json(time)}, {"dialogBubbleController", Ref(bubble)}, {"dialogText", text}});
    }

    // Wires step i from the actions outwards. The point's trigger starts the panel, the line and
    // the arrival effects; one ChooseTrigger per option starts its pick; a right pick ends in the
    // next arrival and a wrong one in the loss.
    void StepOf(std::size_t i) {
        auto& s = src_.steps[i];
        std::string n = std::to_string(i + 1);
        std::vector<int> arrive = Effects(s.arrive);
        stepBubbles_.clear();
        int say = Say("Say" + n, BubbleOf(n, s.bubble, s.speaker), s.say, s.sayFor);
        ordered_json cells = ordered_json::array();
        for (auto& o : s.options)
            cells.push_back({{"sprite", o.picture},
                             {"winChooseAnimData",
                              {{"winChoose", o.right}, {"windAnimDelay", o.right ? 0.4 : 0.0}, {"audioClip", o.right ? ordered_json("Audio/win") : ordered_json(nullptr)}}}});
        int panel = Action("Panel" + n, "ActionShowChoosePanel", {{"duration", ordered_json(s.panelTime)}, {"chooseDatas", cells}});
        std::vector<int> reached{panel, say};
        reached.insert(reached.end(), arrive.begin(), arrive.end());
        // Fills in the listeners Build() left open, now that the actions have ids.
        auto& [index, trigger] = triggers_[i];
        for (auto& c : objects_[index]["components"])
            if (c["id"] == trigger) c["fields"] = {{"listiners", Listeners(reached)}};

        // Made once, before the options, so that several right options share the same way on.
        std::vector<int> next = Arrival(i + 1);
        std::vector<int> picks;
        for (std::size_t k = 0; k < s.options.size(); ++k) {
            auto& o = s.options[k];
            std::string nk = n + "_" + std::to_string(k + 1);
            int answer = Say("Say" + nk, BubbleOf(n, s.bubble, o.speaker), o.say, o.sayFor);
            std::vector<int> plays = Effects(o.plays);
            ordered_json onPlay = ordered_json::array({Listen(say, 3), Listen(answer)});
            for (int id : plays) onPlay.push_back(Listen(id));
            if (o.right) {
                picks.push_back(Action("Right" + n, "ControllPointCompletedAction",
                                       {{"duration", ordered_json(o.time)}, {"OnPlayListiners", onPlay}, {"OnStopListiners", Listeners(next)}}));
                continue;
            }
            // A retry after this loss finds the scene as it was before the pick.
            std::set<std::string> shown;
            // `shown` keeps it to one backup per target within an option. A prop switched in two
            // wrong options gets two objects, BackupBox and BackupBox2.
            std::function<void(const std::vector<levelsource::Effect>&)> walk = [&](const std::vector<levelsource::Effect>& list) {
                for (auto& e : list) {
                    if ((e.kind == Kind::Show || e.kind == Kind::On || e.kind == Kind::Off) && shown.insert(e.target).second) {
                        Action("Backup" + e.target, "GameObjectActiveStateBackup", {{"targetGameObject", Ref(Target(e.target))}});
                    }
                    walk(e.then);
                }
            };
            walk(o.plays);
            // The wrong pick itself lasts 0; the wait before the loss is this action's duration.
            int lose = Action("Lose" + nk, "ActionLooseWithDelay", {{"duration", ordered_json(o.loseAfter)}});
            picks.push_back(Action("Wrong" + nk, "ControllPointCompletedAction",
                                   {{"duration", 0}, {"OnPlayListiners", onPlay}, {"OnStopListiners", Listeners({lose})}}));
        }
        // `picks` has one id per option in option order, so index k answers to choice k + 1: the
        // second option has targetNumberOfChoose 2.
        int choices = Object("Choices" + n, root_, nullptr);
        for (std::size_t k = 0; k < picks.size(); ++k)
            Component(choices, "ChooseTrigger",
                      {{"actionShowChoosePanel", Ref(panel)}, {"targetNumberOfChoose", k + 1}, {"listiners", Listeners({picks[k]})}});
    }

    // A raw object names its parent and its references by a raw id or by a prop's name.
    ordered_json Resolve(const json& v, const std::string& where) {
        if (v.is_object()) {
            // Translates only an object whose single member is a text "ref": with Box at id 12,
            // {"ref": "Box"} becomes {"ref": 12}. A numeric ref passes through unchanged.
            if (v.size() == 1 && v.contains("ref") && v["ref"].is_string()) return Ref(Named(v["ref"], where + ".ref"));
            ordered_json out = ordered_json::object();
            for (auto& [key, value] : v.items()) out[key] = Resolve(value, where + "." + key);
            return out;
        }
        if (v.is_array()) {
            ordered_json out = ordered_json::array();
            for (std::size_t i = 0; i < v.size(); ++i) out.push_back(Resolve(v[i], where + "[" + std::to_string(i) + "]"));
            return out;
        }
        return ordered_json(v);
    }
    // names_ holds the level, the hero and the props, but not generated actions or points. The
    // reader does not look up names inside raw objects, so an unknown one is first noticed here.
    int Named(const json& name, const std::string& where) {
        auto it = names_.find(name.get<std::string>());
        if (it == names_.end()) throw LevelSourceError(where + ": \"" + name.get<std::string>() + "\" is not a prop");
        return it->second;
    }

    // Relies on the reader having checked that each entry is an object with an id and a parent,
    // because operator[] on a const value must not be given a missing key. The ids are copied as
    // they stand, so they have to stay apart from the generated ones, which count up from 1.
    void Raw() {
        for (std::size_t i = 0; i < src_.raw.size(); ++i) {
            std::string where = "raw[" + std::to_string(i) + "]";
            const json& o = src_.raw[i];
            ordered_json out = ordered_json::object();
            // id, name and parent first, as in every other line of the file.
            out["id"] = o["id"];
            if (o.contains("name")) out["name"] = Resolve(o["name"], where);
            out["parent"] = o["parent"].is_string() ? ordered_json(Named(o["parent"], where + ".parent")) : ordered_json(o["parent"]);
            for (auto& [key, value] : o.items())
                if (key != "id" && key != "name" && key != "parent") out[key] = Resolve(value, where + "." + key);
            objects_.push_back(std::move(out));
        }
    }

    const LevelSource& src_;
    std::vector<ordered_json> objects_;
    // Object id to index in objects_. The indexes stay right because objects are only ever
    // appended.
    std::map<int, std::size_t> byId_;
    std::map<std::string, int> names_;
    std::map<std::string, json> scales_;
    std::map<std::string, int> stepBubbles_;
    std::set<std::string> taken_, placeBackups_;
    std::vector<int> points_;
    std::vector<std::pair<std::size_t, int>> triggers_;
    // Counting from 1 leaves 0 free to stand for no object.
    int next_ = 1, root_ = 0, hero_ = 0, bubbles_ = 0;
};

}  // namespace

// The builder lives for this one call, so nothing carries over from one file to the next.
std::string LevelFileWriter::Write(const LevelSource& source) { return Builder(source).Build(); }

}  // namespace levelsource
