#pragma once

#include <string>

#include "devtools/options_container.h"

namespace lw {

class VersionedBundleCache;

// The bundles on this device, one bundle's versions, the content-delivery switch of downloads, and a bundle to load
// and look at in the bundle preview. The application adds the switches of its stand-in server.
class DebugOptionsAssetBundlesContainer : public AbstractDebugOptionsContainer {
 protected:
  DebugOptionsAssetBundlesContainer();

 private:
  void AddCacheOptions();
  void AddKeyOptions();
  static VersionedBundleCache& Bundles();

  std::string bundleKey_;
  int bundleVersion_ = 0;
};

}  // namespace lw
