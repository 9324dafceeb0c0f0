#pragma once

#include <string>

#include "backend/bundles/bundle_request.h"
#include "backend/bundles/bundle_service.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/progress_bar.h"

namespace lw {

// A bundle as it loads: its progress as a bar and a percentage, then its pictures and, when it has the record
// "event", that record's title and tagline in the player's language; or why it could not be loaded, and whether it is
// tried again.
class BundlePreviewView final : public PanelView {
 public:
  Node& Content = Child("Content");
  Image& Banner = Child<Image>("Banner");
  Image& Picture1 = Child<Image>("Picture1");
  Image& Picture2 = Child<Image>("Picture2");
  Image& Picture3 = Child<Image>("Picture3");
  Label& Tagline = Child<Label>("Tagline");
  Node& Loading = Child("Loading");
  ProgressBar& Progress = Attach<ProgressBar>("Progress", 0.0);
  Label& ProgressMessage = Child<Label>("ProgressMessage");
  Label& Failure = Child<Label>("Failure");

  void ShowLoading(const std::string& key);
  void ShowProgress(float share);
  void ShowBundle(const AssetBundle& bundle);
  void ShowFailure(const std::string& reason);
  // A failed attempt, while the next is awaited; the bar stays.
  void ShowRetrying(const std::string& reason);

  static constexpr int PictureSlots = 3;

 private:
  Image* pictures_[PictureSlots] = {&Picture1, &Picture2, &Picture3};
};

// Opens on ShowBundlePreviewCommand, and follows that bundle's load through the bundle service. Another command, or
// closing the panel, stops following the one before.
class BundlePreviewController final : public LegacyLazyPanelController<BundlePreviewView> {
 public:
  LW_INJECT(BundlePreviewController(ViewMaker<BundlePreviewView> createView, IAssetBundleService& bundles,
                                    IBundleAttemptReports& attempts));

 private:
  void Show(const std::string& key);
  void OnPanelClosed() override {
    showing_.Clear();
    LegacyLazyPanelController::OnPanelClosed();
  }

  IAssetBundleService& bundles_;
  IBundleAttemptReports& attempts_;
  SerialDisposable showing_;
};

}  // namespace lw
