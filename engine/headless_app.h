#pragma once
// HeadlessApp: an App without a window, stepped by a deterministic clock.
// Frames are 1/60 s unless told otherwise. Input is injected through the same
// queue the window fills, so Click("shopButton") goes through the real
// hit-testing and event path. Tests create a fresh HeadlessApp per test.
//
// Defaults differ from App: addresses are recorded instead of opened, log
// lines are quiet on stderr, no maximum delta time, and without a dataDir a
// fresh temporary folder is used and removed with the app.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app.h"

namespace engine {

class TextLabel;

class HeadlessApp : public App {
 public:
  /// Options with the headless defaults above.
  static AppOptions DefaultOptions();

  explicit HeadlessApp(AppOptions options = DefaultOptions());
  ~HeadlessApp() override;

  /// Seconds per frame (default 1/60).
  double FrameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }

  /// Runs one frame of FrameSeconds().
  void RunFrame() { App::RunFrame(frameSeconds_); }
  using App::RunFrame;
  /// Runs `count` frames.
  void RunFrames(int count);
  /// Runs frames of FrameSeconds() until at least `seconds` have passed
  /// (the last frame is shortened to land exactly).
  void Advance(double seconds);

  // --- input injection (applied in the next frame) ---
  /// Presses and releases the primary pointer at the centre of the visible
  /// part of the named active object's rect, then runs one frame. False (and
  /// a Warning line) when there is no such object with a rect on screen. The
  /// click reaches whatever the hit-testing finds there: a panel on top of a
  /// button gets it instead.
  bool Click(std::string_view objectName);
  /// Where Click(objectName) would press: the centre of the visible part of
  /// the named active object's rect; nothing (and the same Warning line) when
  /// there is no such object on screen.
  std::optional<Vector2> ClickPoint(std::string_view objectName) const;
  /// Pointer down and up at `point`, then one frame.
  void ClickAt(Vector2 point);
  void PointerDown(Vector2 point) { GetInput().QueuePointerDown(point); }
  void PointerUp(Vector2 point) { GetInput().QueuePointerUp(point); }
  void PointerMove(Vector2 point) { GetInput().QueuePointerMove(point); }
  void Wheel(Vector2 point, Vector2 amount) { GetInput().QueueWheel(point, amount); }
  /// Key down, one frame, key up (applied in the next frame).
  void PressKey(Key key);
  /// Space bar tap, one frame.
  void Tap() { PressKey(Key::Space); }

  // --- reading the UI ---
  /// The text of the TextLabel on the named active object, or of the first
  /// label below it; nothing when there is none.
  std::optional<std::string> TextOf(std::string_view objectName) const;
  /// Addresses the game asked to open.
  const std::vector<std::string>& OpenedUrls() { return GetServices().OpenedUrls(); }

 private:
  struct Prepared {
    AppOptions options;
    /// The temporary data folder made for the app, if one was.
    std::optional<std::filesystem::path> temporaryDir;
  };
  static Prepared Prepare(AppOptions options);
  explicit HeadlessApp(Prepared prepared);

  double frameSeconds_ = 1.0 / 60.0;
  std::optional<std::filesystem::path> temporaryDir_;
};

}  // namespace engine
