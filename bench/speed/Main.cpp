// `make bench`'s table: each speed and memory goal's figure beside the floor it is held
// to, measured side by side in one run on this machine.
//
//   headless frame      the busiest level's frames 600-6000 (menu over the level), and a
//                       whole autoplayed level, against a bare Bullet program holding the
//                       same world and doing the same steps, rays and overlaps
//   allocations         heap allocations per steady frame (a counting allocator), with the
//                       call sites that still allocate
//   per soldier         the frame cost each added soldier brings, up to 64
//   windowed            the level's frame on the GL renderer (a hidden window), the longest
//                       frame of the load, the first menu frame, the peak memory
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BareBullet.h"
#include "BareGLLoop.h"
#include "CountingAllocator.h"
#include "LoadingFigures.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Light.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/HiddenGLContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "storage/LevelDatabase.h"
#include "flow/DataState.h"
#include "tools/Autoplayer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace platform;

const auto gStart = Clock::now();

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}
double Mean(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v) sum += x;
  return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

struct Row {
  std::string goal, figure, floor, ratio, target;
};
std::vector<Row> gRows;
std::ostringstream gNotes;

std::string Fixed(double v, int digits = 3) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(digits) << v;
  return out.str();
}

void AddRow(std::string goal, double figure, std::string unit, double floor, std::string floorName, std::string target) {
  const std::string ratio = floor > 0.0 ? Fixed(figure / floor, 2) + "x" : "-";
  gRows.push_back({std::move(goal), Fixed(figure) + " " + unit,
                   floor > 0.0 ? Fixed(floor) + " " + unit + " " + floorName : floorName, ratio, std::move(target)});
}

// The level with the most bodies, colliders, lights and UI in the build list.
int BusiestLevel(std::string& name) {
  const auto& scenes = ProjectSettings::Get().buildScenes();
  int best = 1, bestWeight = -1;
  for (int i = 1; i < static_cast<int>(scenes.size()); ++i) {
    if (!Resources::Locate("Scenes/" + scenes[static_cast<size_t>(i)], ".json")) continue;
    auto scene = SceneManager::BuildScene(scenes[static_cast<size_t>(i)], i);
    if (!scene) continue;
    const int weight = static_cast<int>(scene->FindObjectsOfType<Rigidbody>(true).size() +
                                        scene->FindObjectsOfType<Collider>(true).size() +
                                        scene->FindObjectsOfType<Light>(true).size() +
                                        scene->FindObjectsOfType<Graphic>(true).size());
    if (weight > bestWeight) {
      best = i;
      bestWeight = weight;
      name = scenes[static_cast<size_t>(i)];
    }
  }
  return best;
}

// The frames that lift the mean above the median: how many cost over twice the median,
// their share of the time, and the slowest few by frame number.
void NoteSlowFrames(const std::string& what, const std::vector<double>& times, int firstFrame) {
  const double median = Median(times);
  double total = 0.0, slowTotal = 0.0;
  std::vector<std::pair<double, int>> slow;
  for (size_t i = 0; i < times.size(); ++i) {
    total += times[i];
    if (times[i] <= 2.0 * median) continue;
    slowTotal += times[i];
    slow.emplace_back(times[i], firstFrame + static_cast<int>(i));
  }
  std::sort(slow.begin(), slow.end(), std::greater<>());
  gNotes << what << ": " << slow.size() << " frames over twice the median, " << Fixed(total > 0.0 ? 100.0 * slowTotal / total : 0.0, 1)
         << " % of the time; slowest:";
  for (size_t i = 0; i < std::min<size_t>(slow.size(), 6); ++i)
    gNotes << " " << slow[i].second << " (" << Fixed(slow[i].first) << " ms)";
  gNotes << "\n";
}

// A headless engine booted into the loading scene with `level` stored.
struct Headless {
  explicit Headless(int level) {
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    RenderSystem::Install(engine, std::make_unique<HeadlessRenderer>());
    game::LevelDatabase::SetCurrentLevel(level);
  }
  void Boot() { SceneManager::LoadScene("Loading"); }
  double Frame() {
    const auto start = Clock::now();
    engine.Step(1.f / 60.f);
    return Ms(Clock::now() - start);
  }
  Engine engine;
};

// Frames 600-6000 of the level under its menu; then its physics work replayed bare.
void MeasureLevel(int level) {
  Headless run(level);
  run.Boot();
  double loadingLongest = 0.0;
  int frame = 0, shown = -1;
  for (; frame < 600; ++frame) {
    const double ms = run.Frame();
    if (shown < 0 || frame <= shown + 3) loadingLongest = std::max(loadingLongest, ms);
    if (shown < 0 && run.engine.scene().buildIndex() > 0) shown = frame;
  }
  std::vector<double> times;
  times.reserve(6000);
  bench::StartCounting();
  for (; frame < 6000; ++frame) times.push_back(run.Frame());
  const bench::AllocationCount counted = bench::StopCounting();
  bench::StartCounting(true);
  for (; frame < 6300; ++frame) run.Frame();
  bench::StopCounting();
  std::ostringstream sites;
  bench::PrintCallSites(sites, 12);

  bench::QueryRecorder recorder;
  bench::BareBullet bare(run.engine.GetSystem<PhysicsWorld>());
  PhysicsWorld::SetQueryLog(&recorder);
  std::vector<double> recorded;
  for (; frame < 6900; ++frame) {
    recorder.NextFrame();
    recorded.push_back(run.Frame());
  }
  PhysicsWorld::SetQueryLog(nullptr);
  const double floor = bare.Replay(recorder) * 1000.0 / static_cast<double>(recorder.frames.size());
  const auto counts = bare.counts();

  AddRow("headless level frame (mean 600-6000)", Mean(times), "ms", floor, "bare Bullet", "<= 1.5x");
  NoteSlowFrames("level frames 600-6000", times, 600);
  AddRow("headless level frame (median)", Median(times), "ms", floor, "bare Bullet", "<= 1.5x");
  const double perFrame = static_cast<double>(counted.allocations) / static_cast<double>(times.size());
  gRows.push_back({"allocations per steady level frame (600-6000)",
                   Fixed(perFrame, 2) + " (" + Fixed(static_cast<double>(counted.bytes) / static_cast<double>(times.size()), 0) + " B)",
                   "0", "-", "0"});
  AddRow("headless loading, longest frame", loadingLongest, "ms", 1000.0 / 30.0, "(1/30 s)", "<= 1x");
  gNotes << "bare world: " << counts.statics << " static colliders, " << counts.triggers << " triggers, " << counts.bodies
         << " bodies; per frame " << Fixed(static_cast<double>(recorder.rays.size()) / recorder.frames.size(), 1)
         << " rays, " << Fixed(static_cast<double>(recorder.overlaps.size()) / recorder.frames.size(), 1) << " overlaps\n";
  gNotes << "allocation sites of level frames 6000-6300 (count, first frames of the game's own code):\n" << sites.str();
}

// One autoplayed level from the loading scene to the win.
// With `sites`, the run only names where its allocations come from.
void MeasureAutoplay(int level, bool sites) {
  Headless run(level);
  auto player = game::Autoplayer::Install(run.engine, 1);
  run.Boot();
  std::vector<double> times;
  times.reserve(40000);
  bench::QueryRecorder recorder;
  std::unique_ptr<bench::BareBullet> bare;
  bench::AllocationCount counted;
  double floorSeconds = 0.0;
  int copies = 0;
  bool won = false;
  const Scene* played = nullptr;
  int frame = 0;
  for (; frame < 40000 && !run.engine.quitRequested(); ++frame) {
    if (frame == 600) {
      bare = std::make_unique<bench::BareBullet>(run.engine.GetSystem<PhysicsWorld>());
      played = &run.engine.scene();
      PhysicsWorld::SetQueryLog(&recorder);
      bench::StartCounting(sites);
    }
    if (!bare) {
      run.Frame();
      continue;
    }
    recorder.NextFrame();
    const double ms = run.Frame();
    if (&run.engine.scene() != played) break;  // the level is over (and its terrain, which the bare world shares, gone)
    won = won || game::DataState::GameState == game::GameState::WIN;
    times.push_back(ms);
    // The same work on the bare world at once, while the shapes it shares still exist.
    floorSeconds += bare->Replay(recorder, recorder.frames.size() - 1, recorder.frames.size());
    // A soldier shot turns ragdoll (bodies that fall, in quarter steps): the floor copies
    // the world again so that it simulates them as well.
    if (!bare->Mirrors(run.engine.GetSystem<PhysicsWorld>())) {
      bench::PauseCounting(true);
      bare = std::make_unique<bench::BareBullet>(run.engine.GetSystem<PhysicsWorld>());
      bench::PauseCounting(false);
      ++copies;
    }
  }
  counted = bench::StopCounting();
  PhysicsWorld::SetQueryLog(nullptr);
  if (sites) {
    std::ostringstream named;
    bench::PrintCallSites(named, 16);
    gNotes << "allocation sites of an autoplayed level (count over " << times.size() << " frames):\n" << named.str();
    (void)bare.release();
    return;
  }
  if (!bare || times.empty()) {
    gNotes << "autoplay ended before frame 600\n";
    return;
  }
  // Its shapes belonged to the level just torn down: it is let go without tidying them.
  (void)bare.release();
  const double floor = floorSeconds * 1000.0 / static_cast<double>(times.size());
  AddRow(std::string("headless autoplay frame (median") + (won ? ", won)" : ", LOST)"), Median(times), "ms", floor,
         "bare Bullet", "<= 1.5x");
  AddRow("headless autoplay frame (mean)", Mean(times), "ms", floor, "bare Bullet", "<= 1.5x");
  NoteSlowFrames("autoplay frames", times, 600);
  gRows.push_back({"allocations per autoplay frame", Fixed(static_cast<double>(counted.allocations) / times.size(), 2), "0",
                   "-", "0"});
  gNotes << "autoplay: frames 600-" << frame << " of the level, " << Fixed(static_cast<double>(recorder.rays.size()) / recorder.frames.size(), 1)
         << " rays per frame; the floor's world copied anew " << copies << " times as bodies came, went or turned ragdoll\n";
}

// The mean frame with `extra` more soldiers standing about the level, and its bare floor.
std::pair<double, double> FrameWithSoldiers(int level, int extra) {
  Headless run(level);
  run.Boot();
  for (int i = 0; i < 600; ++i) run.Frame();
  const auto soldier = Resources::Load<Prefab>("Prefabs/Characters/EnemySoldier");
  for (int i = 0; soldier && i < extra; ++i) {
    const Vector3 at(-20.f + static_cast<float>(i % 8) * 5.f, 6.f, 60.f + static_cast<float>(i / 8) * 5.f);
    Instantiate(*soldier, at, Identity());
  }
  for (int i = 0; i < 120; ++i) run.Frame();
  bench::QueryRecorder recorder;
  bench::BareBullet bare(run.engine.GetSystem<PhysicsWorld>());
  PhysicsWorld::SetQueryLog(&recorder);
  std::vector<double> times;
  for (int i = 0; i < 600; ++i) {
    recorder.NextFrame();
    times.push_back(run.Frame());
  }
  PhysicsWorld::SetQueryLog(nullptr);
  return {Mean(times), bare.Replay(recorder) * 1000.0 / static_cast<double>(recorder.frames.size())};
}

void MeasureSoldiers(int level) {
  const auto none = FrameWithSoldiers(level, 0);
  std::ostringstream curve;
  std::pair<double, double> most = none;
  for (int extra : {16, 32, 64}) {
    most = FrameWithSoldiers(level, extra);
    curve << " +" << extra << ": " << Fixed(most.first) << " ms (bare " << Fixed(most.second) << ")";
  }
  AddRow("cost per added soldier (0 to 64)", (most.first - none.first) / 64.0 * 1000.0, "us",
         (most.second - none.second) / 64.0 * 1000.0, "bare Bullet", "-");
  gNotes << "frames with added soldiers: +0: " << Fixed(none.first) << " ms (bare " << Fixed(none.second) << ")"
         << curve.str() << "\n";
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The level's windowed frame beside the bare GL loop drawing a recorded frame of it, in
// paired rounds (each round records the frame its bare loop replays); then the frame's
// draws, switches and triangles.
void WindowedFrames(Engine& engine, GLRenderer& gl, const std::string& what) {
  auto finished = [](auto&& draw) {
    const auto start = Clock::now();
    draw();
    glFinish();  // waits for the GPU, so the time is the frame's
    return Ms(Clock::now() - start);
  };
  auto gameFrame = [&] { return finished([&] { engine.Step(1.f / 60.f); }); };
  bench::BareGLLoop bare;
  std::vector<double> times, bareTimes;
  DrawCounts counts;
  for (int round = 0; round < 15; ++round) {
    FrameRecord record;
    gl.Record(&record);
    gameFrame();
    gl.Record(nullptr);
    counts = gl.lastFrameCounts();
    bare.Load(std::move(record));
    for (int i = 0; i < 20; ++i) times.push_back(gameFrame());
    for (int i = 0; bare.ok() && i < 20; ++i) bareTimes.push_back(finished([&] { bare.Frame(); }));
  }
  const double floor = bare.ok() ? Median(bareTimes) : 0.0;
  AddRow("windowed level frame, " + what + " (median, GL)", Median(times), "ms", floor,
         bare.ok() ? "bare GL loop" : "bare GL loop: " + bare.error(), "<= 1.25x");
  gRows.push_back({"  draws / state changes / triangles per frame",
                   std::to_string(counts.draws) + " / " + std::to_string(counts.stateChanges) + " / " +
                       std::to_string(counts.triangles),
                   "the same draws", "-", "-"});
  size_t items = 0, shapes = 0, sprites = 0, passes = 0;
  for (const RecordedCamera& camera : bare.frame().cameras) {
    items += camera.list.items.size();
    shapes += camera.list.instances.size();
    sprites += camera.sprites.size();
    passes += camera.passes.size();
  }
  gNotes << "windowed frame, " << what << ": " << bare.frame().cameras.size() << " cameras drawn, " << shapes
         << " shapes and terrain pieces in " << items << " draws, " << sprites << " sprite draws, " << passes
         << " full-screen passes, " << bare.frame().interfaceDraws.size() << " interface draws; "
         << Fixed(static_cast<double>(counts.uploadBytes) / 1024.0, 1) << " KB of instances, blocks and triangles sent\n";
}

// The autoplayer's finger, passed on until it is held still where it is (the scope stays
// raised while the finger is down).
class HeldFinger : public InputSource {
 public:
  explicit HeldFinger(std::shared_ptr<InputSource> hand) : hand_(std::move(hand)) {}
  PointerSample Sample(long frame) override {
    if (!held) last_ = hand_->Sample(frame);
    return last_;
  }
  bool held = false;

 private:
  std::shared_ptr<InputSource> hand_;
  PointerSample last_;
};

// The GL renderer on a hidden window: first menu frame, loading, the level's frame.
void MeasureWindowed(int level, Clock::duration before) {
  // Start-up as the game makes it: the process up to main, then the window and renderer.
  const auto begun = Clock::now() - before;
  HiddenGLContext context;
  if (!context.ok()) {
    gNotes << "windowed: no OpenGL 3.3 context on this machine\n";
    return;
  }
  Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
  Engine engine;
  std::string error;
  auto created = GLRenderer::Create(error);
  if (!created) {
    gNotes << "windowed: " << error << "\n";
    return;
  }
  GLRenderer& gl = *created;
  RenderSystem::Install(engine, std::move(created));
  game::LevelDatabase::SetCurrentLevel(level);
  SceneManager::SetFramesWaitForLoads(false);  // as the windowed game plays
  SceneManager::LoadScene("Loading");
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  auto frame = [&] {
    const auto start = Clock::now();
    engine.Step(1.f / 60.f);
    gl.ReadFrame(w, h, pixels);  // waits for the GPU, so the time is the frame's
    return Ms(Clock::now() - start);
  };
  frame();
  const double firstFrame = Ms(Clock::now() - begun);
  // From the loading scene's first frame to the level's third (the level's first frames
  // upload its meshes and pictures).
  double loadingLongest = 0.0, menuShown = 0.0;
  int shown = -1;
  for (int i = 1; i < 600; ++i) {
    const double ms = frame();
    if (shown < 0 || i <= shown + 3) loadingLongest = std::max(loadingLongest, ms);
    if (shown < 0 && engine.scene().buildIndex() > 0) shown = i;
    if (i == shown + 1) menuShown = Ms(Clock::now() - begun);
  }
  SceneManager::SetFramesWaitForLoads(true);
  for (int i = 0; i < 60; ++i) frame();
  WindowedFrames(engine, gl, "menu up");
  std::vector<double> readBack;
  for (int i = 0; i < 30; ++i) readBack.push_back(frame());
  // Then in play: the autoplayer presses Play and walks to the first firing spot.
  auto player = game::Autoplayer::Install(engine, 1);
  auto finger = std::make_shared<HeldFinger>(player);
  engine.input().SetSource(finger);
  for (int i = 0; i < 600; ++i) frame();
  WindowedFrames(engine, gl, "in play");
  // Then scoped: the autoplayer raises the scope at its firing spot (a camera drawing into
  // a texture is the lens's).
  auto scoped = [&] {
    bool lens = false;
    engine.scene().ForEachObjectOfType<Camera>(false, [&](const Camera& camera) { lens |= camera.enabled() && camera.targetTexture; });
    return lens;
  };
  for (int i = 0; i < 1800 && !scoped(); ++i) frame();
  finger->held = true;  // the finger stays down: every measured frame is a scoped one
  for (int i = 0; i < 30; ++i) frame();  // the zoom settles
  if (scoped()) WindowedFrames(engine, gl, "scoped");
  else gNotes << "windowed, scoped: the autoplayer did not raise the scope\n";
  AddRow("windowed level frame, menu up, read back (a screenshot)", Median(readBack), "ms", 0.0, "-", "-");
  AddRow("windowed loading, longest frame", loadingLongest, "ms", 1000.0 / 30.0, "(1/30 s)", "<= 1x");
  AddRow("first windowed frame (loading bar), from start", firstFrame, "ms", 300.0, "(goal)", "<= 1x");
  // The level's menu follows the bar, which fills at most one bar a second of game time and
  // lets the level in at nine tenths: with these 1/60 s steps, 54 frames at the least.
  AddRow("first windowed frame of the level's menu, from start (after the bar)", menuShown, "ms", 0.0,
         "bar >= 0.9 s of game time", "-");
  // This process holds the bare loops and the headless runs too: the game's own peak is the
  // fresh process's row above.
  AddRow("windowed peak memory of this benchmark process", static_cast<double>(PeakKilobytes()) / 1024.0, "MB", 0.0,
         "-", "-");
  gNotes << "GL device: " << GLRenderer::DeviceName() << "\n";
  RenderSystem::Install(engine, std::make_unique<HeadlessRenderer>());
}

void PrintTable(const std::string& levelName) {
  std::cout << "\nSpeed goals, busiest level: " << levelName << "\n";
  size_t widths[5] = {4, 6, 5, 5, 6};
  for (const Row& r : gRows) {
    widths[0] = std::max(widths[0], r.goal.size());
    widths[1] = std::max(widths[1], r.figure.size());
    widths[2] = std::max(widths[2], r.floor.size());
    widths[3] = std::max(widths[3], r.ratio.size());
    widths[4] = std::max(widths[4], r.target.size());
  }
  auto line = [&](const Row& r) {
    std::cout << "| " << std::left << std::setw(static_cast<int>(widths[0])) << r.goal << " | "
              << std::setw(static_cast<int>(widths[1])) << r.figure << " | " << std::setw(static_cast<int>(widths[2]))
              << r.floor << " | " << std::setw(static_cast<int>(widths[3])) << r.ratio << " | "
              << std::setw(static_cast<int>(widths[4])) << r.target << " |\n";
  };
  line({"goal", "figure", "floor", "ratio", "target"});
  line({std::string(widths[0], '-'), std::string(widths[1], '-'), std::string(widths[2], '-'),
        std::string(widths[3], '-'), std::string(widths[4], '-')});
  for (const Row& r : gRows) line(r);
  std::cout << "\n" << gNotes.str();
}

}  // namespace

// `sniper_speed headless` measures only the headless rows (no window, no loading child).
int main(int argc, char** argv) {
  const bool headlessOnly = argc > 1 && std::string(argv[1]) == "headless";
  if (const int measured = bench::LoadingChildMain(); measured >= 0) return measured;
  char folder[] = "/tmp/sniper-speed-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("sniper_speed: a data folder");
    return 1;
  }
  DataDirectory::Set(folder);
  const auto upToMain = Clock::now() - gStart;
  std::string levelName = "Level1";
  const int level = BusiestLevel(levelName);
  if (!headlessOnly) {
    for (const auto& f : bench::MeasureLoading(level, gNotes)) AddRow(f.goal, f.value, f.unit, f.floor, f.floorName, f.target);
    MeasureWindowed(level, upToMain);  // first, so the peak memory is the windowed game's
  }
  MeasureLevel(level);
  MeasureAutoplay(level, false);
  MeasureAutoplay(level, true);
  MeasureSoldiers(level);
  PrintTable(levelName);
  std::filesystem::remove_all(folder);
  return 0;
}
