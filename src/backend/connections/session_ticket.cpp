#include "backend/connections/session_ticket.h"

namespace lw {

void BackendSession::Take(const BackendCall& call, const BackendAnswer& answer) {
  if (!IsLogin(call.Function) || answer.Error) return;
  const Json* ticket = answer.Result.IsObject() ? answer.Result.Find(SessionTicketMember) : nullptr;
  if (!ticket || !ticket->IsString() || ticket->AsString().empty()) return;
  ticket_ = ticket->AsString();
  login_ = call;
  ++number_;
}

void BackendSession::AddTo(OrderedMap<std::string, std::string>& headers) const {
  if (!ticket_.empty()) headers[SessionTicketHeader] = ticket_;
}

std::optional<BackendCall> BackendSession::Renewal(const BackendCall& refused, const BackendAnswer& answer) const {
  const bool runOut = answer.Error && answer.Error->Kind == BackendFailure::Refused && answer.Error->Status == 401 &&
                      !answer.Error->IsExpiredSocialToken();
  if (!runOut || IsLogin(refused.Function) || !login_) return std::nullopt;
  return login_;
}

}  // namespace lw
