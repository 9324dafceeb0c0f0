#include "standins/backend/account.h"

#include <algorithm>

#include <fmt/core.h>

#include "backend/features/account/account_connections.h"
#include "standins/backend/standin_backend.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// Account ids are eight hexadecimal digits from here, counting up.
constexpr std::int64_t FirstAccountId = 0x1D000000;

constexpr auto Part = "Accounts";

// A cloud savegame as the text that the device uploaded. Kept as text, it takes a tenth of what it takes as a
// document, and the server never looks inside it. States written before stored it as an object, which still reads.
struct CloudSavegameText {
  std::string Text;
};

void ReadJson(const Json& json, CloudSavegameText& savegame) {
  if (json.IsNull()) {
    savegame.Text.clear();
  } else {
    savegame.Text = json.IsString() ? json.AsString() : json.ToString();
  }
}

void WriteJson(JsonWriter& writer, const CloudSavegameText& savegame) {
  savegame.Text.empty() ? writer.Null() : writer.String(savegame.Text);
}

// The cloud savegame of one account, and the device that may write it.
struct StandInCloudSave {
  std::string SavegameId;
  std::string Device;
  CloudSavegameText Savegame;
  LW_FIELDS(SavegameId, Device, Savegame)
};

struct StandInAccount {
  std::string Id;
  std::vector<std::string> Devices;
  // The platform account's token; empty while none is linked.
  std::string Platform;
  std::optional<StandInCloudSave> CloudSave;
  // The accounts that this one took a device from: those whose state it may ask for.
  std::vector<std::string> DevicesTakenFrom;
  // The account that this one's state moved to, once it has.
  std::string StateMovedTo;
  LW_FIELDS(Id, Devices, Platform, CloudSave, DevicesTakenFrom, StateMovedTo)
};

struct StandInAccounts {
  std::vector<StandInAccount> Accounts;
  std::vector<TrackLinkTransferRequest> Transfers;
  LW_FIELDS(Accounts, Transfers)
};

// Each call reads the part, changes it, and writes it back when it has changed it.
class Accounts {
 public:
  explicit Accounts(StandInBackend& standIn) : standIn_(standIn), data_(standIn.ReadState<StandInAccounts>(Part)) {}
  void Save() { standIn_.WriteState(Part, data_); }

  StandInAccount* WithDevice(const std::string& device) {
    return Find([&](const StandInAccount& account) { return std::ranges::count(account.Devices, device) > 0; });
  }
  StandInAccount* WithPlatform(const std::string& token) {
    return Find([&](const StandInAccount& account) { return account.Platform == token; });
  }
  StandInAccount* WithId(const std::string& id) {
    return Find([&](const StandInAccount& account) { return account.Id == id; });
  }
  StandInAccount& Of(const StandInRequest& call) {
    StandInAccount* account = WithId(call.Player);
    if (!account) throw StandInRefusal(404, "No such account");
    return *account;
  }
  StandInAccount& Create() {
    // Ids count up in the state, as a real server hands them out.
    const std::int64_t number = standIn_.NextNumber("Account");
    data_.Accounts.push_back({.Id = fmt::format("{:08X}", FirstAccountId + number)});
    return data_.Accounts.back();
  }
  void Record(TrackLinkTransferRequest transfer) { data_.Transfers.push_back(std::move(transfer)); }

 private:
  template <class F>
  StandInAccount* Find(F matches) {
    const auto found = std::ranges::find_if(data_.Accounts, matches);
    return found == data_.Accounts.end() ? nullptr : &*found;
  }

  StandInBackend& standIn_;
  StandInAccounts data_;
};

template <class T>
T Argument(const StandInRequest& call) {
  try {
    T value{};
    ReadJson(call.Argument, value);
    return value;
  } catch (const JsonError& error) {
    throw StandInRefusal(400, error.what());
  }
}

void Require(bool condition, const char* problem) {
  if (!condition) throw StandInRefusal(400, problem);
}

StandInReply Answer(const auto& result) {
  return {ToJson(result), {}};
}

void RemoveDevice(StandInAccount& account, const std::string& device) {
  std::erase(account.Devices, device);
}

// The account's id and a new session for it; nothing for no account.
LoginResult LoggedIn(StandInBackend& standIn, const StandInAccount* account) {
  if (!account) return {};
  return {account->Id, standIn.OpenSession(account->Id)};
}

void AddLoginHandlers(StandInBackend& standIn) {
  standIn.CountsIds("Account", {.Base = 16, .Offset = FirstAccountId});
  const StandInHandlerOptions anybody{.NeedsPlayer = false};
  standIn.Handle(
      "loginWithDevice",
      [&standIn](const StandInRequest& call) {
        const auto request = Argument<DeviceLoginRequest>(call);
        Require(!request.DeviceId.empty(), "No device");
        Accounts accounts(standIn);
        StandInAccount* account = accounts.WithDevice(request.DeviceId);
        if (!account && request.Create) {
          account = &accounts.Create();
          account->Devices.push_back(request.DeviceId);
          accounts.Save();
        }
        return Answer(LoggedIn(standIn, account));
      },
      anybody);
  standIn.Handle(
      "loginWithPlatform",
      [&standIn](const StandInRequest& call) {
        const auto request = Argument<PlatformLoginRequest>(call);
        Require(!request.PlatformToken.empty(), "No platform account");
        Accounts accounts(standIn);
        StandInAccount* account = accounts.WithPlatform(request.PlatformToken);
        if (!account && request.Create) {
          account = &accounts.Create();
          account->Platform = request.PlatformToken;
          accounts.Save();
        }
        return Answer(LoggedIn(standIn, account));
      },
      anybody);
}

void AddDeviceHandlers(StandInBackend& standIn) {
  standIn.Handle("linkDevice", [&standIn](const StandInRequest& call) {
    const auto request = Argument<LinkDeviceRequest>(call);
    Require(!request.DeviceId.empty(), "No device");
    Accounts accounts(standIn);
    StandInAccount* holder = accounts.WithDevice(request.DeviceId);
    StandInAccount& account = accounts.Of(call);
    if (holder && holder->Id != account.Id) {
      if (!request.Force) return Answer(LinkResult{false});
      RemoveDevice(*holder, request.DeviceId);
      if (std::ranges::count(account.DevicesTakenFrom, holder->Id) == 0) account.DevicesTakenFrom.push_back(holder->Id);
    }
    if (!holder || holder->Id != account.Id) account.Devices.push_back(request.DeviceId);
    accounts.Save();
    return Answer(LinkResult{true});
  });
  standIn.Handle("unlinkDevice", [&standIn](const StandInRequest& call) {
    const auto request = Argument<LinkDeviceRequest>(call);
    Accounts accounts(standIn);
    RemoveDevice(accounts.Of(call), request.DeviceId);
    accounts.Save();
    return StandInReply{};
  });
}

void AddPlatformHandlers(StandInBackend& standIn) {
  standIn.Handle("linkPlatform", [&standIn](const StandInRequest& call) {
    const auto request = Argument<LinkPlatformRequest>(call);
    Require(!request.PlatformToken.empty(), "No platform account");
    Accounts accounts(standIn);
    StandInAccount* holder = accounts.WithPlatform(request.PlatformToken);
    StandInAccount& account = accounts.Of(call);
    if (holder && holder->Id != account.Id) throw StandInRefusal(409, "The platform account has another account");
    account.Platform = request.PlatformToken;
    accounts.Save();
    return Answer(LinkResult{true});
  });
  standIn.Handle("unlinkPlatform", [&standIn](const StandInRequest& call) {
    Accounts accounts(standIn);
    accounts.Of(call).Platform.clear();
    accounts.Save();
    return StandInReply{};
  });
}

void AddTransferHandler(StandInBackend& standIn) {
  standIn.Handle("trackLinkTransfer", [&standIn](const StandInRequest& call) {
    auto request = Argument<TrackLinkTransferRequest>(call);
    static constexpr std::string_view Kinds[] = {"Android Device", "iOS Device", "Custom Device"};
    Require(std::ranges::count(Kinds, request.AccountType) > 0, "Unknown account type");
    Accounts accounts(standIn);
    // An account that nothing leads to any more.
    const StandInAccount* previous = accounts.WithId(request.PreviousAccount);
    const bool zombie = previous && previous->Devices.empty() && previous->Platform.empty();
    accounts.Record(std::move(request));
    accounts.Save();
    return Answer(TrackLinkTransferResult{zombie});
  });
}

// Which device may write the account's cloud save, and whether another savegame or device holds it.
void AddCloudAuthorityHandlers(StandInBackend& standIn) {
  standIn.Handle("conflictingSavegameExists", [&standIn](const StandInRequest& call) {
    const auto request = Argument<ConflictingSavegameExistsRequest>(call);
    Accounts accounts(standIn);
    const std::optional<StandInCloudSave>& cloud = accounts.Of(call).CloudSave;
    ConflictingSavegameExistsResult result;
    if (cloud && !cloud->Savegame.Text.empty()) {
      result.ConflictingSavegame = cloud->SavegameId != request.SavegameId;
      result.ConflictingDevice = cloud->Device != request.DeviceId;
      result.ConflictExists = result.ConflictingSavegame || result.ConflictingDevice;
    }
    return Answer(result);
  });
  standIn.Handle("takeCloudSaveAuthority", [&standIn](const StandInRequest& call) {
    const auto request = Argument<TakeCloudSaveAuthorityDto>(call);
    Require(!request.DeviceId.empty() && !request.SavegameId.empty(), "No device or savegame");
    Accounts accounts(standIn);
    std::optional<StandInCloudSave>& cloud = accounts.Of(call).CloudSave;
    // The stored savegame stays while it is the same one; another one replaces it at its first upload.
    const bool same = cloud && cloud->SavegameId == request.SavegameId;
    cloud = StandInCloudSave{request.SavegameId, request.DeviceId, same ? cloud->Savegame : CloudSavegameText()};
    accounts.Save();
    return StandInReply{};
  });
}

// Who may upload: the fields of an upload but its savegame, which is read where it stands in the call.
struct CloudSaveAuthority {
  std::string DeviceId;
  std::string SavegameId;
  LW_FIELDS(DeviceId, SavegameId)
};

void RequireAuthority(const StandInAccount& account, const CloudSaveAuthority& upload) {
  const std::optional<StandInCloudSave>& cloud = account.CloudSave;
  if (!cloud || cloud->Device != upload.DeviceId || cloud->SavegameId != upload.SavegameId) {
    throw StandInRefusal(409, "Another device holds the cloud save authority");
  }
}

bool IsText(const Json* value, const std::string& text) {
  return value && value->IsString() && value->AsString() == text;
}

// The cloud save of `player`'s account in the part as it is held, which `upload` has the authority of.
Json* CloudSaveIn(Json& part, const std::string& player, const CloudSaveAuthority& upload) {
  Json* accounts = part.Find("Accounts");
  if (!accounts || !accounts->IsArray()) return nullptr;
  for (Json& account : accounts->Elements()) {
    if (!IsText(account.Find("Id"), player)) continue;
    Json* cloud = account.Find("CloudSave");
    if (cloud && IsText(cloud->Find("Device"), upload.DeviceId) && IsText(cloud->Find("SavegameId"), upload.SavegameId))
      return cloud;
  }
  return nullptr;
}

void AddCloudSavegameHandlers(StandInBackend& standIn) {
  standIn.Handle("getCloudSavegame", [&standIn](const StandInRequest& call) {
    Accounts accounts(standIn);
    const std::optional<StandInCloudSave>& cloud = accounts.Of(call).CloudSave;
    CloudSavegameResult result;
    if (cloud && !cloud->Savegame.Text.empty()) result.Savegame = cloud->Savegame.Text;
    return Answer(result);
  });
  // The savegame's text goes from the call into the state's own document as it is: through the records, the state
  // held it again as a record, as text and as a document read back from that, beside the old one.
  standIn.Handle("saveCloudSavegame", [&standIn](const StandInRequest& call) {
    const auto request = Argument<CloudSaveAuthority>(call);
    const Json* savegame = call.Argument.Find("Savegame");
    if (savegame && !savegame->IsString()) throw StandInRefusal(400, "The savegame is no text");
    RequireAuthority(Accounts(standIn).Of(call), request);
    if (!savegame || !Json::IsWellFormed(savegame->AsString())) {
      throw StandInRefusal(400, "The savegame is no JSON document");
    }
    const auto cloudOf = [&](Json& part) { return CloudSaveIn(part, call.Player, request); };
    if (!standIn.SetStateMember(Part, cloudOf, "Savegame", Json(savegame->AsString()))) {
      // A part that reads as records without holding the account's cloud save as an object, as a damaged one may.
      Accounts accounts(standIn);
      accounts.Of(call).CloudSave->Savegame.Text = savegame->AsString();
      accounts.Save();
    }
    return StandInReply{};
  });
}

MigrateServerStateResult Moved(bool success) {
  return {.Success = success};
}

// Whether `to` may have the state of `from`: an account whose device it took, whose state has not gone elsewhere.
// Any other account, known or not, is answered alike, so that the answer tells nobody which ids exist.
bool MayTakeStateOf(const StandInAccount& to, const StandInAccount& from) {
  return from.Id != to.Id && std::ranges::count(to.DevicesTakenFrom, from.Id) > 0 &&
         (from.StateMovedTo.empty() || from.StateMovedTo == to.Id);
}

// Moves all that the server keeps per player in the one change of the call: a kill leaves all of it or none. A move
// asked again, even without its id, finds the state gone to that account already and changes nothing.
void AddMigrationHandler(StandInBackend& standIn) {
  standIn.Handle("migrateServerState", [&standIn](const StandInRequest& call) {
    const auto request = Argument<MigrateServerStateRequest>(call);
    Require(!request.OldPlayFabId.empty() && !request.NewPlayFabId.empty(), "No accounts");
    if (request.NewPlayFabId != call.Player) throw StandInRefusal(403, "The state moves only to the caller's account");
    if (MigrationMode() == StandInMigrationMode::Failing) throw StandInRefusal(500, "The state could not be moved");
    if (MigrationMode() == StandInMigrationMode::Declines) return Answer(Moved(false));
    Accounts accounts(standIn);
    StandInAccount* from = accounts.WithId(request.OldPlayFabId);
    const StandInAccount* to = accounts.WithId(request.NewPlayFabId);
    if (!from || !to || !MayTakeStateOf(*to, *from)) return Answer(Moved(false));
    if (from->StateMovedTo == to->Id) return Answer(Moved(true));
    standIn.MovePlayer(from->Id, to->Id);
    from->StateMovedTo = to->Id;
    accounts.Save();
    return Answer(Moved(true));
  });
}

}  // namespace

StandInMigrationMode MigrationMode() {
  return ParseEnum<StandInMigrationMode>(Preference<std::string>("StandIn.Migration").Get())
      .value_or(StandInMigrationMode::Working);
}

void SetMigrationMode(StandInMigrationMode mode) {
  Preference<std::string>("StandIn.Migration").Set(EnumName(mode));
}

void AddAccountHandlers(StandInBackend& standIn) {
  AddLoginHandlers(standIn);
  AddDeviceHandlers(standIn);
  AddPlatformHandlers(standIn);
  AddTransferHandler(standIn);
  AddCloudAuthorityHandlers(standIn);
  AddCloudSavegameHandlers(standIn);
  AddMigrationHandler(standIn);
}

}  // namespace lw
