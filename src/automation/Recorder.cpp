/*
 * Builds a replay script in memory as the session runs. Pointer events arrive through the feed
 * observer, and screen changes, pauses and relaunches through direct calls; each appends one JSON
 * line to body_. Frames are only counted until something else has to be written, so each writer
 * flushes that count first to keep the script in session order. Text() puts a header with the
 * replay command in front and the unflushed frames at the end.
 */
#include "automation/Recorder.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Input.h"

namespace cc {

Recorder::Recorder(uint64_t seed, bool seedGiven, std::vector<std::string> sets)
    : seed_(seed),
      seedGiven_(seedGiven),
      sets_(std::move(sets)),
      width_(Screen::width()),
      height_(Screen::height()),
      lastWidth_(width_),
      lastHeight_(height_),
      insets_(Screen::safeInsets()),
      lastInsets_(insets_) {
  // The observer captures this, so the recorder must stay at the same address until the destructor
  // clears it.
  Input::SetFeedObserver([this](char kind, float x, float y) {
    FlushFrames();
    nlohmann::json c;
    if (kind == 'd')
      c = {{"pointer", {{"down", {x, y}}}}};
    else if (kind == 'm')
      c = {{"pointer", {{"move", {x, y}}}}};
    else
      c = {{"pointer", {{"up", true}}}};
    body_ += c.dump() + "\n";
  });
}

Recorder::~Recorder() { Input::SetFeedObserver(nullptr); }

// Three quiet frames followed by a press give {"frames": 3} and then the pointer line. With
// nothing pending it writes nothing, so callers may flush freely.
void Recorder::FlushFrames() {
  if (pendingFrames_ == 0) return;
  body_ += "{\"frames\": " + std::to_string(pendingFrames_) + "}\n";
  pendingFrames_ = 0;
}

void Recorder::Relaunch() {
  FlushFrames();
  body_ += "{\"relaunch\": true}\n";
}

void Recorder::Paused(bool paused) {
  FlushFrames();
  body_ += paused ? "{\"pause\": true}\n" : "{\"resume\": true}\n";
}

// Changes are written before this frame is counted, so on replay they apply to it and not to the
// one before.
void Recorder::EndFrame(float frameSeconds) {
  if (Screen::width() != lastWidth_ || Screen::height() != lastHeight_) {
    FlushFrames();
    lastWidth_ = Screen::width();
    lastHeight_ = Screen::height();
    body_ += nlohmann::json{{"size", {lastWidth_, lastHeight_}}}.dump() + "\n";
  }
  if (!(Screen::safeInsets() == lastInsets_)) {
    FlushFrames();
    lastInsets_ = Screen::safeInsets();
    body_ += nlohmann::json{{"safeInsets",
                             {lastInsets_.left, lastInsets_.top, lastInsets_.right, lastInsets_.bottom}}}
                 .dump() +
             "\n";
  }
  // dt_ starts at 0, so the first frame with a nonzero time writes its dt line.
  if (frameSeconds != dt_) {
    FlushFrames();
    dt_ = frameSeconds;
    body_ += nlohmann::json{{"dt", frameSeconds}}.dump() + "\n";
  }
  pendingFrames_ += 1;
  frames_ += 1;
}

std::string Recorder::Text() const {
  std::string head = "# A recorded session: " + std::to_string(frames_) +
                     " frames. Replay it with\n# carchain --headless --fresh";
  if (seedGiven_) head += " --seed " + std::to_string(seed_);
  for (const std::string& item : sets_) {
    // KEY=VALUE, in single quotes for the shell when it holds anything but plain characters.
    std::string quoted;
    // A single quote can't be escaped inside single quotes, so it closes them, adds \' and
    // reopens: a'b becomes 'a'\''b'.
    for (char ch : item) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    const bool plain = item.find_first_of(" \t'\"\\$`*?;&|<>(){}#~") == std::string::npos;
    head += plain ? " --set " + item : " --set '" + quoted + "'";
  }
  // The header takes the starting size and insets; later changes are already in body_.
  head += " --size " + std::to_string(width_) + "x" + std::to_string(height_);
  if (!(insets_ == Screen::Insets{}))
    head += " --safe-insets " + std::to_string(static_cast<int>(insets_.left)) + "," +
            std::to_string(static_cast<int>(insets_.top)) + "," +
            std::to_string(static_cast<int>(insets_.right)) + "," +
            std::to_string(static_cast<int>(insets_.bottom));
  head += " --replay THIS_FILE\n";
  // Pending frames are added to the copy without resetting the count, so recording can go on after
  // a call.
  std::string tail = pendingFrames_ ? "{\"frames\": " + std::to_string(pendingFrames_) + "}\n" : "";
  return head + body_ + tail;
}

bool Recorder::WriteTo(const std::string& path, std::string& error) const {
  return WriteWholeFile(path, Text(), error);
}

}  // namespace cc
