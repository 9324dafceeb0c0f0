#pragma once

namespace lw {

class IGdprStatusProvider {
 public:
  virtual ~IGdprStatusProvider() = default;
  // Whether the consent screen was shown in this run.
  virtual bool GetWasGdprPanelShown() const = 0;
};

}  // namespace lw
