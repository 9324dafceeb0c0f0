#include "backend/connections/session_ticket.h"

#include "backend/connections/answer_texts.h"

namespace lw {

void BackendSession::Take(const BackendCall& call, const BackendAnswer& answer) {
  if (!IsLogin(call.Function) || answer.Error) return;
  const std::optional<std::string>& ticket = answer.SessionTicket;
  // A ticket goes with every later call: one past the bound of its field would make each of them that long.
  if (!ticket || ticket->empty() || ticket->size() > AnswerTexts::BoundOf(SessionTicketMember)) return;
  ticket_ = *ticket;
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
