// Where a frame of play goes, level by level, set beside what Box2D alone spends on the same world.
//
//   ./build/release/bench/bench_levels            every figure below
//   ./build/release/bench/bench_levels Level2     only the per-level table, for the named levels
//   ./build/release/bench/bench_levels --allocations LevelBoss3    one part (--ratios, --replay, --allocations,
//                                                  --scaling), for the named levels where it has any
//   perf record -g ./build/release/bench/bench_levels --profile 20000 Level1    nothing but standing frames
//   perf record -g ./build/release/bench/bench_levels --profile-enemies 5000    Level1 with its enemies 64x
//
// For each shipped level: the level is loaded as a headless run loads it, played standing for a warm-up, then
// timed over 600 frames (logic + physics + UI, no drawing). Its Box2D world is then copied body by body and
// fixture by fixture into a plain b2World (no listener, no filter, no game code) and that copy is stepped the
// same number of 0.02 s steps. Both are printed with their ratio (medians of several rounds).
// Then: Level1's replay played headless as a multiple of real time; heap allocations per frame on this thread
// over 600 steady frames (every malloc counted); and the cost of Level1 with its enemies and coins copied
// 4x, 16x and 64x, and with its enemies alone copied 64x for the cost of each added enemy.
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "level/GameClasses.h"
#include "platform/app/engine_classes.h"
#include "platform/app/input_script.h"
#include "platform/app/replay_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/tally.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/prefs.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"

// ------------------------------------------------------------------------------------------- malloc hook
// Every allocation of the process goes through the counter; only those made on the frame loop's thread while
// it counts are counted.
#include "tests/support/allocation_counter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
const std::string kAssets = std::string(FH_SOURCE_DIR) + "/assets";
const std::string kReplays = std::string(FH_SOURCE_DIR) + "/replays";
const std::vector<std::string> kLevels = {"Level1", "Level2", "Level3", "LevelBoss1", "LevelBoss2", "LevelBoss3"};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The systems a headless run has that take part in play (no web, ads or social services: they do nothing
// standing in a level without a network).
struct Game {
    fh::Engine engine;
    std::shared_ptr<fh::SettingsStore> store = std::make_shared<fh::SettingsStore>();
    std::shared_ptr<fh::SceneManager> scenes;
    fh::PhysicsWorld* physics = nullptr;

    explicit Game(std::vector<fh::ScriptEvent> script = {}) {
        fh::Debug::Clear();
        fh::Tally::Clear();
        fh::Random::Seed(0);
        if (!script.empty()) engine.AddSystem(std::make_shared<fh::ReplaySystem>(std::move(script)));
        fh::InputSystem::Options input;
        input.controllers = false;
        engine.AddSystem(std::make_shared<fh::InputSystem>(input));
        auto world = std::make_shared<fh::PhysicsWorld>();
        physics = world.get();
        engine.AddSystem(world);
        engine.AddSystem(std::make_shared<fh::PrefsSystem>(store));
        fh::AudioSystem::Options audio;
        audio.openDevice = false;
        engine.AddSystem(std::make_shared<fh::AudioSystem>(audio));
        engine.AddSystem(std::make_shared<fh::UiSystem>());
        scenes = fh::SceneManager::Install(engine, kAssets);
        scenes->SetFinishLoadsEachFrame(true);
    }

    bool Load(const std::string& level) {
        // As the map's start button leaves the store.
        if (level.rfind("Level", 0) == 0) {
            const bool boss = level.rfind("LevelBoss", 0) == 0;
            const int n = std::atoi(level.c_str() + (boss ? 9 : 5));
            fh::Prefs::SetInt("CurrentLevel", boss ? -n : n);
            fh::Prefs::SetInt("Bullet", 3);
        }
        return scenes->LoadSceneNow(level);
    }
};

// A plain copy of the game's Box2D world: same bodies, poses, velocities, flags and fixtures, nothing else.
std::unique_ptr<b2World> CopyWorld(const b2World& src, int* bodies) {
    auto dst = std::make_unique<b2World>(src.GetGravity());
    dst->SetAllowSleeping(src.GetAllowSleeping());
    *bodies = 0;
    for (const b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.allowSleep = b->IsSleepingAllowed();
        d.awake = b->IsAwake();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* copy = dst->CreateBody(&d);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        if (d.type == b2_dynamicBody) copy->SetMassData(&mass);
        ++*bodies;
    }
    return dst;
}

struct LevelFigures {
    double gameMs = 0, box2dMs = 0;
    int bodies = 0, awake = 0;
    long long steps = 0;
};
// The plain copy leaves out the joints (the shipped levels have few); what it steps is otherwise the same world.

LevelFigures MeasureLevel(const std::string& level, int warmup, int frames) {
    LevelFigures out;
    Game g;
    if (!g.Load(level)) {
        std::fprintf(stderr, "%s does not load\n", level.c_str());
        return out;
    }
    g.engine.RunFrames(warmup, kFrame);
    const long long steps0 = g.physics->stepCount();
    const auto a = Clock::now();
    g.engine.RunFrames(frames, kFrame);
    const auto b = Clock::now();
    out.steps = g.physics->stepCount() - steps0;
    out.gameMs = Seconds(a, b) * 1000.0 / frames;

    for (const b2Body* b = g.physics->box2d().GetBodyList(); b; b = b->GetNext())
        out.awake += b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled();
    auto copy = CopyWorld(g.physics->box2d(), &out.bodies);
    const auto c = Clock::now();
    for (long long i = 0; i < out.steps; ++i)
        copy->Step(0.02f, fh::PhysicsWorld::kVelocityIterations, fh::PhysicsWorld::kPositionIterations);
    const auto d = Clock::now();
    out.box2dMs = Seconds(c, d) * 1000.0 / frames;
    return out;
}

// A level played standing for a long while and nothing else, for a profiler to look at its frames.
void Profile(const std::vector<std::string>& levels, int frames) {
    for (const std::string& level : levels) {
        Game g;
        if (!g.Load(level)) continue;
        g.engine.RunFrames(120, kFrame);
        const auto a = Clock::now();
        g.engine.RunFrames(frames, kFrame);
        std::printf("%s: %d frames standing, %.4f ms a frame\n", level.c_str(), frames,
                    Seconds(a, Clock::now()) * 1000.0 / frames);
    }
}

void LevelTable(const std::vector<std::string>& levels, int rounds) {
    std::printf("%-11s %7s %6s %14s %14s %7s\n", "level", "bodies", "awake", "game ms/frame", "box2d ms/frame",
                "ratio");
    for (const std::string& level : levels) {
        std::vector<double> game, raw, ratio;
        int bodies = 0, awake = 0;
        for (int r = 0; r < rounds; ++r) {
            LevelFigures f = MeasureLevel(level, 120, 600);
            game.push_back(f.gameMs);
            raw.push_back(f.box2dMs);
            ratio.push_back(f.box2dMs > 0 ? f.gameMs / f.box2dMs : 0);
            bodies = f.bodies;
            awake = f.awake;
        }
        std::printf("%-11s %7d %6d %14.4f %14.4f %6.2fx\n", level.c_str(), bodies, awake, Median(game), Median(raw),
                    Median(ratio));
    }
}

bool ReadScript(const std::string& level, std::vector<fh::ScriptEvent>* events, int* frames) {
    const std::string path = kReplays + "/" + level + ".input";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in || !fh::ParseInputScript(text.str(), path, events, &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    *frames = 0;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("# frames:", 0) == 0) *frames = std::atoi(line.c_str() + 9);
    return *frames > 0;
}

void ReplaySpeed(int rounds) {
    std::vector<double> multiples, msPerFrame;
    int frames = 0;
    for (int r = 0; r < rounds; ++r) {
        std::vector<fh::ScriptEvent> script;
        if (!ReadScript("Level1", &script, &frames)) return;
        Game g(std::move(script));
        if (!g.Load("Level1")) return;
        const auto a = Clock::now();
        g.engine.RunFrames(frames, kFrame);
        const double wall = Seconds(a, Clock::now());
        multiples.push_back(frames * kFrame / wall);
        msPerFrame.push_back(wall * 1000.0 / frames);
    }
    std::printf("Level1 replay, %d frames headless: %.4f ms a frame, %.0fx real time\n", frames,
                Median(msPerFrame), Median(multiples));
}

// Allocations per frame on the frame loop's thread, standing in the level, and over the replay's play.
void Allocations(const std::vector<std::string>& levels) {
    std::printf("%-11s %22s\n", "level", "allocations per frame");
    for (const std::string& level : levels) {
        {
            // A first play fills what the process keeps once loaded (animator controllers, sprite sheets).
            Game first;
            if (!first.Load(level)) continue;
            first.engine.RunFrames(840, kFrame);
        }
        Game g;
        if (!g.Load(level)) continue;
        g.engine.RunFrames(240, kFrame);
        fh::allocations::Start();
        g.engine.RunFrames(600, kFrame);
        const long long counted = fh::allocations::Stop();
        std::printf("%-11s %22.2f\n", level.c_str(), counted / 600.0);
    }
}

bool IsEnemyOrCoin(const fh::GameObject* o, bool coins) {
    const std::string& n = o->name();
    if (n.rfind("Mushroom", 0) == 0 || n.rfind("Frog", 0) == 0) return true;
    return coins && n.rfind("Coin ", 0) == 0 && o->CompareTag("Item");
}

// Level1 with each enemy (and coin) copied so there are `times` of each, the copies set out on a grid
// above the original.
void Scaled(int times, bool coins, double* ms, int* enemies, int frames = 300) {
    Game g;
    if (!g.Load("Level1")) return;
    g.engine.RunFrames(2, kFrame);
    std::vector<fh::GameObject*> originals;
    for (fh::GameObject* o : g.engine.AllObjects())
        if (o->activeInHierarchy() && IsEnemyOrCoin(o, coins)) originals.push_back(o);
    *enemies = 0;
    for (fh::GameObject* o : originals) {
        const bool enemy = IsEnemyOrCoin(o, false);
        *enemies += enemy ? times : 0;
        const fh::Vec3 p = o->transform().position();
        for (int i = 1; i < times; ++i) {
            const fh::Vec3 at{p.x + 0.6f * static_cast<float>(i % 8), p.y + 1.2f * static_cast<float>(i / 8), p.z};
            g.engine.Instantiate(o, at, o->transform().rotation(), o->parent());
        }
    }
    g.engine.RunFrames(120, kFrame);
    std::vector<double> runs;
    for (int r = 0; r < 3; ++r) {
        const auto a = Clock::now();
        g.engine.RunFrames(frames, kFrame);
        runs.push_back(Seconds(a, Clock::now()) * 1000.0 / frames);
    }
    *ms = Median(runs);
}

void Scaling() {
    std::printf("Level1 scaled (enemies and coins copied), standing:\n");
    std::printf("%6s %8s %14s\n", "times", "enemies", "ms per frame");
    for (int times : {1, 4, 16, 64}) {
        double ms = 0;
        int enemies = 0;
        Scaled(times, true, &ms, &enemies);
        std::printf("%5dx %8d %14.4f\n", times, enemies, ms);
    }
    double one = 0, many = 0;
    int e1 = 0, e64 = 0;
    Scaled(1, false, &one, &e1);
    Scaled(64, false, &many, &e64);
    std::printf("%d enemies (Level1, enemies only 64x): %.4f ms a frame, %.2f us an added enemy\n", e64, many,
                e64 > e1 ? (many - one) * 1000.0 / (e64 - e1) : 0.0);
    // Level1 has 8 walkers: 24 times as many is a level of 192.
    double level192 = 0;
    int e192 = 0;
    Scaled(24, false, &level192, &e192);
    std::printf("%d enemies (Level1, enemies only 24x): %.4f ms a frame, of which the added enemies %.4f ms\n", e192,
                level192, level192 - one);
}

}  // namespace

int main(int argc, char** argv) {
    fh::RegisterEngineClasses();
    fh::RegisterGameClasses();
    if (const char* trap = std::getenv("FH_TRAP_ALLOCATION")) fh::allocations::trapAt = std::atoll(trap);
    // Level names narrow the levels; --ratios, --replay, --allocations or --scaling pick the parts to run.
    std::vector<std::string> levels;
    bool ratios = false, replay = false, allocations = false, scaling = false;
    int profileFrames = 0, enemyFrames = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--ratios") ratios = true;
        else if (a == "--replay") replay = true;
        else if (a == "--allocations") allocations = true;
        else if (a == "--scaling") scaling = true;
        else if (a == "--profile" && i + 1 < argc) profileFrames = std::atoi(argv[++i]);
        else if (a == "--profile-enemies" && i + 1 < argc) enemyFrames = std::atoi(argv[++i]);
        else levels.push_back(a);
    }
    if (enemyFrames > 0) {
        // The enemies-only 64x case of --scaling, timed over three rounds of the frames asked, for a profiler.
        double ms = 0;
        int enemies = 0;
        Scaled(64, false, &ms, &enemies, enemyFrames);
        std::printf("%d enemies (Level1, enemies only 64x): %.4f ms a frame\n", enemies, ms);
        return 0;
    }
    if (profileFrames > 0) {
        Profile(levels.empty() ? kLevels : levels, profileFrames);
        return 0;
    }
    if (!ratios && !replay && !allocations && !scaling) {
        ratios = true;
        // Named levels alone ask for their ratios only.
        replay = allocations = scaling = levels.empty();
    }
    if (levels.empty()) levels = kLevels;
    if (ratios) LevelTable(levels, 5);
    if (replay) ReplaySpeed(5);
    if (allocations) Allocations(levels);
    if (scaling) Scaling();
    return 0;
}
