/*
 * Turns custom data into invite links and back, and plays out shares and the referral of a first
 * install on the next frame. InviteLink and ParseInviteLink mirror each other through percent
 * escapes. Send notes a share as one JSON line, and the count of those lines numbers the next
 * picture. The mode is looked up afresh at each use, so a change also reaches a share that still
 * waits for its frame.
 */
#include "standins/invite_links.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/platform/platform.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

constexpr std::string_view K_linkStart = "lodeworks://invite?";

LW_ERROR(StandInShareFailedError, Error);

// Works byte by byte, so a space becomes %20 and a two-byte UTF-8 letter becomes two escapes. '&',
// '=' and '%' are escaped too, which keeps the separators of a link unambiguous.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

// None when a '%' lacks its two hex digits. A '+' stays a plus.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      plain += text[i];
      continue;
    }
    // "%41" has size 3 and passes at i = 0 (2 < 3); "%4" has size 2 and is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const std::string hex(text.substr(i + 1, 2));
    // Both digits are checked first because std::stoi would take "4G" as 4 and throw on "GG".
    if (!std::isxdigit(static_cast<unsigned char>(hex[0])) || !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
      return std::nullopt;
    }
    plain += static_cast<char>(std::stoi(hex, nullptr, 16));
    i += 2;
  }
  return plain;
}

std::string DataPath(const std::string& name) {
  return Platform::Get().DataDir + '/' + name;
}

}  // namespace

StandInShareMode StandInInviteLinks::Mode() {
  return ParseEnum<StandInShareMode>(Preference<std::string>("StandIn.Share").Get())
      .value_or(StandInShareMode::Working);
}

std::vector<InviteChannel> StandInInviteLinks::SupportedChannels() const {
  if (Mode() == StandInShareMode::NoChannels) return {};
  return {{.ChannelId = "native", .Name = "ShareChannelNative", .SupportsImage = true},
          {.ChannelId = "link", .Name = "ShareChannelLink", .SupportsImage = false}};
}

std::string StandInInviteLinks::InviteLink(const ShareCustomData& customData) const {
  std::string link(K_linkStart);
  for (std::size_t i = 0; i < customData.size(); ++i) {
    if (i > 0) link += '&';
    link += Escaped(customData[i].first) + '=' + Escaped(customData[i].second);
  }
  return link;
}

std::optional<ShareCustomData> StandInInviteLinks::ParseInviteLink(const std::string& link) {
  if (!link.starts_with(K_linkStart)) return std::nullopt;
  ShareCustomData data;
  std::string_view query = std::string_view(link).substr(K_linkStart.size());
  while (!query.empty()) {
    // Without a further '&', find gives npos, which is cut to the size: the last pair runs to the
    // end.
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // Unescaped only after the split, so an escaped '&' or '=' stays part of its text. The first
    // '=' divides the pair: "a=b=c" gives "a" and "b=c".
    const auto key = Unescaped(pair.substr(0, equals));
    const auto value = Unescaped(pair.substr(equals + 1));
    if (!key || !value) return std::nullopt;
    data.emplace_back(*key, *value);
    // Skips the '&' as well; the minimum keeps the last pair, which has none, from removing more
    // than is left.
    query.remove_prefix(std::min(end + 1, query.size()));
  }
  return data;
}

Promise<> StandInInviteLinks::Send(IDisposer& owner, const InviteShare& share) {
  PromiseFacade<> settled;
  NextFrame().First().Subscribe(owner, [this, share, settled] {
    if (Mode() == StandInShareMode::Fail) {
      logger_.Warning("The stand-in refuses to share through {0}", share.ChannelId);
      settled.Reject(StandInShareFailedError("The share failed"));
      return;
    }
    Json customData = Json::Object();
    for (const auto& [key, value] : share.CustomData) customData.Set(key, value);
    const std::string link = InviteLink(share.CustomData);
    // A share that cannot be noted (a full disk) did not happen.
    try {
      Json picture;
      if (share.Picture) {
        files::CreateFolder(DataPath("shares"));
        // Numbered after the shares before it, so that a line names its own picture.
        const std::string before = files::ReadIfExists(DataPath("shares.jsonl")).value_or("");
        // With two lines noted, the picture is share-3.png. Shares without a picture count too, so
        // the numbers may have gaps.
        const std::string name = fmt::format("shares/share-{}.png", std::ranges::count(before, '\n') + 1);
        SavePng(*share.Picture, DataPath(name));
        picture = Json(name);
      }
      const Json line = Json::Object({{"Channel", share.ChannelId},
                                      {"Text", share.Text.empty() ? link : share.Text + ' ' + link},
                                      {"CustomData", customData},
                                      {"Picture", picture}});
      // Appended after the picture is saved, so that a failure there leaves no line behind.
      files::Append(DataPath("shares.jsonl"), line.ToString() + '\n');
    } catch (const IoError& error) {
      logger_.Warning(error, "The stand-in could not note the share through {0}", share.ChannelId);
      settled.Reject(StandInShareFailedError("The share could not be noted"));
      return;
    }
    logger_.Info("Shared through {0}: {1}", share.ChannelId, link);
    settled.Resolve();
  });
  return settled;
}

Promise<std::optional<ReferralData>> StandInInviteLinks::TryToGetReferralData(IDisposer& owner) {
  PromiseFacade<std::optional<ReferralData>> answer;
  NextFrame().First().Subscribe(owner, [answer] {
    Preference<std::string> install("StandIn.InstallLink");
    Preference<bool> handed("StandIn.InstallLinkHanded");
    const std::optional<std::string> link = install.Find();
    if (!link || handed.Get()) {
      answer.Resolve(std::nullopt);
      return;
    }
    // Marked before the link is parsed: one that does not parse is used up as well, and answers
    // with none.
    handed.Set(true);
    const std::optional<ShareCustomData> data = ParseInviteLink(*link);
    answer.Resolve(data ? std::optional(ReferralData{.CustomData = *data, .IsFirstInstall = true}) : std::nullopt);
  });
  return answer;
}

}  // namespace lw
