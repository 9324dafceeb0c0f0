#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "engine/core/disposable.h"

namespace lw {

class IHttpClient;

// How one transfer of a bundle's bytes ended.
struct BundleTransfer {
  enum class Outcome { Received, ConnectionFailed, Refused };

  // The longest bundle that is read; the content's are some 400 KB. A longer file fails as it arrives.
  static constexpr std::size_t MaxBytes = 64 << 20;

  Outcome Result = Outcome::Received;
  // The whole file, when received; else why not ("404", "timed out", ...).
  std::string Bytes;
  std::string Error;
};

// The way a bundle's file comes from its download address: the stand-in's, or the web's. `progress` gets shares in 0..1
// as the bytes come in, `done` the outcome once, both on the main thread in later frames. Ending `owner` aborts the
// transfer: nothing is called after that.
class IBundleTransport {
 public:
  virtual ~IBundleTransport() = default;
  virtual void Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
                     Callback<void(const BundleTransfer&)> done) = 0;
};

// Over HTTP: a GET of the address, whose progress jumps from 0 to 1.
class HttpBundleTransport final : public Implements<IBundleTransport> {
 public:
  LW_INJECT(HttpBundleTransport(IHttpClient& http)) : http_(http) {}

  void Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
             Callback<void(const BundleTransfer&)> done) override;

 private:
  IHttpClient& http_;
};

// Hands each address to the transport of its scheme: "local" for the stand-in's server, "https" for the web, and so on.
// An address of any other scheme, or a bare key, is refused. The addresses come from the server: plain "http" is
// fetched only under an origin that a person wrote into the settings, such as a backend on this machine.
class BundleTransportByScheme final : public Implements<IBundleTransport> {
 public:
  void Add(std::string scheme, IBundleTransport& transport) { transports_.emplace_back(std::move(scheme), &transport); }
  // Addresses that start with the origin of `address` ("http://host:port/"), of any scheme.
  void AddOrigin(const std::string& address, IBundleTransport& transport);

  void Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
             Callback<void(const BundleTransfer&)> done) override;

 private:
  std::vector<std::pair<std::string, IBundleTransport*>> transports_;
  std::vector<std::pair<std::string, IBundleTransport*>> origins_;
};

// The origin of an address, "scheme://host[:port]/", or empty when it has none.
std::string OriginOf(const std::string& address);

}  // namespace lw
