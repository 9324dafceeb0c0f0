#pragma once

namespace lw {

// Decides, from a clock that goes on while the machine sleeps, how long frames are and when the next is due.
class FramePacer {
 public:
  // A stall counts as no more game time than this, and one beyond the second limit as an absence.
  static constexpr double LongestFrame = 1.0 / 3;
  static constexpr double ShortestAbsence = 5;

  struct Frame {
    double Seconds = 0;
    bool FollowsAbsence = false;
  };

  // Seconds since the machine started.
  static double Uptime();

  explicit FramePacer(double now) : lastStart_(now), due_(now) {}

  Frame Begin(double now);
  // Frames keep to a grid, so the inexactness of sleeping does not add up; late ones are not made up for.
  double SecondsUntilNext(double now, int frameRate);

 private:
  double lastStart_;
  double due_;
};

}  // namespace lw
