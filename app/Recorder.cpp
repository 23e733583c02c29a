#include "app/Recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace app {

namespace {

using ordered_json = nlohmann::ordered_json;

// Nine significant digits bring every float back bit for bit, and keep the lines readable.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

std::string point(engine::Vec2 p) { return "[" + number(p.x) + "," + number(p.y) + "]"; }

// A JSON string; bytes that are not UTF-8 (a saved key can hold anything) become U+FFFD.
std::string quoted(const std::string& s) {
  return ordered_json(s).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string at(long long frame) { return "{\"frame\":" + std::to_string(frame) + ","; }

}  // namespace

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

bool Recorder::open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the recording " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  path_ = path;
  return true;
}

void Recorder::start(const Start& s) {
  ordered_json head;
  head["recording"] = 1;
  head["build"] = s.build;
  head["seed"] = s.seed;
  head["lang"] = s.lang;
  head["scene"] = s.scene;
  pending_ += head.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
  for (const ContentFile& f : s.content)
    pending_ += "{\"content\":" + quoted(f.path) + ",\"fnv1a64\":\"" + hashText(f.hash) + "\"}\n";
  for (auto& [key, value] : s.prefs.items())
    pending_ += "{\"pref\":" + quoted(key) +
                ",\"value\":" + value.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "}\n";
  flush();
}

void Recorder::paused(long long frame, bool paused) {
  pending_ += at(frame) + "\"pause\":" + (paused ? "true" : "false") + "}\n";
}

void Recorder::log(long long frame, engine::Log::Level level, std::string_view text) {
  static constexpr const char* kLevels[] = {"info", "warning", "error"};
  pending_ +=
      at(frame) + "\"log\":\"" + kLevels[static_cast<int>(level)] + "\",\"text\":" + quoted(std::string(text)) + "}\n";
}

void Recorder::frame(long long frame, const std::vector<engine::InputEvent>& events) {
  using K = engine::InputEvent::Kind;
  if (frame > 0 && frame % kAliveEvery == 0) pending_ += at(frame) + "\"mark\":\"alive\"}\n";
  for (const engine::InputEvent& e : events) {
    switch (e.kind) {
      case K::PointerDown:
        pending_ += at(frame) + "\"pointer\":\"down\",\"screen\":" + point(e.screen) + "}\n";
        break;
      case K::PointerMove:
        pending_ += at(frame) + "\"pointer\":\"move\",\"screen\":" + point(e.screen) + "}\n";
        break;
      case K::PointerUp:
        // A release takes no position: the pointer lets go where it last was.
        pending_ += at(frame) + "\"pointer\":\"up\"}\n";
        break;
      case K::Touches: {
        std::string fingers;
        for (engine::Vec2 f : e.touches) fingers += (fingers.empty() ? "" : ",") + point(f);
        pending_ += at(frame) + "\"touches\":[" + fingers + "]}\n";
        break;
      }
      case K::Back:
        pending_ += at(frame) + "\"key\":\"back\"}\n";
        break;
      case K::Wheel:
        pending_ += at(frame) + "\"wheel\":" + number(e.wheel) + "}\n";
        break;
      case K::Click:
        pending_ += at(frame) + "\"click\":" + quoted(e.target) + "}\n";
        break;
      case K::Key:
        // Other keys reach the game as input, but nothing in it acts on them (fullscreen is the
        // window's own): there is nothing to replay.
        break;
    }
  }
  flush();
}

void Recorder::end(long long frames) {
  if (!file_) return;
  pending_ += at(frames) + "\"mark\":\"end\"}\n";
  flush();
  std::fclose(file_);
  file_ = nullptr;
}

void Recorder::flush() {
  if (!file_ || pending_.empty()) return;
  const bool ok = std::fwrite(pending_.data(), 1, pending_.size(), file_) == pending_.size() && std::fflush(file_) == 0;
  pending_.clear();
  // Said once, on stderr only: the game plays on, and its trace stays what the input made it.
  if (!ok && !failed_)
    std::fprintf(stderr, "vantrelo: the recording %s could not be written on; it ends here\n", path_.c_str());
  failed_ = failed_ || !ok;
}

std::string Recorder::refusal(const RecordingHeader& recorded, const std::string& build,
                              const std::vector<ContentFile>& content) {
  if (recorded.build != build)
    return "was recorded by build '" + recorded.build + "', and this is build '" + build +
           "'; replay it with the build that made it";
  std::map<std::string, std::uint64_t> then;
  for (const auto& f : recorded.content) then[f.path] = f.hash;
  std::vector<std::string> changes;
  for (const ContentFile& f : content) {
    auto it = then.find(f.path);
    if (it == then.end())
      changes.push_back(f.path + " is new");
    else if (it->second != f.hash)
      changes.push_back(f.path + " has changed");
    if (it != then.end()) then.erase(it);
  }
  for (const auto& [path, hash] : then) changes.push_back(path + " is missing");
  if (changes.empty()) return {};
  std::sort(changes.begin(), changes.end());
  std::string why = "was recorded with other level files (" + changes.front();
  if (changes.size() > 1) why += ", and " + std::to_string(changes.size() - 1) + " more";
  return why + "); replay it on the files it was made with";
}

long long Recorder::framesToReplay(const RecordingHeader& recorded, const std::vector<ScriptLine>& lines) {
  if (recorded.endFrame) return *recorded.endFrame;
  // No end mark: the game stopped (crashed, or was killed) within a mark's interval of the
  // last one, and after its last input.
  long long last = recorded.lastAlive + kAliveEvery;
  for (const ScriptLine& l : lines)
    if (l.frame) last = std::max(last, *l.frame + 1);
  return last;
}

}  // namespace app
