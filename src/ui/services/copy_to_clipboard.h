/*
 * Formats a text with its values and puts it on the clipboard. A template cannot be virtual, so it
 * does the formatting and passes the finished string to the private virtual SetText.
 */
#pragma once

#include "engine/container/inject.h"
#include "engine/platform/desktop.h"
#include "utility/text/format.h"

namespace lw {

class ICopyToClipboardService {
 public:
  virtual ~ICopyToClipboardService() = default;

  // Fills {0}, {1} and so on, and copies the result.
  template <class... Values>
  void CopyToClipboard(std::string_view info, const Values&... values) {
    SetText(Format(info, values...));
  }

 private:
  virtual void SetText(const std::string& text) = 0;
};

class CopyToClipboardService final : public Implements<ICopyToClipboardService> {
  void SetText(const std::string& text) override { Clipboard::SetText(text); }
};

}  // namespace lw
