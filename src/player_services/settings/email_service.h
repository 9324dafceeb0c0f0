#pragma once

#include <string>

#include "engine/container/inject.h"

namespace lw {

struct SettingsConfig;

class IEmailService {
 public:
  virtual ~IEmailService() = default;
  // Starts a mail to the support in the player's mail program. A build without a support address has none to start.
  virtual bool HasAddress() const = 0;
  virtual void OpenEmail() = 0;
};

class EmailService final : public Implements<IEmailService> {
 public:
  LW_INJECT(EmailService(const SettingsConfig& config));

  bool HasAddress() const override { return !mailUrl_.empty(); }
  void OpenEmail() override;

 private:
  std::string mailUrl_;
};

}  // namespace lw
