#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/connections/backend_client.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/json/mapping.h"
#include "engine/reactive/failure.h"

namespace lw {

// A call of the server failed; the message tells the service's report, when there is one.
class BackendException : public Error {
 public:
  explicit BackendException(const std::string& message) : Error(message) {}
  explicit BackendException(const BackendError& event) : Error(event.DebugString()) {}
};

// A call that needs a logged-in player, while nobody is logged in.
class BackendAuthenticationException : public BackendException {
 public:
  BackendAuthenticationException() : BackendException("Client is not authenticated") {}
  using BackendException::BackendException;
};

// A tooling call (server time, advertising id, social-network id) failed.
class ToolingBackendException : public BackendException {
 public:
  using BackendException::BackendException;
};

// The answer of a function that can fail in an expected way: a present Failure wins over the Result.
template <class TResultDto, class TFailure>
struct FailableCall {
  std::optional<TResultDto> Result;
  std::optional<TFailure> Failure;
  LW_FIELDS(Result, Failure)
};

// A failure record knows the exception that stands for it.
class ICloudScriptFailureDto {
 public:
  virtual ~ICloudScriptFailureDto() = default;
  virtual Failure CreateException() const = 0;
};

template <class TFailureDto>
class ICloudScriptFailure {
 public:
  virtual ~ICloudScriptFailure() = default;
  virtual const std::optional<TFailureDto>& GetFailure() const = 0;
  virtual void SetFailure(std::optional<TFailureDto> failure) = 0;
  virtual Failure ToException() const = 0;
};

// The base of a failure's exception, TSelf being the exception class itself. Its text is its class name, ": " and the
// record's JSON text (nothing after the colon without a record).
template <class TFailureDto, class TSelf>
class AbstractCloudScriptFailure : public Error, public ICloudScriptFailure<TFailureDto> {
 public:
  AbstractCloudScriptFailure() : Error("") {}

  const std::optional<TFailureDto>& GetFailure() const override { return failure_; }
  void SetFailure(std::optional<TFailureDto> failure) override { failure_ = std::move(failure); }
  Failure ToException() const override { return static_cast<const TSelf&>(*this); }
  const char* what() const noexcept override {
    text_ = TypeName(typeid(*this)) + ": " + (failure_ ? failure_->ToString() : std::string());
    return text_.c_str();
  }

 protected:
  std::optional<TFailureDto> failure_;
  mutable std::string text_;
};

// The base of every failure record: TFailure is its exception class (an AbstractCloudScriptFailure over TSelf, with a
// constructor without arguments), TSelf the record itself, which has LW_FIELDS. Its text is its JSON.
template <class TFailure, class TSelf>
class AbstractCloudScriptFailureDto : public ICloudScriptFailureDto {
 public:
  Failure CreateException() const override {
    TFailure exception;
    exception.SetFailure(static_cast<const TSelf&>(*this));
    return exception.ToException();
  }
  std::string ToString() const { return ToJsonText(static_cast<const TSelf&>(*this)); }
};

}  // namespace lw
