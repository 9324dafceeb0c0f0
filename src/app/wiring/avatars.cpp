#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "engine/http/curl_http_client.h"
#include "features/social/avatars/avatar_item.h"
#include "features/social/avatars/avatar_loading.h"
#include "features/social/avatars/avatar_models.h"
#include "features/social/avatars/social_hub_config.h"
#include "features/social/ui/avatar_selection.h"
#include "features/social/ui/player_faces.h"
#include "framework/contexts/config_binding.h"
#include "framework/platform/build_info.h"
#include "framework/views/view_bindings.h"
#include "items/consumables/consumable_kinds.h"
#include "standins/picture_host.h"

namespace lw {
namespace {

// Friends' pictures come from the addresses that the server keeps: from the web with the real server, and from the
// stand-in's own picture host with the stand-in.
AvatarLoadingConnection& MakeAvatarConnection(Container& project) {
  if (project.Resolve<NetworkSettings>().BackendEndpoint.empty()) {
    return project.Instantiate<AvatarLoadingConnection>(
        static_cast<IHttpClient&>(project.Resolve<StandInPictureHost>()));
  }
  return project.Instantiate<AvatarLoadingConnection>(static_cast<IHttpClient&>(Make<CurlHttpClient>(project)));
}

}  // namespace

// The avatars: their catalogue and item kind, the pictures of the player and of the friends, and the selection that
// the profile opens.
void WireAvatars(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<SocialHubConfig>(project, "social_hub");
    project.BindSingle<AvatarConsumableConversionStrategy>();
    project.BindSingle<StandInPictureHost>();
    project.BindFunction<AvatarLoadingConnection>(&MakeAvatarConnection)
        .Needs<NetworkSettings, StandInPictureHost>()
        .Constructs<AvatarLoadingConnection, IHttpClient&>();
    project.BindSingle<AvatarLoadingBackend>();
    project.BindSingle<AvatarService>();
  });
  wiring.Create(Phase::Project, [](Container& project) {
    RegisterAvatarItemKind(project.Resolve<ConsumableKinds>(), project.Resolve<ISocialHubConfig>());
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<PlayerAvatarSelectionModel, AvatarUnlockStateFactory, AvatarModelList, PlayerFaces>(game);
    BindViewFactory<AvatarTileView>(game, "social/avatar_tile");
  });
  // Once every item and the shop are there: the models read the avatars' items, and a purchase's confirmation offers
  // the shop's super cash.
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<AvatarSelectionPanelController>(
        LazyView<AvatarSelectionPanelView>(game, "social/avatar_selection", GameRoots::Shared));
  });
}

}  // namespace lw
