/*
 * Parses the JSON text of a level source and checks it while copying it into a LevelSource. Small
 * functions test one value each, larger ones assemble effects, options, steps and props from them,
 * and a `where` path is handed along for the error message. The first problem throws
 * LevelSourceError, so a partly read source is not returned. Checks that compare names across the
 * level run last, in CheckNames, because they need all props, steps and closing effects. The
 * writer builds on these checks when it looks up names.
 */
#include "levels/source/LevelSourceReader.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <set>

#include "platform/scene/ContentJson.h"

namespace levelsource {

namespace {

using nlohmann::json;

// `where` is the path to the value, as in "steps[0].options[1].say: is empty". For the top-level
// object it is empty and the message stands alone.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw LevelSourceError(where.empty() ? message : where + ": " + message);
}

// One JSON object of the source: members are taken by name, and whatever is left over at the
// end is an error rather than silently ignored.
class SourceObject {
public:
    // Keeps a reference to `j`, so the JSON must outlive this object.
    SourceObject(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) Fail(where_, "expected an object");
    }
    const std::string& Where() const { return where_; }
    std::string At(const char* key) const { return where_.empty() ? key : where_ + "." + key; }

    // Marks the key as known even if it is absent, which is what Done() goes by. The pointer leads
    // into the source JSON; null means the member was not given.
    const json* Find(const char* key) {
        seen_.insert(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const json& Need(const char* key) {
        const json* v = Find(key);
        if (!v) Fail(where_, std::string("missing \"") + key + "\"");
        return *v;
    }
    // Does not mark the key: a member that is only asked about here still counts as unknown in
    // Done(). Callers use it to probe for members that do not belong and give a more helpful
    // message.
    bool Has(const char* key) const { return j_.contains(key); }

    // Has to come after the last Find() or Need(), or a member read later would be reported as
    // unknown.
    void Done() const {
        for (auto& [key, value] : j_.items())
            if (!seen_.count(key)) Fail(where_, "unknown member \"" + key + "\"");
    }

private:
    const json& j_;
    std::string where_;
    std::set<std::string> seen_;
};

// `max` counts bytes and not characters, so a letter that takes two bytes in UTF-8 counts twice.
// Since empty text is refused, an empty string in the result can mean that an optional member was
// not given.
std::string TextOf(const json& v, const std::string& where, std::size_t max) {
    if (!v.is_string()) Fail(where, "expected text");
    const auto& s = v.get_ref<const std::string&>();
    if (s.empty()) Fail(where, "is empty");
    if (s.size() > max) Fail(where, "longer than " + std::to_string(max) + " bytes");
    return s;
}

std::string NameOf(const json& v, const std::string& where) {
    std::string s = TextOf(v, where, LevelSourceReader::kMaxName);
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            Fail(where, "\"" + s + "\" is not a name (letters, digits and _ only)");
    return s;
}

std::string PathOf(const json& v, const std::string& where) {
    std::string s = TextOf(v, where, LevelSourceReader::kMaxPath);
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '-' || c == '.'))
            Fail(where, "\"" + s + "\" is not a content path");
    // Looks for two dots anywhere, so "a..b" is refused as well as "../a". front() has a character
    // to return because TextOf has already refused empty text.
    if (s.find("..") != std::string::npos || s.front() == '/') Fail(where, "\"" + s + "\" is not a content path");
    return s;
}

// Bounds read as a designer wrote them: 60, not 60.0.
std::string Shown(double d) {
    // The 1e15 limit keeps the cast within long long. Other values print as JSON, so 0.4 gives
    // "0.4".
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    return json(d).dump();
}

json NumberOf(const json& v, const std::string& where, double min, double max, bool minIncluded = true) {
    if (!v.is_number()) Fail(where, "expected a number");
    double d = v.get<double>();
    // `max` belongs to the range, and so does `min` unless minIncluded is false. With 0, 60 and
    // false, 60 passes while 0 fails with "must be above 0 up to 60".
    if (!std::isfinite(d) || d > max || d < min || (!minIncluded && d == min)) {
        std::string range = (minIncluded ? "" : "above ") + Shown(min) + (minIncluded ? " … " : " up to ") + Shown(max);
        Fail(where, "must be " + range);
    }
    // Hands back the JSON value and not `d`, which would turn a written 2 into 2.0.
    return v;
}

json WholeOf(const json& v, const std::string& where, long min, long max) {
    // Goes by how the number is written: 2.0 is refused although its value is whole.
    if (!v.is_number_integer()) Fail(where, "expected a whole number");
    long n = v.get<long>();
    if (n < min || n > max) Fail(where, "must be " + std::to_string(min) + " … " + std::to_string(max));
    return v;
}

constexpr double kMaxTime = 60;
constexpr double kMaxCoord = 1000;

json TimeOf(const json& v, const std::string& where) { return NumberOf(v, where, 0, kMaxTime, false); }

json PointOf(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) Fail(where, "expected [x, y]");
    NumberOf(v[0], where + "[0]", -kMaxCoord, kMaxCoord);
    NumberOf(v[1], where + "[1]", -kMaxCoord, kMaxCoord);
    return v;
}

const json& ListOf(const json& v, const std::string& where, std::size_t max) {
    if (!v.is_array()) Fail(where, "expected a list");
    if (v.size() > max) Fail(where, "more than " + std::to_string(max) + " entries");
    return v;
}

std::string Index(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

// `check` is a plain function pointer, so it can be TimeOf or a lambda without captures; NumberOf
// needs such a lambda to supply its bounds. The fallback is returned unchecked and must therefore
// be in range itself.
json Optional(SourceObject& o, const char* key, json fallback, json (*check)(const json&, const std::string&)) {
    const json* v = o.Find(key);
    return v ? check(*v, o.At(key)) : fallback;
}

json EaseOf(const json& v, const std::string& where) { return WholeOf(v, where, 0, 255); }

// Declared ahead because EffectOf and EffectsOf call each other for the "then" of a move.
std::vector<Effect> EffectsOf(const json& v, const std::string& where, int depth);

// `depth` counts the "then" lists around the effect: 0 for a move directly in "plays", 1 for an
// effect in that move's "then".
Effect EffectOf(const json& v, const std::string& where, int depth) {
    SourceObject o(v, where);
    static const std::pair<const char*, Effect::Kind> kinds[] = {
        {"show", Effect::Kind::Show}, {"grow", Effect::Kind::Grow}, {"scale", Effect::Kind::Scale},
        {"move", Effect::Kind::Move}, {"on", Effect::Kind::On},     {"off", Effect::Kind::Off},
        {"win", Effect::Kind::Win}};
    const char* kindKey = nullptr;
    Effect e;
    // Runs through all kinds instead of stopping at the first match, so that {"show": "Box",
    // "move": "Box"} is refused. Has() leaves the key unmarked; the Need() in the switch marks it.
    for (auto& [key, kind] : kinds)
        if (o.Has(key)) {
            if (kindKey) Fail(where, std::string("both \"") + kindKey + "\" and \"" + key + "\"");
            kindKey = key;
            e.kind = kind;
        }
    if (!kindKey) Fail(where, "an effect needs one of show, grow, scale, move, on, off, win");
    if (const json* n = o.Find("name")) e.name = NameOf(*n, o.At("name"));
    switch (e.kind) {
    case Effect::Kind::Win:
        // The value of "win" is the delay itself, as in {"win": 1.5}, and the target stays empty.
        e.time = TimeOf(o.Need("win"), o.At("win"));
        break;
    case Effect::Kind::Show:
        e.target = NameOf(o.Need("show"), o.At("show"));
        break;
    case Effect::Kind::On:
    case Effect::Kind::Off:
        e.target = NameOf(o.Need(kindKey), o.At(kindKey));
        // May be 0, which is also the default, hence NumberOf with its lower bound included and
        // not TimeOf.
        e.time = Optional(o, "after", json(0), [](const json& x, const std::string& w) { return NumberOf(x, w, 0, kMaxTime); });
        break;
    case Effect::Kind::Grow:
        // Takes no sizes from the source: the writer grows the prop from 0.01 to its own scale.
        e.target = NameOf(o.Need("grow"), o.At("grow"));
        e.time = Optional(o, "time", json(0.4), TimeOf);
        e.ease = Optional(o, "ease", json(27), EaseOf);
        break;
    case Effect::Kind::Scale:
        e.target = NameOf(o.Need("scale"), o.At("scale"));
        e.time = TimeOf(o.Need("time"), o.At("time"));
        e.ease = EaseOf(o.Need("ease"), o.At("ease"));
        e.from = NumberOf(o.Need("from"), o.At("from"), 0, 1000, false);
        e.to = NumberOf(o.Need("to"), o.At("to"), 0, 1000, false);
        break;
    case Effect::Kind::Move:
        e.target = NameOf(o.Need("move"), o.At("move"));
        e.time = TimeOf(o.Need("time"), o.At("time"));
        e.ease = EaseOf(o.Need("ease"), o.At("ease"));
        e.from = PointOf(o.Need("from"), o.At("from"));
        e.to = PointOf(o.Need("to"), o.At("to"));
        if (const json* t = o.Find("then")) {
            // Limits the recursion here and also in CheckNames and the writer, which follow the
            // same lists.
            if (depth >= LevelSourceReader::kMaxThenDepth)
                Fail(o.At("then"), "nested deeper than " + std::to_string(LevelSourceReader::kMaxThenDepth));
            e.then = EffectsOf(*t, o.At("then"), depth + 1);
        }
        break;
    }
    // Catches members that belong to another kind: a "show" with a "time" fails on the unknown
    // member "time".
    o.Done();
    return e;
}

std::vector<Effect> EffectsOf(const json& v, const std::string& where, int depth) {
    std::vector<Effect> out;
    const json& list = ListOf(v, where, LevelSourceReader::kMaxEffects);
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(EffectOf(list[i], Index(where, i), depth));
    return out;
}

Option OptionOf(const json& v, const std::string& where) {
    SourceObject o(v, where);
    Option opt;
    opt.picture = PathOf(o.Need("picture"), o.At("picture"));
    const json& right = o.Need("right");
    if (!right.is_boolean()) Fail(o.At("right"), "expected true or false");
    opt.right = right.get<bool>();
    opt.say = TextOf(o.Need("say"), o.At("say"), LevelSourceReader::kMaxText);
    if (const json* who = o.Find("speaker")) opt.speaker = NameOf(*who, o.At("speaker"));
    opt.sayFor = Optional(o, "sayFor", json(opt.right ? 1.8 : 2.0), TimeOf);
    // One of `time` and `loseAfter` is filled and the other stays null. The misplaced one is
    // looked for with Has(), because Done() would only call it unknown.
    if (opt.right) {
        opt.time = TimeOf(o.Need("time"), o.At("time"));
        if (o.Has("loseAfter")) Fail(o.At("loseAfter"), "a right option does not lose");
    } else {
        opt.loseAfter = Optional(o, "loseAfter", json(3.0), TimeOf);
        if (o.Has("time")) Fail(o.At("time"), "a wrong option has loseAfter, not time");
    }
    if (const json* p = o.Find("plays")) opt.plays = EffectsOf(*p, o.At("plays"), 0);
    o.Done();
    return opt;
}

Step StepOf(const json& v, const std::string& where) {
    SourceObject o(v, where);
    Step s;
    s.point = PointOf(o.Need("point"), o.At("point"));
    // Equal answers mean both or neither, and either case is refused.
    if (o.Has("walk") == o.Has("reach")) Fail(where, "a step has either \"walk\" or \"reach\"");
    if (const json* w = o.Find("walk")) {
        SourceObject walk(*w, o.At("walk"));
        if (const json* n = walk.Find("name")) s.walkName = NameOf(*n, walk.At("name"));
        s.walkTime = TimeOf(walk.Need("time"), walk.At("time"));
        s.walkEase = EaseOf(walk.Need("ease"), walk.At("ease"));
        walk.Done();
    }
    if (const json* r = o.Find("reach")) {
        s.reach = EffectsOf(*r, o.At("reach"), 0);
        // The writer takes an empty `reach` to mean a walk, and would write one whose time and
        // ease are null.
        if (s.reach.empty()) Fail(o.At("reach"), "is empty");
    }
    s.bubble = NumberOf(o.Need("bubble"), o.At("bubble"), -kMaxCoord, kMaxCoord);
    s.say = TextOf(o.Need("say"), o.At("say"), LevelSourceReader::kMaxText);
    if (const json* who = o.Find("speaker")) s.speaker = NameOf(*who, o.At("speaker"));
    s.sayFor = Optional(o, "sayFor", json(2.4), TimeOf);
    s.panelTime = Optional(o, "panelTime", json(0.8), TimeOf);
    if (const json* a = o.Find("arrive")) s.arrive = EffectsOf(*a, o.At("arrive"), 0);
    const json& options = ListOf(o.Need("options"), o.At("options"), LevelSourceReader::kMaxOptions);
    if (options.size() < LevelSourceReader::kMinOptions)
        Fail(o.At("options"), "fewer than " + std::to_string(LevelSourceReader::kMinOptions) + " options");
    // Only a right pick is wired to the next arrival, so a step without one could not lead on.
    bool anyRight = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        s.options.push_back(OptionOf(options[i], Index(o.At("options"), i)));
        anyRight = anyRight || s.options.back().right;
    }
    if (!anyRight) Fail(o.At("options"), "no right option");
    o.Done();
    return s;
}

Prop PropOf(const json& v, const std::string& where) {
    SourceObject o(v, where);
    Prop p;
    p.name = NameOf(o.Need("name"), o.At("name"));
    // The name Hero is reserved and marks the hero's turn among the props. Done() runs before
    // another member is read, so even "at" is refused here.
    if (p.name == "Hero") {
        p.hero = true;
        o.Done();  // the hero is the template's: it takes nothing from the source
        return p;
    }
    if (const json* s = o.Find("sprite")) p.sprite = PathOf(*s, o.At("sprite"));
    if (const json* on = o.Find("on")) p.on = NameOf(*on, o.At("on"));
    p.at = PointOf(o.Need("at"), o.At("at"));
    if (const json* s = o.Find("scale")) p.scale = NumberOf(*s, o.At("scale"), 0, 1000, false);
    p.order = Optional(o, "order", json(0), [](const json& x, const std::string& w) { return WholeOf(x, w, -1000, 1000); });
    if (const json* h = o.Find("hidden")) {
        if (!h->is_boolean()) Fail(o.At("hidden"), "expected true or false");
        p.hidden = h->get<bool>();
    }
    // Asks the source and not p.order, which already holds its default 0 when nothing was given.
    if (p.sprite.empty() && o.Has("order")) Fail(o.At("order"), "a prop without a sprite has no order");
    o.Done();
    return p;
}

// Every name an effect or prop uses must be a prop (or the hero); the win comes once, at the end.
void CheckNames(const LevelSource& src) {
    // Hero is known from the start, as effects and speakers may use it without the props listing
    // it. The set grows along the list, so an `on` naming a later prop is refused: the writer
    // looks up the parent's id while it emits the child.
    std::set<std::string> props{"Hero"};
    for (std::size_t i = 0; i < src.props.size(); ++i) {
        auto& p = src.props[i];
        std::string where = Index("props", i);
        // The hero skips the insert, which would fail because its name is already in the set. A
        // second hero is found by the loop below.
        if (!p.hero && !props.insert(p.name).second) Fail(where + ".name", "\"" + p.name + "\" is named twice");
        if (p.hero && i > 0)
            for (std::size_t k = 0; k < i; ++k)
                if (src.props[k].hero) Fail(where, "the hero is placed twice");
        if (!p.on.empty() && !props.count(p.on))
            Fail(where + ".on", "\"" + p.on + "\" is not a prop before this one");
    }
    int wins = 0;
    // `finish` is handed down into "then" lists, so a win may follow a closing move:
    // finish[0].then[0] is accepted, while a win in a step's "plays" is not. It is a std::function
    // so that the lambda can call itself.
    std::function<void(const std::vector<Effect>&, const std::string&, bool)> walk =
        [&](const std::vector<Effect>& list, const std::string& where, bool finish) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto& e = list[i];
                std::string at = Index(where, i);
                // Tested before the name lookup, because a win has no target.
                if (e.kind == Effect::Kind::Win) {
                    if (!finish) Fail(at, "the win belongs in \"finish\"");
                    ++wins;
                } else if (!props.count(e.target)) {
                    Fail(at, "\"" + e.target + "\" is not a prop");
                }
                walk(e.then, at + ".then", finish);
            }
        };
    for (std::size_t i = 0; i < src.steps.size(); ++i) {
        auto& s = src.steps[i];
        std::string where = Index("steps", i);
        walk(s.reach, where + ".reach", false);
        walk(s.arrive, where + ".arrive", false);
        // Whoever speaks is a prop or the hero: the bubble points at them.
        auto speaks = [&](const std::string& who, const std::string& at) {
            if (!props.count(who)) Fail(at, "\"" + who + "\" is not a prop");
        };
        speaks(s.speaker, where + ".speaker");
        for (std::size_t k = 0; k < s.options.size(); ++k) {
            walk(s.options[k].plays, Index(where + ".options", k) + ".plays", false);
            speaks(s.options[k].speaker, Index(where + ".options", k) + ".speaker");
        }
    }
    walk(src.finish, "finish", true);
    // The count covers nested lists too, so a win in the list and another in a "then" make two.
    if (wins != 1) Fail("finish", wins == 0 ? "no win" : "more than one win");
}

// Checks what the writer needs to place an object, its id and parent. Other members are passed on
// as they are; the writer resolves the names in them and throws the same LevelSourceError for an
// unknown one.
json RawOf(const json& v, std::set<long>& ids) {
    const json& list = ListOf(v, "raw", LevelSourceReader::kMaxRawObjects);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = Index("raw", i);
        if (!list[i].is_object()) Fail(where, "expected an object");
        auto id = list[i].find("id");
        if (id == list[i].end()) Fail(where, "missing \"id\"");
        // The lower bound sets a range aside for raw ids, as the writer counts its own up from 1
        // and does not compare the two. The upper bound is the largest 32-bit signed integer.
        WholeOf(*id, where + ".id", LevelSourceReader::kFirstRawId, 2147483647L);
        if (!ids.insert(id->get<long>()).second) Fail(where + ".id", "id " + id->dump() + " is used twice");
        auto parent = list[i].find("parent");
        if (parent == list[i].end() || !(parent->is_string() || parent->is_number_integer()))
            Fail(where + ".parent", "expected a prop's name or a raw object's id");
    }
    return list;
}

}  // namespace

// Members are read in a fixed order, so of several mistakes the one met first here is reported,
// which need not be the first in the text. The result holds copies and does not depend on the
// parsed document.
LevelSource LevelSourceReader::Read(std::string_view text) {
    engine::ContentProblem problem;
    auto doc = engine::ParseContentJson(text, problem);
    if (!doc) Fail(problem.where, problem.message);
    SourceObject top(*doc, "");
    LevelSource src;
    if (const json* c = top.Find("comment")) src.comment = TextOf(*c, "comment", 4096);
    src.level = NameOf(top.Need("level"), "level");
    src.scene = PathOf(top.Need("scene"), "scene");
    src.start = PointOf(top.Need("start"), "start");
    if (const json* props = top.Find("props")) {
        const json& list = ListOf(*props, "props", kMaxProps);
        for (std::size_t i = 0; i < list.size(); ++i) src.props.push_back(PropOf(list[i], Index("props", i)));
    }
    const json& steps = ListOf(top.Need("steps"), "steps", kMaxSteps);
    if (steps.empty()) Fail("steps", "is empty");
    for (std::size_t i = 0; i < steps.size(); ++i) src.steps.push_back(StepOf(steps[i], Index("steps", i)));
    src.finish = EffectsOf(top.Need("finish"), "finish", 0);
    std::set<long> ids;
    // Without "raw" the field keeps its default, an empty array, and the writer's loop over it
    // does nothing.
    if (const json* raw = top.Find("raw")) src.raw = RawOf(*raw, ids);
    top.Done();
    CheckNames(src);
    return src;
}

}  // namespace levelsource
