#include "LoadingFigures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "flow/DataState.h"
#include "flow/LoadingManager.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/render/GLHeaders.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/HiddenGLContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/ProcessMemory.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Slider.h"
#include "storage/LevelDatabase.h"
#include "tools/Autoplayer.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace platform;

constexpr const char* kChildVariable = "SNIPER_SPEED_LOADING";
constexpr double kFrameGoalMs = 1000.0 / 30.0;
// Frames of the level counted as part of its load: its first ones upload what it shows.
constexpr int kLevelFramesCounted = 3;
// Frames after Play that are counted: the mission banner, the ally taking its rifle, the HUD.
constexpr int kFramesAfterPlay = 180;
// The autoplayer presses Play well within this; a run that has not is reported stuck.
constexpr double kPlayWaitSeconds = 30.0;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Resident memory, and the part of it backed by files: the program's and the GL driver's
// code (on llvmpipe most of a bare context) rather than what the game itself holds.
struct Resident {
  long kilobytes = 0;
  long fileKilobytes = 0;
};

Resident ResidentNow() {
  long pages = 0, resident = 0, shared = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld %ld", &pages, &resident, &shared) != 3) resident = shared = 0;
    std::fclose(statm);
  }
  const long pageKilobytes = sysconf(_SC_PAGESIZE) / 1024;
  return {resident * pageKilobytes, shared * pageKilobytes};
}

// Resident kilobytes of the files mapped from paths containing `part` (a library's code).
long ResidentOfFiles(const std::string& part) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool counting = false;
  long kilobytes = 0;
  while (std::getline(smaps, line)) {
    if (line.empty()) continue;
    if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
        line.find(':') > line.find(' ')) {
      counting = line.find(part) != std::string::npos;  // a mapping's first line names its file
    } else if (counting && line.rfind("Rss:", 0) == 0) {
      kilobytes += std::atol(line.c_str() + 4);
    }
  }
  return kilobytes;
}

// One load as the player sees it: its frames, the longest, and how far the bar jumped.
struct LoadRun {
  std::vector<double> frames;
  double longest = 0.0;
  int over = 0;
  float barStep = 0.f;
  float lastBar = -1.f;

  void Add(double ms, float bar) {
    frames.push_back(ms);
    longest = std::max(longest, ms);
    if (ms > kFrameGoalMs) ++over;
    if (bar >= 0.f && lastBar >= 0.f) barStep = std::max(barStep, bar - lastBar);
    if (bar >= 0.f) lastBar = bar;
  }
  double Median() const {
    if (frames.empty()) return 0.0;
    std::vector<double> sorted = frames;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
  }
  std::string List() const {
    std::ostringstream out;
    out << std::fixed << std::setprecision(0);
    for (double ms : frames) out << " " << ms;
    return out.str();
  }
};

// The loading bar's value, or -1 when no loading scene is up.
float BarValue() {
  const auto& manager = game::LoadingManager::Instance;
  if (!manager || !manager->slider) return -1.f;
  return manager->slider->value();
}

class WindowedRun {
 public:
  WindowedRun(int level, Clock::time_point spawned) : level_(level), spawned_(spawned) {}
  int Run(std::ostream& out);

 private:
  double Frame();
  bool LevelShown() const { return engine_->scene().buildIndex() > 0; }
  // Frames until the level is up and has drawn its first frames; false when it never came.
  bool LoadThrough(LoadRun& run, double* shownAt);

  int level_;
  Clock::time_point spawned_;
  std::unique_ptr<Engine> engine_;
  Clock::time_point last_;
  long peakResident_ = 0;
  long peakAnonymous_ = 0;  // resident memory not backed by a file, at its highest
  GLRenderer* renderer_ = nullptr;
  HiddenGLContext* context_ = nullptr;
  std::vector<GLHeldImage> heldAtPeak_;  // what the GPU held when resident memory was highest
  std::string momentOfPeak_;
  void NotePeakImages(std::ostream& out) const;
  // Moments of the run: milliseconds from the start and resident megabytes there.
  struct Mark {
    std::string moment;
    double ms;
    Resident resident;
  };
  void Moment(std::string moment) { marks_.push_back({std::move(moment), Ms(Clock::now() - spawned_), ResidentNow()}); }
  std::vector<Mark> marks_;
};

double WindowedRun::Frame() {
  const auto start = Clock::now();
  engine_->Step(static_cast<float>(std::chrono::duration<double>(start - last_).count()));
  // Shown on the window as the game's loop shows it, and done when the GPU is.
  renderer_->Present(Screen::width(), Screen::height());
  context_->Swap();
  glFinish();
  last_ = start;
  const Resident now = ResidentNow();
  if (now.kilobytes > peakResident_ && renderer_) {
    heldAtPeak_ = renderer_->HeldImages();
    momentOfPeak_ = marks_.empty() ? "" : marks_.back().moment;
  }
  peakResident_ = std::max(peakResident_, now.kilobytes);
  peakAnonymous_ = std::max(peakAnonymous_, now.kilobytes - now.fileKilobytes);
  return Ms(Clock::now() - start);
}

bool WindowedRun::LoadThrough(LoadRun& run, double* shownAt) {
  int afterShown = -1;
  for (int i = 0; i < 6000 && afterShown < kLevelFramesCounted; ++i) {
    const float bar = BarValue();
    run.Add(Frame(), bar);
    if (afterShown >= 0) ++afterShown;
    else if (LevelShown()) {
      afterShown = 0;
      if (shownAt) *shownAt = Ms(Clock::now() - spawned_);
    }
  }
  return afterShown >= 0;
}

// Largest first, so what to cut next is on top.
void WindowedRun::NotePeakImages(std::ostream& out) const {
  std::vector<GLHeldImage> held = heldAtPeak_;
  std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
  size_t total = 0;
  for (const GLHeldImage& image : held) total += image.bytes;
  out << "note windowed GPU images at the peak (after '" << momentOfPeak_ << "'): " << held.size() << ", "
      << std::fixed << std::setprecision(2) << static_cast<double>(total) / (1 << 20) << " MB:";
  for (const GLHeldImage& image : held)
    out << " " << image.name << " " << image.width << "x" << image.height << " " << image.format
        << (image.levels > 1 ? " mipmapped " : " ") << std::setprecision(0) << static_cast<double>(image.bytes) / 1024.0
        << " KB;" << std::setprecision(2);
  out << "\n";
}

int WindowedRun::Run(std::ostream& out) {
  Moment("main");
  KeepFreedMemorySmall();  // as the game starts
  HiddenGLContext context(Screen::kDefaultWidth, Screen::kDefaultHeight);  // the game's window
  context_ = &context;
  if (!context.ok()) {
    out << "note windowed loading: no OpenGL 3.3 context on this machine\n";
    return 1;
  }
  Moment("GL context");
  // What the driver holds before the game has loaded a thing: the floor under the peak.
  out << "figure context " << static_cast<double>(marks_.back().resident.kilobytes) / 1024.0 << "\n";
  Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
  engine_ = std::make_unique<Engine>();
  std::string error;
  auto renderer = GLRenderer::Create(error);
  if (!renderer) {
    out << "note windowed loading: " << error << "\n";
    return 1;
  }
  renderer_ = renderer.get();
  renderer_->DrawOntoWindow(Screen::kDefaultWidth, Screen::kDefaultHeight);  // as the game does
  RenderSystem::Install(*engine_, std::move(renderer));
  Moment("renderer");
  const auto player = game::Autoplayer::Install(*engine_, 2);
  game::LevelDatabase::SetCurrentLevel(level_);
  SceneManager::SetFramesWaitForLoads(false);  // as the windowed game plays
  SceneManager::LoadScene("Loading");
  last_ = Clock::now();

  Moment("loading scene");
  LoadRun first;
  // The frame that first shows the bar belongs to start-up (its own figure, from the
  // process's start); the load's frames are the ones after it, while the bar fills.
  const double firstFrame = Frame();
  first.lastBar = BarValue();
  Moment("first frame");
  out << "figure first " << Ms(Clock::now() - spawned_) << "\nfigure first_frame " << firstFrame << "\n";
  double menuShown = 0.0;
  if (!LoadThrough(first, &menuShown)) {
    out << "note windowed loading: the level never took over from the loading scene\n";
    return 1;
  }
  Moment("level menu up");
  out << "figure menu " << menuShown << "\n";

  // The autoplayer presses Play on the menu.
  const auto menuAt = Clock::now();
  LoadRun menu;  // the level's own frame, to tell the load's extra cost from it
  while (game::DataState::GameState == game::GameState::MAIN_MENU &&
         std::chrono::duration<double>(Clock::now() - menuAt).count() < kPlayWaitSeconds)
    menu.Add(Frame(), -1.f);
  LoadRun play;
  for (int i = 0; i < kFramesAfterPlay; ++i) play.Add(Frame(), -1.f);
  Moment("playing");

  // Continue (or Retry) goes back through the loading scene to a fresh level.
  game::LoadingManager::GoToLoadingMenu();
  Moment("loading again");
  LoadRun again;
  if (!LoadThrough(again, nullptr)) {
    out << "note windowed loading: the level did not come back after Continue\n";
    return 1;
  }
  Moment("level again");

  out << "figure load_longest " << first.longest << "\nfigure load_over " << first.over << "\nfigure bar_step "
      << first.barStep << "\nfigure menu_median " << menu.Median() << "\nfigure play_longest " << play.longest << "\nfigure play_median " << play.Median()
      << "\nfigure play_over " << play.over << "\nfigure play_first " << (play.frames.empty() ? 0.0 : play.frames.front())
      << "\nfigure continue_longest " << again.longest << "\nfigure continue_over " << again.over << "\n";
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  out << "figure peak " << static_cast<double>(usage.ru_maxrss) / 1024.0 << "\n";
  out << "figure peak_anonymous " << static_cast<double>(peakAnonymous_) / 1024.0 << "\n";
  // A software GL compiles shaders with LLVM, whose code pages stay resident once run.
  out << "figure peak_compiler " << static_cast<double>(ResidentOfFiles("libLLVM")) / 1024.0 << "\n";
  out << "note windowed load frames (ms), after the first (" << static_cast<long>(firstFrame) << " ms) to the level's "
      << kLevelFramesCounted << "rd frame:" << first.List()
      << "\n";
  out << "note windowed Continue frames (ms):" << again.List() << "\n";
  out << "note windowed frames after Play (ms), longest " << std::fixed << std::setprecision(1) << play.longest
      << ":" << play.List();
  out << "\nnote windowed moments (ms from start, resident MB, of it backed by files):";
  for (const Mark& mark : marks_)
    out << " " << mark.moment << " " << static_cast<long>(mark.ms) << " ms " << mark.resident.kilobytes / 1024 << " MB ("
        << mark.resident.fileKilobytes / 1024 << ");";
  out << " highest seen " << peakResident_ / 1024 << " MB\n";
  NotePeakImages(out);
  renderer_ = nullptr;
  RenderSystem::Install(*engine_, std::make_unique<HeadlessRenderer>());
  engine_.reset();  // while the GL context is still there
  return 0;
}

}  // namespace

int LoadingChildMain() {
  const char* request = std::getenv(kChildVariable);
  if (!request) return -1;
  int level = 1;
  long long spawnedNs = 0;
  std::istringstream(request) >> level >> spawnedNs;
  const Clock::time_point spawned{std::chrono::nanoseconds(spawnedNs)};
  char folder[] = "/tmp/sniper-loading-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("sniper_speed: a data folder");
    return 1;
  }
  DataDirectory::Set(folder);
  std::ostringstream out;
  int code = 0;
  {
    WindowedRun run(level, spawned);
    code = run.Run(out);
  }
  std::cout << out.str() << std::flush;
  std::filesystem::remove_all(folder);
  return code;
}

std::vector<LoadingFigure> MeasureLoading(int level, std::ostream& notes) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    notes << "windowed loading: cannot find this program to start it again\n";
    return {};
  }
  const auto spawned = Clock::now().time_since_epoch();
  const std::string command = std::string(kChildVariable) + "='" + std::to_string(level) + " " +
                              std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(spawned).count()) +
                              "' '" + self.string() + "'";
  FILE* child = popen(command.c_str(), "r");
  if (!child) {
    notes << "windowed loading: the measuring process did not start\n";
    return {};
  }
  std::map<std::string, double> figures;
  char line[16384];
  while (std::fgets(line, sizeof line, child)) {
    std::istringstream in(line);
    std::string kind, key;
    in >> kind;
    if (kind == "figure" && in >> key) in >> figures[key];
    else if (kind == "note") notes << std::string(line).substr(5);
  }
  if (pclose(child) != 0) notes << "windowed loading: the measuring process failed\n";
  if (!figures.count("peak")) return {};
  const auto overs = [&](const char* key) { return " (" + std::to_string(static_cast<int>(figures[key])) + " over)"; };
  return {
      {"first windowed frame (loading bar), from start", figures["first"], "ms", 300.0, "(goal)", "<= 1x"},
      {"level's menu up, from start", figures["menu"], "ms", 0.0, "bar fills at most 1/s", "-"},
      {"  of it the first frame itself (the loading scene's start)", figures["first_frame"], "ms", 0.0, "-", "-"},
      {"windowed load, longest frame while the bar fills" + overs("load_over"), figures["load_longest"], "ms", kFrameGoalMs,
       "(1/30 s)", "<= 1x"},
      {"  the same above the level menu's median frame", figures["load_longest"] - figures["menu_median"], "ms",
       kFrameGoalMs, "(1/30 s)", "-"},
      {"level menu, median frame (the level's own cost)", figures["menu_median"], "ms", kFrameGoalMs, "(1/30 s)", "-"},
      {"loading bar, largest step in a frame", figures["bar_step"] * 100.0, "%", 100.0 / 30.0, "(1/30 s of fill)", "<= 1x"},
      {"after Play, the level's first frame", figures["play_first"], "ms", kFrameGoalMs, "(1/30 s)", "<= 1x"},
      {"after Play, longest of " + std::to_string(kFramesAfterPlay) + " frames (the start sequence)" + overs("play_over"),
       figures["play_longest"], "ms", kFrameGoalMs, "(1/30 s)", "-"},
      {"after Play, median frame (the level's own cost)", figures["play_median"], "ms", kFrameGoalMs, "(1/30 s)", "-"},
      {"Continue to the level, longest frame" + overs("continue_over"), figures["continue_longest"], "ms", kFrameGoalMs,
       "(1/30 s)", "<= 1x"},
      {"  the same above the level menu's median frame", figures["continue_longest"] - figures["menu_median"], "ms",
       kFrameGoalMs, "(1/30 s)", "-"},
      {"windowed peak memory (load, play, reload)", figures["peak"], "MB", 120.0, "(goal)", "<= 1x"},
      {"  of it not backed by files (the game's own and the driver's data)", figures["peak_anonymous"], "MB", 120.0,
       "(goal)", "-"},
      {"  of it the software GL's shader compiler's code (libLLVM, at the end)", figures["peak_compiler"], "MB", 0.0, "-",
       "-"},
      {"  of it there once the window's GL context exists, before the game loads", figures["context"], "MB", 0.0, "-",
       "-"},
  };
}

}  // namespace bench
