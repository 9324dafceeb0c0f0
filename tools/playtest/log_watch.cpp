/*
 * Gathers error lines from the game's logger and the engine's log in one shared list, and sorts
 * them against the announced texts only when they are taken.
 */
#include "playtest/log_watch.h"

#include "engine/core/engine_log.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

class ErrorLineSink final : public ILogger {
 public:
  explicit ErrorLineSink(std::shared_ptr<std::vector<std::string>> lines) : lines_(std::move(lines)) {}

  void Log(LogLevel level, const std::string& message, const std::exception* exception) override {
    // The exception's description joins the line, so an announcement can match text from either.
    if (LogEnabled(level)) lines_->push_back(exception ? message + " " + DescribeException(*exception) : message);
  }
  bool LogEnabled(LogLevel level) const override { return level == LogLevel::Error || level == LogLevel::Critical; }

 private:
  std::shared_ptr<std::vector<std::string>> lines_;
};

}  // namespace

// The engine's log is watched as well, because the game passes it on only from some way into its start.
void LogWatch::Start() {
  QORLogger::Factory().AddLogger(std::make_shared<ErrorLineSink>(lines_));
  EngineLog::Listen(subscription_, [this](EngineLogType type, const std::string& message) {
    if (type == EngineLogType::Error || type == EngineLogType::Exception) lines_->push_back(message);
  });
}

std::vector<std::string> LogWatch::TakeUnannounced() {
  std::vector<std::string> unannounced;
  // Empties the list that the sink still shares, so a line is judged once, by the announcements
  // made up to then.
  for (const std::string& line : std::exchange(*lines_, {})) {
    bool isAnnounced = false;
    // Runs through all announcements without stopping, since one line may meet several. A met one
    // goes on excusing later lines.
    for (Announcement& announcement : announcements_) {
      if (line.find(announcement.Text) != std::string::npos) isAnnounced = announcement.IsMet = true;
    }
    if (!isAnnounced) unannounced.push_back(line);
  }
  return unannounced;
}

// Counts only lines that TakeUnannounced has gone through, so call that first.
std::vector<std::string> LogWatch::UnmetAnnouncements() const {
  std::vector<std::string> texts;
  for (const Announcement& announcement : announcements_) {
    if (!announcement.IsMet) texts.push_back(announcement.Text);
  }
  return texts;
}

}  // namespace lw
