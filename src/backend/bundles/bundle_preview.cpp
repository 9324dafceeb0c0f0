/*
 * Fills the bundle preview while one bundle loads. Show opens the panel, puts the view into its
 * loading state and subscribes it to the load's progress, success and error and to the reports of
 * failed attempts. The four subscriptions share one composite held by showing_, so that they end
 * together. The view then switches its Loading, Content and Failure nodes to match what it is
 * told.
 */
#include "backend/bundles/bundle_preview.h"

#include <algorithm>

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_events.h"
#include "engine/json/json.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/localization_store.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

// A text of the record in the player's language, or else in English.
std::string Translated(const Json& record, std::string_view member) {
  const Json* texts = record.Find(member);
  const std::string_view language = LocalizationStore::Get().CurrentLanguage().LanguageCode;
  // With "de" as the language and only "en" in the record, the first pass finds nothing and the
  // second returns the English text. A value that is not a string counts as missing, but an empty
  // string is returned as it is.
  for (const std::string_view code : {language, std::string_view("en")}) {
    if (const Json* text = texts ? texts->Find(code) : nullptr; text && text->IsString()) return text->AsString();
  }
  return {};
}

// The event's record is free-form for the preview, which shows whichever of its texts it finds, so it stays a document.
Json EventRecord(const AssetBundle& bundle) {
  // A missing record and one that is not valid JSON both give an empty document, so the pictures
  // are still shown.
  if (!bundle.Find(BundleEntryKind::Record, "event")) return {};
  try {
    return Json::Parse(bundle.Record("event"));
  } catch (const JsonError&) {
    return {};
  }
}

}  // namespace

void BundlePreviewView::ShowLoading(const std::string& key) {
  Headline()->SetText(key);
  Content.SetActive(false);
  Failure.GetNode().SetActive(false);
  Loading.SetActive(true);
  ShowProgress(0);
}

void BundlePreviewView::ShowProgress(float share) {
  Progress.SetProgress(share);
  // The cast cuts the fraction off, so 0.999 still reads 99%.
  ProgressMessage.SetText(Format("{0}%", static_cast<int>(share * 100)));
}

void BundlePreviewView::ShowBundle(const AssetBundle& bundle) {
  const Json record = EventRecord(bundle);
  // Without a title the headline keeps the key that ShowLoading put there.
  if (const std::string title = Translated(record, "Title"); !title.empty()) Headline()->SetText(title);
  Tagline.SetText(Translated(record, "Tagline"));
  Tagline.GetNode().SetActive(!Tagline.Text().empty());
  // Collected in entry order, which the stable sort keeps among equal widths: of 300, 800 and 800
  // the first 800 is the banner, the second takes slot 0 and the 300 slot 1.
  std::vector<Sprite> images;
  for (const AssetBundle::Entry& entry : bundle.Entries()) {
    if (entry.Kind == BundleEntryKind::Image) images.push_back(bundle.Image(entry.Name));
  }
  // The widest picture is the banner; the others stand in a row below.
  std::stable_sort(images.begin(), images.end(),
                   [](const Sprite& a, const Sprite& b) { return a.Size().X > b.Size().X; });
  Banner.GetNode().SetActive(!images.empty());
  if (!images.empty()) Banner.SetSprite(images.front());
  for (int slot = 0; slot < PictureSlots; ++slot) {
    Image& picture = *pictures_[slot];
    const size_t index = static_cast<size_t>(slot) + 1;
    picture.GetNode().SetActive(index < images.size());
    if (index < images.size()) picture.SetSprite(images[index]);
  }
  Loading.SetActive(false);
  // An earlier ShowRetrying may have left this label up.
  Failure.GetNode().SetActive(false);
  Content.SetActive(true);
  if (const Json* sound = record.Find("Sound"); sound && sound->IsString()) {
    if (const std::string clip = bundle.Sound(sound->AsString()); !clip.empty()) SoundService::PlaySfx(clip);
  }
}

void BundlePreviewView::ShowFailure(const std::string& reason) {
  Loading.SetActive(false);
  Failure.GetNode().SetActive(true);
  Failure.SetText(Format("{0}\n{1}", ScriptLocalization::Get("BundleLoadFailed"), reason));
}

void BundlePreviewView::ShowRetrying(const std::string& reason) {
  Failure.GetNode().SetActive(true);
  Failure.SetText(Format("{0} {1}\n{2}", ScriptLocalization::Get("BundleLoadFailed"),
                         ScriptLocalization::Get("BundleLoadRetrying"), reason));
}

BundlePreviewController::BundlePreviewController(ViewMaker<BundlePreviewView> createView, IAssetBundleService& bundles,
                                                 IBundleAttemptReports& attempts)
    : LegacyLazyPanelController(std::move(createView)), bundles_(bundles), attempts_(attempts) {
  Disposer().Add(Disposable::Of(showing_));
  Subscribe<ShowBundlePreviewCommand>([this](const ShowBundlePreviewCommand& command) { Show(command.Key); });
}

void BundlePreviewController::Show(const std::string& key) {
  OpenPanel();
  BundlePreviewView& view = Panel();
  view.ShowLoading(key);
  // Replaces the composite of the bundle shown before, whose handlers would otherwise go on
  // writing into the same view.
  CompositeDisposable& following = Make<CompositeDisposable>(showing_);
  const AssetBundleOperation load = bundles_.LoadAssetBundle(key);
  load.Progress().Subscribe(following, [&view](float share) { view.ShowProgress(share); });
  load.Success().Subscribe(following, [&view](const std::shared_ptr<AssetBundle>& bundle) {
    if (bundle && bundle->IsLoaded()) view.ShowBundle(*bundle);
  });
  load.Error().Subscribe(following, [&view](const Failure& failure) { view.ShowFailure(failure.Message()); });
  // The reports cover the failed attempts of other bundles too, hence the comparison. The key is
  // captured by value because the handler outlives this call.
  attempts_.AttemptFailures().Subscribe(following, [&view, key](const BundleAttemptFailure& failure) {
    if (failure.Key == key) view.ShowRetrying(failure.Reason);
  });
}

}  // namespace lw
