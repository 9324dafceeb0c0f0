#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"

namespace lw {

// An operation that a node of the document does not allow.
class MigrationException : public Error {
 public:
  MigrationException(const std::string& message, const Json& node)
      : Error(message), FailingMigrationObject(node.ToIndentedString()) {}

  std::string FailingMigrationObject;
};

class PropertyDoesNotExistMigrationException : public MigrationException {
 public:
  PropertyDoesNotExistMigrationException(std::string_view name, const Json& node);

  std::string MissingPropertyName;
};

class ValueHasNoIndexerMigrationException : public MigrationException {
 public:
  explicit ValueHasNoIndexerMigrationException(const Json& node);
  ValueHasNoIndexerMigrationException(const Json& node, int index);
};

// A view of one node of a savegame document, with the verbs in which migration steps are written. It is as cheap as a
// pointer, and a change through it changes the document. Whatever a verb insists on and does not find, it throws for.
class JsonMigrationObject {
 public:
  explicit JsonMigrationObject(Json& node) : node_(&node) {}

  // The node itself. T is bool, int, int64_t or double; a fraction read as an integer is rounded half to even.
  Json& Value() const { return *node_; }
  template <class T>
  T As() const;
  std::string ToString() const { return node_->ToIndentedString(); }

  // Reading members and elements.
  int Count() const;
  bool Exists(std::string_view name) const { return node_->Has(name); }
  JsonMigrationObject operator[](std::string_view name) const;
  JsonMigrationObject operator[](int index) const;
  template <class T, class Key>
  T Get(const Key& nameOrIndex) const {
    return (*this)[nameOrIndex].template As<T>();
  }
  template <class T>
  T Get(std::string_view name, T whenMissing) const {
    return Exists(name) ? Get<T>(name) : whenMissing;
  }

  // The elements of this array, of the array `name`, or of the array at a JSON pointer. That last one may be missing or
  // null, because one early format left out everything that was empty.
  std::vector<JsonMigrationObject> Elements() const;
  std::vector<JsonMigrationObject> Each(std::string_view name) const { return (*this)[name].Elements(); }
  std::vector<JsonMigrationObject> EachIfAny(std::string_view pointer) const;

  // Writing members: `Add` leaves an existing one alone, `Set` and `Remove` insist on one.
  void Add(std::string_view name, Json value) const;
  void Set(std::string_view name, Json value) const { (*this)[name].Value() = std::move(value); }
  void SetOrAdd(std::string_view name, Json value) const { node_->Set(name, std::move(value)); }
  void Remove(std::string_view name) const { Take(name); }
  void RemoveIfPresent(std::string_view name) const { node_->Remove(name); }
  Json Take(std::string_view name) const;

  // Writing arrays. `SetElementCount` appends zeros or cuts the end off.
  void Set(int index, Json value) const { (*this)[index].Value() = std::move(value); }
  void PushBack(Json value) const { AsArray().Append(std::move(value)); }
  void SetElementCount(int count) const;
  template <class Predicate>
  void RemoveFromArray(Predicate shouldRemove) const {
    AsArray().RemoveIf([&](Json& element) { return shouldRemove(JsonMigrationObject(element)); });
  }

 private:
  Json& AsArray() const;

  Json* node_;
};

}  // namespace lw
