// The game in a real window under a virtual display (Xvfb), played with
// real clicks and keys (xdotool) and looked at through the display's frame
// buffer: the consent dialog in Chinese shows real glyphs, the ground is
// drawn, the quit panel holds the flight still and KEEP FLYING lets it go
// on, and the sound libraries print nothing of their own. Skips with a
// message where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/png_codec.h"
#include "engine/rgba_image.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The full path of `program` on PATH, or "".
std::string FindProgram(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / program;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

/// Starts `argv` with `env` added to this process's environment ("NAME=value"
/// sets, a bare "NAME" removes), its stdout and stderr in `output` (when
/// given); returns its pid or -1.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::optional<fs::path>& output) {
  std::vector<std::string> environment;
  for (const std::string& mine : env) {
    if (mine.find('=') != std::string::npos) environment.push_back(mine);
  }
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& mine : env) replaced = replaced || entry.substr(0, entry.find('=')) == mine.substr(0, mine.find('='));
    if (!replaced) environment.push_back(entry);
  }
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = output ? output->string() : "/dev/null";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

/// Runs `argv` to its end; true when it exits with 0.
bool RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  const pid_t pid = Start(argv, env, std::nullopt);
  if (pid < 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint32_t BigEndian(const std::vector<uint8_t>& bytes, std::size_t at) {
  return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
         uint32_t(bytes[at + 3]);
}

/// The screen as Xvfb keeps it in its frame-buffer file (XWD format, 32 bits
/// per pixel at depth 24); an empty image when it cannot be read.
engine::RgbaImage ReadFrameBuffer(const fs::path& file) {
  engine::RgbaImage image;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 100) return image;
  const uint32_t headerSize = BigEndian(bytes, 0);
  const uint32_t width = BigEndian(bytes, 16), height = BigEndian(bytes, 20);
  const uint32_t byteOrder = BigEndian(bytes, 28), bitsPerPixel = BigEndian(bytes, 44);
  const uint32_t bytesPerLine = BigEndian(bytes, 48);
  const uint32_t colours = BigEndian(bytes, 76);
  const std::size_t start = std::size_t(headerSize) + std::size_t(colours) * 12;
  if (bitsPerPixel != 32 || bytes.size() < start + std::size_t(bytesPerLine) * height) return image;
  image.width = int(width);
  image.height = int(height);
  image.pixels.resize(std::size_t(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const std::size_t at = start + std::size_t(y) * bytesPerLine + x * 4;
      const uint32_t p = byteOrder == 0 ? (uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) |
                                           (uint32_t(bytes[at + 2]) << 16))
                                        : BigEndian(bytes, at) & 0xFFFFFF;
      uint8_t* out = &image.pixels[(std::size_t(y) * width + x) * 4];
      out[0] = uint8_t(p >> 16);
      out[1] = uint8_t(p >> 8);
      out[2] = uint8_t(p);
      out[3] = 255;
    }
  }
  return image;
}

/// Mean colour (r, g, b) of the rows [y0, y1).
std::array<double, 3> MeanOfRows(const engine::RgbaImage& image, int y0, int y1) {
  std::array<double, 3> sum{0, 0, 0};
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < image.width; ++x) {
      for (int c = 0; c < 3; ++c) sum[c] += image.At(x, y)[c];
    }
  }
  for (double& s : sum) s /= double(image.width) * (y1 - y0);
  return sum;
}

/// The shapes of the separate glyphs of the light text in a region: light
/// pixels, cut into pieces at empty columns. Boxes drawn for missing glyphs
/// are all one shape; real characters are many.
int DistinctLightShapes(const engine::RgbaImage& image, int x0, int y0, int x1, int y1) {
  auto light = [&](int x, int y) {
    const uint8_t* p = image.At(x, y);
    return p[0] > 230 && p[1] > 230 && p[2] > 230;
  };
  std::set<std::vector<bool>> shapes;
  std::vector<std::vector<bool>> piece;
  auto finish = [&] {
    if (piece.size() >= 3) {
      std::vector<bool> flat;
      for (const auto& column : piece) flat.insert(flat.end(), column.begin(), column.end());
      shapes.insert(flat);
    }
    piece.clear();
  };
  for (int x = x0; x < x1; ++x) {
    std::vector<bool> column;
    bool any = false;
    for (int y = y0; y < y1; ++y) {
      column.push_back(light(x, y));
      any = any || column.back();
    }
    if (any) {
      piece.push_back(column);
    } else {
      finish();
    }
  }
  finish();
  return int(shapes.size());
}

/// True when the consent dialog's green accept button is on screen.
bool AcceptButtonShown(const engine::RgbaImage& image) {
  if (image.Empty()) return false;
  const uint8_t* p = image.At(880, 575);
  return p[1] > p[0] + 80 && p[1] > p[2] + 60;
}

/// True when the quit panel's white card is on screen (a corner of it
/// beside its buttons).
bool QuitCardShown(const engine::RgbaImage& image) {
  for (int y = 470; y < 500; y += 5) {
    for (int x = 350; x < 372; x += 4) {
      const uint8_t* p = image.At(x, y);
      if (p[0] < 225 || p[1] < 225 || p[2] < 225) return false;
    }
  }
  return true;
}

bool SameRegion(const engine::RgbaImage& a, const engine::RgbaImage& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      for (int c = 0; c < 3; ++c) {
        if (a.At(x, y)[c] != b.At(x, y)[c]) return false;
      }
    }
  }
  return true;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = FindProgram("Xvfb");
    xdotool_ = FindProgram("xdotool");
    if (xvfb_.empty() || xdotool_.empty()) {
      GTEST_SKIP() << "Xvfb and xdotool are needed to play the window (./dev installs them where it can)";
    }
    dir_ = fs::temp_directory_path() / ("skyhop-window-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "fb");
    fs::create_directories(dir_ / "data");
    // A display number nobody uses.
    for (int n = 90 + ::getpid() % 100; n < 400; ++n) {
      if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
        display_ = ":" + std::to_string(n);
        socket_ = "/tmp/.X11-unix/X" + std::to_string(n);
        break;
      }
    }
    ASSERT_FALSE(display_.empty());
    xvfbPid_ = Start({xvfb_, display_, "-screen", "0", std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24",
                      "-fbdir", (dir_ / "fb").string(), "-nolisten", "tcp"},
                     {}, dir_ / "xvfb.log");
    ASSERT_GT(xvfbPid_, 0);
    for (int i = 0; i < 100 && !fs::exists(socket_); ++i) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(socket_)) << "Xvfb did not start";
  }

  void TearDown() override {
    for (pid_t pid : {gamePid_, xvfbPid_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      int status = 0;
      for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(50ms);
      if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
    }
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  void StartGame() {
    gamePid_ = Start({SKYHOP_GAME_BINARY, "--native", "host", "--data-dir", (dir_ / "data").string(), "--seed", "1"},
                     // The test runner picks SDL's silent drivers for every test; this run
                     // probes the machine's own sound, as a player's window does.
                     {"DISPLAY=" + display_, "LANG=zh_CN.UTF-8", "LC_ALL", "LC_MESSAGES", "SDL_VIDEODRIVER=x11",
                      "SDL_AUDIODRIVER"},
                     dir_ / "game.log");
    ASSERT_GT(gamePid_, 0);
  }
  /// The screen now; also written to `name`.png in the test folder.
  engine::RgbaImage Grab(const std::string& name) {
    engine::RgbaImage image = ReadFrameBuffer(dir_ / "fb" / "Xvfb_screen0");
    if (!image.Empty()) engine::PngCodec::Save(image, dir_ / (name + ".png"));
    return image;
  }
  bool Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{xdotool_};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunToEnd(argv, {"DISPLAY=" + display_});
  }
  void ClickAt(int x, int y) {
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(Xdotool({"click", "1"}));
  }
  void Key(const std::string& name) { ASSERT_TRUE(Xdotool({"key", name})); }
  /// Grabs the screen until `holds` is true of it (at most ten seconds, so
  /// a busy machine only makes the test slower); returns the last grab.
  template <class Condition>
  engine::RgbaImage WaitFor(const std::string& name, Condition holds) {
    engine::RgbaImage image;
    for (int i = 0; i < 100; ++i) {
      image = Grab(name);
      if (!image.Empty() && holds(image)) break;
      std::this_thread::sleep_for(100ms);
    }
    return image;
  }
  std::string GameLog() {
    std::ifstream in(dir_ / "game.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string xvfb_, xdotool_, display_, socket_;
  fs::path dir_;
  pid_t xvfbPid_ = -1;
  pid_t gamePid_ = -1;
};

TEST_F(WindowTest, ChineseConsentGroundPauseAndAQuietStart) {
  StartGame();
  // The consent dialog comes up over the start panel, its green accept
  // button where the start panel has its purple SCORES button.
  engine::RgbaImage consent = WaitFor("consent", AcceptButtonShown);
  ASSERT_TRUE(AcceptButtonShown(consent)) << "no consent dialog on screen; see " << (dir_ / "consent.png");
  std::this_thread::sleep_for(300ms);  // the text settles in its first frames
  consent = Grab("consent");
  // Its title is Chinese, in real glyphs: several different shapes.
  EXPECT_GE(DistinctLightShapes(consent, 480, 110, 800, 170), 3) << "see " << (dir_ / "consent.png");

  // Escape belongs to the dialog, not to the game behind it.
  Key("Escape");
  std::this_thread::sleep_for(300ms);
  ClickAt(928, 563);  // accept
  const engine::RgbaImage start =
      WaitFor("start", [](const engine::RgbaImage& image) { return !AcceptButtonShown(image); });
  ASSERT_FALSE(AcceptButtonShown(start)) << "the consent dialog is still up";
  // The escape pressed under the dialog opened no quit panel (its white card
  // would cover this corner).
  EXPECT_FALSE(QuitCardShown(start)) << "the quit panel came up behind the dialog";
  // The ground along the bottom of the play area (above the room kept for a
  // banner): a band of earth-brown rows, not the green of the hills.
  bool ground = false;
  for (int y = kHeight - 120; y + 8 <= kHeight && !ground; y += 2) {
    const std::array<double, 3> band = MeanOfRows(start, y, y + 8);
    ground = band[0] > band[1] + 10 && band[0] > band[2] + 20;
  }
  EXPECT_TRUE(ground) << "no ground drawn; see " << (dir_ / "start.png");

  ClickAt(640, 400);  // PLAY
  Key("space");
  Key("Escape");
  ASSERT_TRUE(QuitCardShown(WaitFor("paused", QuitCardShown))) << "escape during the flight opened no quit panel";
  // The frame that opened the panel still moved the world: look after it.
  std::this_thread::sleep_for(300ms);
  const engine::RgbaImage pausedA = Grab("paused");
  std::this_thread::sleep_for(1500ms);
  const engine::RgbaImage pausedB = Grab("paused-later");
  ASSERT_FALSE(pausedB.Empty());
  // Nothing behind the panel moves: plane, pillars, backdrop and ground.
  EXPECT_TRUE(SameRegion(pausedA, pausedB, 0, 0, kWidth, kHeight)) << "the game ran on behind the quit panel";

  ClickAt(505, 430);  // KEEP FLYING
  const engine::RgbaImage flying = WaitFor("flying", [&](const engine::RgbaImage& image) {
    return !QuitCardShown(image) && !SameRegion(pausedB, image, 0, 0, kWidth, kHeight);
  });
  EXPECT_FALSE(QuitCardShown(flying));
  EXPECT_FALSE(SameRegion(pausedB, flying, 0, 0, kWidth, kHeight)) << "the flight did not go on";

  const std::string log = GameLog();
  EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
  std::size_t warnings = 0;
  for (std::size_t at = log.find("No audio device"); at != std::string::npos; at = log.find("No audio device", at + 1)) {
    ++warnings;
  }
  EXPECT_LE(warnings, 1u) << log;
}

}  // namespace
