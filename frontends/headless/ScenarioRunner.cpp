/*
 * Plays a parsed scenario against a game host, one command after another, and stops at the first
 * failure. Run echoes a command and passes it to Execute, which keeps settings, preferences and
 * costume bytes in the runner until `start` lays the player data and builds the host. Game time
 * passes through Frames, so gestures, waits and play-to-win share its pacing, recording and window
 * handling. Conditions and gestures look their object up at the moment of use, since frames may
 * create or destroy it. restart-app replaces the host, while the data directory, the settings and
 * the network state live on in the runner.
 */
#include "ScenarioRunner.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "GameState.h"
#include "meta/costumes/CostumeFile.h"
#include "platform/input/BackButton.h"
#include "platform/prefs/PrefsGroup.h"
#include "platform/render/Screen.h"
#include "gameplay/choose/ChoosePanelView.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/core/World.h"

namespace crossroads {

// Without a data directory from the options the runner makes one and remembers that it owns it,
// because the destructor deletes an owned directory with all it holds. A directory the caller
// named is left in place.
ScenarioRunner::ScenarioRunner(RunnerOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {
    if (options_.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "crossroads-scenario-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so `pattern` has to be writable and
        // holds the real path afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data dir");
        options_.dataDir = pattern;
        ownsDataDir_ = true;
    }
    // Opening with trunc empties a file left by an earlier run; from here on entries are appended,
    // across restarts too.
    if (!options_.eventsFile.empty()) std::ofstream(options_.eventsFile, std::ios::trunc);
    // The sink captures `this`, so it has to be removed before the runner is gone.
    logSink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { logLines_.emplace_back(line); });
}

// The order matters: stopping the host may still write the recording and log lines, so the sink
// and the data directory must outlive it.
ScenarioRunner::~ScenarioRunner() {
    StopHost();
    engine::Log::RemoveSink(logSink_);
    if (ownsDataDir_) {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, as an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(options_.dataDir, ec);
    }
}

// Builds a host from the options and what the scenario has set so far, and hooks up recorder,
// event copy and window before Start, so that they are in place for what happens while the game
// starts. Used by both `start` and `restart-app`.
void ScenarioRunner::StartHost() {
    // `log` and `no-log` therefore look at lines since the latest start; what was logged before a
    // restart no longer counts.
    logLines_.clear();
    HostOptions host;
    host.contentDir = options_.contentDir;
    host.dataDir = options_.dataDir;
    host.settings = options_.settings;
    host.shipped = options_.shipped;
    // The scenario's settings go into the host's copy, after those from the options. options_
    // stays as it was, so a restart does not add them a second time.
    host.settings.overrides.insert(host.settings.overrides.end(), scenarioSettings_.begin(), scenarioSettings_.end());
    host_ = std::make_unique<GameHost>(host);
    // The network is the machine's, not the game's: it stays as the scenario set it across restarts.
    host_->http().SetOffline(offline_);
    // The first host alone is recorded. A recorder for the host after a restart would overwrite
    // the first session in the same file.
    if (!options_.recordFile.empty() && !recorded_) {
        recorded_ = true;
        recorder_ = std::make_unique<SessionRecorder>(*host_);
        capture_ = std::make_unique<CrashCapture>(*recorder_, options_.dataDir);
    }
    if (!options_.eventsFile.empty())
        eventsCopy_ = host_->sdk().journal().appended.Subscribe([file = options_.eventsFile](const sdk::JournalEntry& e) {
            // The file is opened and closed for each entry, so a line is handed over in full as
            // soon as it is reported, even if the run ends abruptly later. One entry makes one
            // line of JSON.
            std::ofstream(file, std::ios::app) << e.ToJson().dump() << "\n";
        });
    if (options_.window) options_.window->HostStarted(*host_);
    host_->Start();
}

// Writes the preferences and the costume file into the data directory before the host exists, so
// the game finds them as a player's saved data. `restart-app` does not come here: laying them
// again would overwrite what the game has saved since.
void ScenarioRunner::LayPlayerData() {
    if (!startPrefs_.empty()) {
        engine::PrefsStore store(engine::PrefsStore::FileIn(options_.dataDir));
        engine::PrefsGroup group(store);
        for (const auto& [key, value] : startPrefs_) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
            else if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(value));
        }
        group.Commit();
    }
    // A flag and not the byte count decides, so a costume file given as empty is written as an
    // empty file instead of being left out.
    if (hasStartCostumeFile_) {
        std::string error;
        std::string bytes(startCostumeFile_.begin(), startCostumeFile_.end());
        if (!SessionRecorder::Write(options_.dataDir / std::string(CostumeFile::FileName), bytes, error))
            throw std::runtime_error(error);
    }
}

// Does nothing without a host, so the destructor may call it whether or not the scenario ever
// started one.
void ScenarioRunner::StopHost() {
    if (!host_) return;
    if (options_.window) options_.window->HostStopping(*host_);
    if (recorder_) {
        std::string error;
        // The recording is finished while the host it was made from still exists. A failed write
        // is reported in the output but does not change the result of the run.
        if (SessionRecorder::Write(options_.recordFile, recorder_->Finish(), error))
            out_ << "recorded the session in " << options_.recordFile.string() << std::endl;
        else
            out_ << "could not record the session: " << error << std::endl;
        // The capture was built on the recorder, so it goes first.
        capture_.reset();
        recorder_.reset();
    }
    host_->Shutdown();
    host_.reset();
}

// Steps the game n frames, or fewer if the window closes; the frame in which it closes has already
// been stepped. Returns false once the window is closed, and from then on no call steps anything.
// Callers that loop have to look at windowClosed_ themselves.
bool ScenarioRunner::Frames(long n) {
    for (long i = 0; i < n && !windowClosed_; ++i) {
        // Game time runs far ahead of the clock headless, but a request to a server takes real
        // time: while one is under way the frames keep the clock's pace, so that a wait in game
        // seconds means as much for a download as it does for a player.
        if (host_->http().Pending() > 0) std::this_thread::sleep_until(frameStart_ + kRealFrame);
        // Taken after the sleep, so the pace runs from frame start to frame start. If a frame took
        // longer than kRealFrame, the next sleep_until returns at once.
        frameStart_ = std::chrono::steady_clock::now();
        if (recorder_) recorder_->BeforeFrame();
        host_->Step(kFrame);
        if (options_.window && !options_.window->Frame(*host_)) windowClosed_ = true;
    }
    return !windowClosed_;
}

// The finder is made anew for each lookup. The result has either an object or a problem text; the
// object is not kept from one command to the next.
ScenarioRunner::Found ScenarioRunner::Resolve(const Target& target) const {
    return TargetFinder(host_->engine().world(), host_->engine().registry()).Find(target);
}

// Looks at the condition once, without stepping a frame, and leaves in `found` what was seen, for
// the failure line. The waiting is done by `wait-until`, which calls this again after each frame.
bool ScenarioRunner::Holds(const Condition& c, std::string& found) const {
    if (c.kind == "active" || c.kind == "inactive") {
        Found f = Resolve(c.target);
        bool active = f.object && f.object->activeInHierarchy();
        found = f.object ? (active ? "active" : "inactive") : f.problem;
        // An object that is gone is not active.
        return c.kind == "active" ? active : !active;
    }
    if (c.kind == "text") {
        Found f = Resolve(c.target);
        if (!f.object) {
            found = f.problem;
            return false;
        }
        auto* label = f.object->GetComponent<engine::Text>();
        if (!label) {
            found = "no Text on " + f.object->name();
            return false;
        }
        found = "the text reads \"" + label->text + "\"";
        return label->text == c.text;
    }
    if (c.kind == "sprite") {
        Found f = Resolve(c.target);
        if (!f.object) {
            found = f.problem;
            return false;
        }
        // A pointer to the shared_ptr tells two cases apart: null means there is no component that
        // draws, while a pointer to an empty shared_ptr means the component is there without a
        // sprite. With both components present the SpriteRenderer counts.
        const std::shared_ptr<engine::Sprite>* drawn = nullptr;
        if (auto* renderer = f.object->GetComponent<engine::SpriteRenderer>()) drawn = &renderer->sprite;
        else if (auto* image = f.object->GetComponent<engine::Image>()) drawn = &image->sprite;
        if (!drawn) {
            found = "no SpriteRenderer or Image on " + f.object->name();
            return false;
        }
        if (!*drawn) {
            found = "no sprite drawn";
            return false;
        }
        found = "the sprite \"" + (*drawn)->name() + "\" (" + (*drawn)->path() + ")";
        return (*drawn)->name() == c.text;
    }
    if (c.kind == "worn") {
        // The parsed number carries the slot, hence the cast from double by way of int32 to the
        // enum.
        auto slot = static_cast<CostumizationSlotTypeEnum>(static_cast<std::int32_t>(c.number));
        auto worn = gamestate::Worn(*host_, slot, found);
        if (!worn) return false;
        found = costumes::SlotName(slot) + " " + (worn->recorded ? "worn" : "no record: the default") + " \"" + worn->id + "\"";
        return worn->id == c.text;
    }
    // The text may stand anywhere in a line, with case as written; the first line holding it is
    // the one shown. For `no-log` that line explains the failure.
    if (c.kind == "log" || c.kind == "no-log") {
        bool seen = false;
        for (auto& line : logLines_)
            if (line.find(c.text) != std::string::npos) {
                seen = true;
                found = "logged: " + line;
                break;
            }
        if (!seen) found = "not logged";
        return c.kind == "log" ? seen : !seen;
    }
    // Unlike `log`, the whole event name has to match.
    if (c.kind == "event" || c.kind == "no-event") {
        bool seen = false;
        for (auto& e : host_->sdk().journal().entries())
            if (e.name == c.text) {
                seen = true;
                found = "reported to the " + e.sdk + " layer";
                break;
            }
        if (!seen) found = "not reported";
        return c.kind == "event" ? seen : !seen;
    }
    if (c.kind == "pref-int" || c.kind == "pref-float" || c.kind == "pref-str" || c.kind == "no-pref") {
        auto value = host_->prefs().Find(c.key);
        // A missing key satisfies `no-pref` and fails the other three kinds.
        if (!value) {
            found = "no key " + c.key;
            return c.kind == "no-pref";
        }
        std::ostringstream shown;
        std::visit([&](const auto& v) { shown << v; }, *value);
        found = c.key + " holds " + shown.str();
        if (c.kind == "no-pref") return false;
        // The stored type has to match as well as the value: a key holding the float 3 does not
        // satisfy `pref-int` with 3.
        if (c.kind == "pref-int") return std::holds_alternative<std::int32_t>(*value) && std::get<std::int32_t>(*value) == c.number;
        // The stored value is a float and the expected one a double, so equality would fail for
        // most fractions: 0.1 as a float is about 0.1000000015. The tolerance takes up that
        // difference.
        if (c.kind == "pref-float")
            return std::holds_alternative<float>(*value) && std::fabs(std::get<float>(*value) - c.number) < 1e-4;
        return std::holds_alternative<std::string>(*value) && std::get<std::string>(*value) == c.text;
    }
    if (c.kind == "level" || c.kind == "shown-level") {
        auto level = c.kind == "level" ? gamestate::Level(*host_, found) : gamestate::ShownLevel(*host_, found);
        if (!level) return false;
        found = c.kind + " " + std::to_string(*level);
        return *level == c.number;
    }
    if (c.kind == "coins") {
        auto coins = gamestate::Coins(*host_, found);
        if (!coins) return false;
        found = std::to_string(*coins) + " coins";
        return *coins == c.number;
    }
    // A kind no branch handles is false at every look, so `expect` fails at once and `wait-until`
    // runs to its time-out.
    found = "the condition " + c.kind + " is not available in this build";
    return false;
}

// Finds the screen point at which to press the target. Returns nullopt with `point` filled, or the
// reason there is none; in that case `point` may hold the position from a camera that was turned
// down and must not be used.
std::optional<std::string> ScenarioRunner::PointOn(engine::GameObject& target, engine::Vector2& point) const {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&target.transform())) {
        engine::Rect box = rect->ScreenRect();
        // Aim where a player would: at the middle of the part the masks above leave showing.
        // Nothing showing, the middle it is, and the press meets whatever covers it.
        if (auto clip = engine::RectMask2D::ClipOf(target)) {
            // For example, a box from x 0 to 200 under a mask showing 0 to 80 is aimed at x 40;
            // its own middle, 100, lies outside the mask.
            engine::Rect shown = box.Intersect(*clip);
            if (shown.width > 0 && shown.height > 0) box = shown;
        }
        point = box.center();
        return std::nullopt;
    }
    // Through the camera that shows the object where it lands: the highest one drawing its
    // layer whose viewport holds its projected position.
    auto cameras = engine::Camera::allDrawing();
    // Walked from the back, as the highest camera comes last.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (!(*it)->DrawsLayer(target.layer())) continue;
        engine::Vector3 p = (*it)->WorldToScreenPoint(target.transform().position());
        point = {p.x, p.y};
        if ((*it)->pixelRect().Contains(point)) return std::nullopt;
    }
    return "no camera shows " + target.name() + " on screen";
}

std::string ScenarioRunner::Missed(engine::Vector2 point, engine::GameObject* hit) {
    std::ostringstream at;
    at << "the press at (" << point.x << ", " << point.y << ") hit " << (hit ? hit->name() : "nothing");
    return at.str();
}

// Presses and releases at the target's point, one frame each, and returns nullopt if the press met
// the target. On a miss the press has still been delivered to whatever was in the way.
std::optional<std::string> ScenarioRunner::Tap(engine::GameObject& target) {
    engine::Vector2 point;
    if (auto problem = PointOn(target, point)) return problem;
    bool ui = dynamic_cast<engine::RectTransform*>(&target.transform()) != nullptr;
    // A hit on a descendant counts, as the part that takes the press is often a child of the
    // object named.
    auto reached = [&](engine::GameObject* hit) { return hit && (hit == &target || hit->IsChildOf(target)); };
    host_->input().state().Press(point);
    // The press is handled in this frame; the hits read below are its result.
    Frames(1);
    engine::GameObject* hit = nullptr;
    if (ui) {
        // The front hit alone counts, so a target covered by something else is a miss even if it
        // is further down the list.
        const auto& hits = host_->events().lastPressHits();
        if (!hits.empty()) hit = hits.front().gameObject.get();
    } else {
        hit = host_->physics().mousePressed();
        // With no physics hit, the UI at that point is asked, so that the failure can name what
        // lies there.
        if (!hit && !engine::EventSystem::RaycastAll(point).empty()) hit = engine::EventSystem::RaycastAll(point).front().gameObject.get();
    }
    bool ok = reached(hit);
    // The message is made before the release, because the release frame may destroy the object hit
    // and its name could not be read afterwards.
    std::string missed = ok ? std::string() : Missed(point, hit);
    // Released after a miss too, so the next command does not begin with the pointer held down.
    host_->input().state().Release(point);
    Frames(1);
    if (ok) return std::nullopt;
    return missed;
}

// Presses, moves and releases over seconds / kFrame frames plus one for the press and one for the
// release. The press is checked before any movement; a miss is released where it began and nothing
// is dragged. Unlike Tap it does not ask physics.
std::optional<std::string> ScenarioRunner::Drag(engine::GameObject& target, engine::Vector2 by, double seconds) {
    engine::Vector2 from;
    if (auto problem = PointOn(target, from)) return problem;
    auto& input = host_->input().state();
    input.Press(from);
    Frames(1);
    const auto& hits = host_->events().lastPressHits();
    engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();
    if (!hit || (hit != &target && !hit->IsChildOf(target))) {
        std::string missed = Missed(from, hit);
        input.Release(from);
        Frames(1);
        return missed;
    }
    // The finger moves in even steps, one a frame, as a swipe of that length would.
    long steps = std::max(1L, std::lround(seconds / kFrame));
    // Counting from 1 to steps makes the last move land on the full distance: 120 pixels in 12
    // steps go 10, 20, up to 120. Each position is worked out from the start, so rounding does not
    // add up.
    for (long i = 1; i <= steps; ++i) {
        input.Move(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    input.Release(from + by);
    Frames(1);
    return std::nullopt;
}

// There is no press whose hits could be read, so the point is raycast beforehand, and on a miss no
// input is sent.
std::optional<std::string> ScenarioRunner::Wheel(engine::GameObject& target, float steps) {
    engine::Vector2 at;
    if (auto problem = PointOn(target, at)) return problem;
    auto hits = engine::EventSystem::RaycastAll(at);
    engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();
    if (!hit || (hit != &target && !hit->IsChildOf(target))) return Missed(at, hit);
    // The pointer is moved there first, so that the scroll happens over the target.
    host_->input().state().Move(at);
    host_->input().state().Scroll(steps);
    Frames(1);
    return std::nullopt;
}

// Picks a cell of the open choice panel by answer (`right`, `wrong`) or by number, counted from 1.
// Returns null with the reason in `problem`.
ChoosPanelCell* ScenarioRunner::PanelCell(const std::string& which, std::string& problem) const {
    auto* view = host_->engine().world().FindObjectOfType<ChoosePanelView>(true);
    if (!view) {
        problem = "no live ChoosePanelView";
        return nullptr;
    }
    if (!view->IsShown()) {
        problem = "the choice panel is not open";
        return nullptr;
    }
    std::vector<ChoosPanelCell*> visible;
    // Hidden cells are dropped before counting: with the first of three cells hidden, `choose 2`
    // means the third.
    for (auto& ref : view->choosPanelCells)
        if (auto* cell = ref.get(); cell && cell->gameObject().activeInHierarchy()) visible.push_back(cell);
    if (which == "right" || which == "wrong") {
        // What the panel was filled with: the cells carry their options' answers.
        for (auto* cell : visible)
            if (cell->isWinChoose == (which == "right")) return cell;
        // play-to-win recognises this case by the opening words "no visible cell", so the two have
        // to change together.
        problem = "no visible cell holds a " + which + " option (" + std::to_string(visible.size()) + " visible)";
        return nullptr;
    }
    // Anything but `right` or `wrong` has to be a number by this point, as stol throws on other
    // text.
    long n = std::stol(which);
    if (n < 1 || n > static_cast<long>(visible.size())) {
        problem = "the panel shows " + std::to_string(visible.size()) + " cells";
        return nullptr;
    }
    return visible[static_cast<std::size_t>(n - 1)];
}

// Runs one command and returns false after printing its FAIL line. Commands that send bare input
// (`press`, `move`, `release`, `scroll`) step no frame; the game sees them once a later command
// does.
bool ScenarioRunner::Execute(const Command& cmd) {
    auto failed = [&](const std::string& found) {
        out_ << "FAIL line " << cmd.line << ": " << cmd.source << ": " << found << std::endl;
        // For the two commands that test conditions, the last one that held shows how far the
        // scenario got as planned.
        if (cmd.name == "expect" || cmd.name == "wait-until")
            out_ << "  the last command that matched: " << (lastMatched_.empty() ? "none" : lastMatched_) << std::endl;
        return false;
    };
    auto matched = [&] { lastMatched_ = "line " + std::to_string(cmd.line) + ": " + cmd.source; };
    if (cmd.name == "set") {
        // Stored for the next StartHost, so a `set` given while a game is running takes effect at
        // `restart-app`.
        scenarioSettings_.push_back(cmd.words[0] + "=" + cmd.words[1]);
    } else if (cmd.name == "pref") {
        const std::string& type = cmd.words[1];
        const std::string& value = cmd.words[2];
        if (type == "int") startPrefs_.emplace_back(cmd.words[0], static_cast<std::int32_t>(std::stol(value)));
        else if (type == "float") startPrefs_.emplace_back(cmd.words[0], std::stof(value));
        else if (type == "str") startPrefs_.emplace_back(cmd.words[0], value);
        else {
            auto bytes = DecodeBase64(value);
            startPrefs_.emplace_back(cmd.words[0], std::string(bytes->begin(), bytes->end()));
        }
    } else if (cmd.name == "costume-file") {
        auto bytes = DecodeBase64(cmd.words[0]);
        // Repeated costume-file commands add to one another in order, so a long file can be split
        // over lines. Each piece is decoded separately and has to be complete Base64 in itself.
        startCostumeFile_.insert(startCostumeFile_.end(), bytes->begin(), bytes->end());
        hasStartCostumeFile_ = true;
    } else if (cmd.name == "start") {
        // An exception from laying the data or starting the host becomes a failure of this line
        // instead of ending the runner.
        try {
            LayPlayerData();
            StartHost();
        } catch (const CannotSaveError& e) {
            // On stderr as well, where the headless game says it, besides the report line.
            std::cerr << "crossroads: " << e.what() << std::endl;
            return failed(e.what());
        } catch (const std::exception& e) {
            return failed(e.what());
        }
    } else if (cmd.name == "frames") {
        Frames(cmd.count);
    } else if (cmd.name == "wait") {
        // Rounded to the nearest frame: at 60 a second 0.5 s is 30 frames, while 0.008 s rounds to
        // none.
        Frames(std::lround(cmd.seconds / kFrame));
    } else if (cmd.name == "expect") {
        std::string found;
        if (!Holds(cmd.condition, found)) return failed(found);
        matched();
    } else if (cmd.name == "wait-until") {
        long limit = std::lround(cmd.timeout / kFrame);
        std::string found;
        // The condition is tested before a frame is stepped, so one that already holds costs no
        // game time. With a time-out of 2 s the limit is 120 frames and 121 looks, the last one
        // after the final frame.
        for (long i = 0;; ++i) {
            if (Holds(cmd.condition, found)) {
                matched();
                break;
            }
            // A closed window ends the wait early, as Frames would step nothing and the condition
            // could not change.
            if (i >= limit || windowClosed_) {
                std::ostringstream seconds;
                seconds << cmd.timeout;
                return failed("still not after " + seconds.str() + " s: " + found);
            }
            Frames(1);
        }
    } else if (cmd.name == "tap") {
        Found f = Resolve(cmd.target);
        if (!f.object) return failed(f.problem);
        if (auto miss = Tap(*f.object)) return failed(*miss);
    } else if (cmd.name == "drag" || cmd.name == "wheel") {
        Found f = Resolve(cmd.target);
        if (!f.object) return failed(f.problem);
        // dy means pixels for a drag and steps for the wheel.
        auto miss = cmd.name == "drag" ? Drag(*f.object, {static_cast<float>(cmd.dx), static_cast<float>(cmd.dy)}, cmd.seconds)
                                       : Wheel(*f.object, static_cast<float>(cmd.dy));
        if (miss) return failed(*miss);
    } else if (cmd.name == "choose") {
        std::string problem;
        ChoosPanelCell* cell = PanelCell(cmd.words[0], problem);
        if (!cell) return failed(problem);
        if (auto miss = Tap(cell->gameObject())) return failed(*miss);
    } else if (cmd.name == "play-to-win") {
        // The win screen is the win flow's; it is looked up by name so that the runner works
        // in builds without it (then the run ends at the time-out).
        Target winState;
        winState.type = "GameWinView";
        winState.field = "winState";
        winState.text = "GameWinView.winState";
        bool hasWinView = host_->engine().registry().Find(winState.type) != nullptr;
        long limit = std::lround(cmd.timeout / kFrame);
        for (long i = 0;; ++i) {
            // The win screen is looked for before the panel, so a run that is already won ends
            // without another tap.
            if (hasWinView) {
                Found f = Resolve(winState);
                if (f.object && f.object->activeInHierarchy()) break;
            }
            std::string problem;
            ChoosPanelCell* cell = PanelCell("right", problem);
            // A panel stays open, every cell blocked, from the pick until it closes.
            if (cell && !cell->clickBlock) {
                if (auto miss = Tap(cell->gameObject())) return failed(*miss);
                // Tap has stepped two frames itself; with the one at the end of the loop this
                // round costs three, and i keeps counting frames.
                i += 2;
            } else if (cell == nullptr && problem.rfind("no visible cell", 0) == 0) {
                // An open panel without a visible right option cannot be answered, so this fails
                // at once. No panel, or a closed one, just means waiting for the next.
                return failed(problem);
            }
            if (i >= limit || windowClosed_) {
                std::ostringstream seconds;
                seconds << cmd.timeout;
                return failed("no win screen after " + seconds.str() + " s");
            }
            Frames(1);
        }
    } else if (cmd.name == "restart-app") {
        // The old host is shut down before the new one starts on the same data directory. Player
        // data is not laid again, so the game finds what it saved itself.
        StopHost();
        try {
            StartHost();
        } catch (const CannotSaveError& e) {
            std::cerr << "crossroads: " << e.what() << std::endl;
            return failed(e.what());
        } catch (const std::exception& e) {
            return failed(e.what());
        }
    } else if (cmd.name == "press" || cmd.name == "move" || cmd.name == "release") {
        // Here dx and dy are fractions of the screen, not pixels as in `drag`: 0.5 and 0.25 on a
        // 1000 by 2000 screen give (500, 500).
        engine::Vector2 at{static_cast<float>(cmd.dx * engine::Screen::width()), static_cast<float>(cmd.dy * engine::Screen::height())};
        auto& input = host_->input().state();
        if (cmd.name == "press") input.Press(at);
        else if (cmd.name == "move") input.Move(at);
        else input.Release(at);
    } else if (cmd.name == "scroll") {
        host_->input().state().Scroll(static_cast<float>(cmd.dy));
    } else if (cmd.name == "back") {
        engine::BackButton::Press();
    } else if (cmd.name == "ad" && cmd.words.size() == 1) {
        host_->sdk().ads().PressClose();
    } else if (cmd.name == "network") {
        // Kept in the runner as well, so that StartHost can apply it to the host after a restart.
        offline_ = cmd.words[0] == "offline";
        host_->http().SetOffline(offline_);
    } else if (cmd.name == "ad") {
        auto script = sdk::ParseAdScript(cmd.words[1], cmd.words[2]);
        if (!script) return failed("no such ad answer");
        host_->sdk().ads().ScriptNext(script->first, script->second);
    } else if (cmd.name == "remote-config") {
        host_->sdk().product().ApplyRemoteConfiguration(cmd.words[0], cmd.words[1]);
    } else if (cmd.name == "push") {
        host_->sdk().push().Deliver({cmd.words[1]});
    } else if (cmd.name == "screenshot") {
        // Without a window the command leaves a note and succeeds, so the same scenario runs
        // headless and windowed.
        if (!options_.window) {
            out_ << "note: screenshot " << cmd.words[0] << " ignored: headless run" << std::endl;
        } else if (!host_) {
            return failed("no game is running yet");
        } else if (auto problem = options_.window->Screenshot(*host_, cmd.words[0])) {
            return failed(*problem);
        }
    } else {
        return failed(cmd.name + " is not available in this build");
    }
    return true;
}

// Returns 0 when the commands are done or `quit` is reached, and 1 at the first failure. The host
// is left running; the destructor stops it.
int ScenarioRunner::Run(const Scenario& scenario) {
    for (const Command& cmd : scenario.commands) {
        out_ << cmd.source << std::endl;
        if (cmd.name == "quit") break;
        if (!Execute(cmd)) return 1;
        // Checked after each command, since `frames` or a tap reports success even when the window
        // closed during it.
        if (windowClosed_) {
            out_ << "FAIL line " << cmd.line << ": the window was closed" << std::endl;
            return 1;
        }
    }
    return 0;
}

}  // namespace crossroads
