/*
 * Turns an avatar location into a picture and publishes it to observers. AvatarService asks
 * AvatarLoadingBackend, which answers a guid from the catalogue and passes other locations to
 * AvatarLoadingConnection; that one downloads, checks and decodes a PNG and provides it as a
 * sprite under a name derived from its address. Results travel as promises, and the backend shares
 * one promise per location until it fails. LoadInto replaces a failure with a fallback picture.
 */
#include "features/social/avatars/avatar_loading.h"

#include <algorithm>
#include <cctype>

#include "backend/connections/login.h"
#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/core/errors.h"
#include "engine/http/http.h"
#include "features/social/player_data.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// A downloaded picture: its pixels are those of the answer, kept for as long as the sprite.
class DownloadedPicture final : public SpriteSource {
 public:
  explicit DownloadedPicture(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}
  Bitmap HighDefinition() const override { return bitmap_; }

 private:
  Bitmap bitmap_;
};

// FNV-1a: one address, one sprite name, in every run.
std::uint64_t AddressHash(const std::string& address) {
  std::uint64_t hash = 14695981039346656037ull;
  // Bytes are taken as unsigned, since a signed char from 0x80 up would spread its sign over the
  // upper bits of the hash.
  for (const unsigned char c : address) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string Lowercase(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool FitsAnAvatar(std::uint64_t width, std::uint64_t height) {
  const auto limit = static_cast<std::uint64_t>(AvatarLoadingConnection::K_maxPixels);
  return width >= 1 && height >= 1 && width <= limit && height <= limit;
}

// Reads four bytes, so the caller has to make sure that the text reaches at least to at + 4. The
// bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The size that a PNG's header states, checked before its pixels are unpacked: a few compressed bytes can stand for
// a picture far larger than memory.
void CheckStatedSize(const std::string& body) {
  constexpr std::string_view K_signature = "\x89PNG\r\n\x1a\n";
  // 24 bytes hold what is read here: 8 of signature, 4 of chunk length, IHDR at 12, the width at
  // 16 and the height at 20. Testing the size first keeps the later reads inside the body.
  if (body.size() < 24 || !body.starts_with(K_signature) || body.compare(12, 4, "IHDR") != 0)
    throw ArgumentError("The avatar picture is no PNG");
  if (!FitsAnAvatar(BigEndianAt(body, 16), BigEndianAt(body, 20)))
    throw ArgumentError(Format("The avatar picture is {0}x{1} pixels", BigEndianAt(body, 16), BigEndianAt(body, 20)));
}

// The sprite of a picture that came as an answer; throws ArgumentError for one that is no PNG or too large.
std::string SpriteOfAnswer(const std::string& address, const std::string& body) {
  const std::string name = Format("avatars/downloaded_{0}", AddressHash(address));
  CheckStatedSize(body);
  Bitmap bitmap = DecodePng(body, name);
  if (!FitsAnAvatar(static_cast<std::uint64_t>(bitmap.Width), static_cast<std::uint64_t>(bitmap.Height)))
    throw ArgumentError(Format("The avatar picture is {0}x{1} pixels", bitmap.Width, bitmap.Height));
  // The answer is the high-definition rendition: twice its size in design pixels.
  const std::string metrics = Format("{0} {1} 0 0 0 0 0.5 0.5", bitmap.Width / 2.0, bitmap.Height / 2.0);
  // The metrics are built before this because the move may leave bitmap without its contents. A
  // width of 300 pixels has become 150 there.
  Sprite::Provide(name, metrics, std::make_shared<DownloadedPicture>(std::move(bitmap)));
  return name;
}

bool IsBlank(const std::string& text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

bool AvatarLoadingConnection::IsFetchedAddress(const std::string& avatarUrl) {
  const std::string lower = Lowercase(avatarUrl.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

Promise<std::string> AvatarLoadingConnection::GetAvatarPicture(IDisposer& owner, const std::string& avatarUrl) {
  if (!IsFetchedAddress(avatarUrl))
    return Promise<std::string>::Rejected(ArgumentError("An avatar picture comes from an http or https address"));
  PromiseFacade<std::string> picture;
  const HttpRequest request{.Url = avatarUrl, .TimeoutSeconds = K_timeoutSeconds, .MaxBodyBytes = K_maxBytes};
  http_.Send(owner, request, [picture, avatarUrl](const HttpResponse& response) {
    if (!response.IsSuccess()) {
      picture.Reject(IoError(Format("The avatar picture did not come: {0} {1}", response.Status, response.Error)));
      return;
    }
    if (response.Body.size() > K_maxBytes) {
      picture.Reject(ArgumentError("The avatar picture is larger than 1 MB"));
      return;
    }
    try {
      picture.Resolve(SpriteOfAnswer(avatarUrl, response.Body));
    } catch (const std::exception&) {
      picture.Reject(Failure::Current());
    }
  });
  // One second more than the request's own timeout, so that the request can report its own failure
  // first.
  return picture.Timeout(owner, K_timeoutSeconds + 1);
}

Promise<AvatarPicture> AvatarLoadingBackend::RequestAvatarPicture(const std::string& avatarLocation) {
  if (forceInitials_ || IsBlank(avatarLocation)) return Promise<AvatarPicture>::Resolved(std::nullopt);
  // The cache holds promises, so a second request for a location joins a download that is still
  // running.
  if (const auto cached = avatars_.find(avatarLocation); cached != avatars_.end()) return cached->second;
  Promise<AvatarPicture> picture = Load(avatarLocation);
  // The entry goes in before the handler is attached, so that a failure reported at once still
  // finds it. Erasing it lets the next request try again.
  avatars_.emplace(avatarLocation, picture);
  picture.Handle(disposer_, [this, avatarLocation] { avatars_.erase(avatarLocation); });
  return picture;
}

Promise<AvatarPicture> AvatarLoadingBackend::Load(const std::string& avatarLocation) {
  if (ParseAvatarGuid(avatarLocation)) {
    const AvatarData* avatar = config_.FindByGuid(avatarLocation);
    if (!avatar) {
      logger_.Warning("No avatar has the id {0}; the default picture shows", avatarLocation);
      return Promise<AvatarPicture>::Resolved(AvatarPicture(config_.DefaultAvatar()));
    }
    if (avatar->Image.empty())
      return Promise<AvatarPicture>::Rejected(ArgumentError(Format("No avatar found with ID {0}", avatarLocation)));
    return Promise<AvatarPicture>::Resolved(AvatarPicture(avatar->Image));
  }
  return connection_.GetAvatarPicture(disposer_, avatarLocation).ThenSelect(disposer_, [](const std::string& sprite) {
    return AvatarPicture(sprite);
  });
}

void AvatarService::Initialize() {
  disposer_.Add(Disposable::Of(playerLoad_));
  player_.PlayerImageUrl().Subscribe(disposer_, [this](const std::optional<std::string>& location) {
    // Drops the load of the former location, whose late answer could otherwise overwrite the new
    // picture.
    playerLoad_.Clear();
    if (!location) return playerAvatar_.Set(std::nullopt);
    auto& owner = Make<CompositeDisposable>(playerLoad_);
    LoadInto(playerAvatar_, *location, AvatarPicture(config_.DefaultAvatar()), owner);
  });
}

ReadOnlyProperty<std::optional<AvatarPicture>> AvatarService::GetFriendAvatar(const std::string& id,
                                                                              const std::string& avatarUrl) {
  const std::optional<std::string> player = login_.LatestBackendId().Value();
  // The player's own id gets the player's property, which follows later changes; avatarUrl plays
  // no part then.
  if (player && *player == id) return playerAvatar_;
  FriendAvatar& avatar = friendAvatars_[id];
  if (avatar.Location != avatarUrl || !avatar.Picture.Value()) {
    avatar.Location = avatarUrl;
    LoadInto(avatar.Picture, avatarUrl, std::nullopt, disposer_);
  }
  return avatar.Picture;
}

void AvatarService::LoadInto(ReactiveProperty<std::optional<AvatarPicture>> picture, const std::string& location,
                             const AvatarPicture& fallback, IDisposer& owner) {
  // The outer optional is empty while a picture loads. A loaded or fallback AvatarPicture fills it
  // even when it is itself empty, so a friend's failed load counts as settled in GetFriendAvatar
  // and is not requested again for the same address.
  picture.Set(std::nullopt);
  backend_.RequestAvatarPicture(location).Then(
      owner, [picture](const AvatarPicture& loaded) { picture.Set(loaded); },
      [picture, fallback] { picture.Set(fallback); });
}

}  // namespace lw
