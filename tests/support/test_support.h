#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/disposable.h"

namespace lw {

// Steps the frame loop at 60 frames a second.
void RunFrames(int count = 1);
void RunSeconds(double seconds);

// Collects the engine's errors and escaped exceptions for as long as it lives.
class EngineErrors {
 public:
  EngineErrors();

  std::vector<std::string> Messages;

 private:
  CompositeDisposable subscription_;
};

// A fresh folder that is removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + '/' + name; }

 private:
  std::string path_;
};

}  // namespace lw
