#include "features/social/sharing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

class ListedChannels final : public IInviteLinkService {
 public:
  explicit ListedChannels(std::vector<InviteChannel> channels) : channels_(std::move(channels)) {}
  std::vector<InviteChannel> SupportedChannels() const override { return channels_; }
  Promise<> Send(IDisposer& /*owner*/, const InviteShare& /*share*/) override { return Promise<>::Resolved(); }
  std::string InviteLink(const ShareCustomData& /*customData*/) const override { return {}; }

 private:
  std::vector<InviteChannel> channels_;
};

std::vector<std::string> Ids(const std::vector<InviteChannel>& channels) {
  std::vector<std::string> ids;
  for (const InviteChannel& channel : channels) ids.push_back(channel.ChannelId);
  return ids;
}

// The channels that carry the picture come first; within each group the device's order holds. With every channel
// taking a picture, the device's order is the panel's.
TEST(InviteChannelServiceTest, ChannelsThatTakeAPictureComeFirstInTheDevicesOrder) {
  ListedChannels device({{.ChannelId = "sms"},
                         {.ChannelId = "native", .SupportsImage = true},
                         {.ChannelId = "mail"},
                         {.ChannelId = "messenger", .SupportsImage = true}});
  const InviteChannelService service(device);
  EXPECT_EQ(Ids(service.SupportedChannels()), (std::vector<std::string>{"native", "messenger", "sms", "mail"}));

  InviteChannelSettings::Get().FullChannelSupportCheatActive = true;
  EXPECT_EQ(Ids(service.SupportedChannels()), (std::vector<std::string>{"sms", "native", "mail", "messenger"}));
  InviteChannelSettings::Get().FullChannelSupportCheatActive = false;
}

}  // namespace
}  // namespace lw
