/*
 * Implements the checked verbs with which migration steps read and change a savegame document in
 * place. Each view holds a pointer to a node, so indexing yields further views into the same
 * document, and the document must outlive them. The other verbs build on the two index operators
 * and AsArray, which throw when a member, element or array is not there.
 */
#include "savegame/migrations/json_migration_object.h"

#include <fmt/core.h>

#include <cmath>

namespace lw {

PropertyDoesNotExistMigrationException::PropertyDoesNotExistMigrationException(std::string_view name, const Json& node)
    : MigrationException(
          fmt::format("MigrationFailure: Can't find property \"{}\".\n{}", name, node.ToIndentedString()), node),
      MissingPropertyName(name) {}

ValueHasNoIndexerMigrationException::ValueHasNoIndexerMigrationException(const Json& node)
    : MigrationException(node.ToIndentedString() + " has no indexer", node) {}

ValueHasNoIndexerMigrationException::ValueHasNoIndexerMigrationException(const Json& node, int index)
    : MigrationException(fmt::format("{} has no indexer, but was called with index {}", node.ToIndentedString(), index),
                         node) {}

template <class T>
T JsonMigrationObject::As() const {
  if constexpr (std::same_as<T, bool>) {
    return node_->AsBool();
  } else if constexpr (std::same_as<T, double>) {
    return node_->AsDouble();
  } else {
    // A node stored as a double is rounded before the conversion: 2.5 gives 2 and 3.5 gives 4 in
    // the default rounding mode. Other nodes are read as they are.
    const Json whole = node_->GetType() == Json::Type::Double ? Json(std::nearbyint(node_->AsDouble())) : *node_;
    return static_cast<T>(std::same_as<T, int> ? whole.AsInt() : whole.AsInt64());
  }
}

// The template's body is visible only in this file, so a further type needs its own line here or
// it will not link.
template bool JsonMigrationObject::As() const;
template int JsonMigrationObject::As() const;
template int64_t JsonMigrationObject::As() const;
template double JsonMigrationObject::As() const;

int JsonMigrationObject::Count() const {
  if (!node_->IsArray() && !node_->IsObject()) throw ArgumentError("Property " + ToString() + " is no collection");
  return static_cast<int>(node_->Size());
}

JsonMigrationObject JsonMigrationObject::operator[](std::string_view name) const {
  Json* member = node_->Find(name);
  if (!member) throw PropertyDoesNotExistMigrationException(name, *node_);
  return JsonMigrationObject(*member);
}

JsonMigrationObject JsonMigrationObject::operator[](int index) const {
  if (!node_->IsArray()) throw ValueHasNoIndexerMigrationException(*node_, index);
  // The negative test must come before the cast to size_t below, which would turn -1 into a huge
  // index.
  if (index < 0 || index >= Count()) {
    throw ArgumentOutOfRangeError(fmt::format("Index {} is out of range for object {}", index, ToString()));
  }
  return JsonMigrationObject(node_->At(static_cast<size_t>(index)));
}

std::vector<JsonMigrationObject> JsonMigrationObject::Elements() const {
  std::vector<JsonMigrationObject> elements;
  for (Json& element : AsArray().Elements()) elements.emplace_back(element);
  return elements;
}

std::vector<JsonMigrationObject> JsonMigrationObject::EachIfAny(std::string_view pointer) const {
  Json* list = node_->FindPointer(pointer);
  // Only a missing or null node counts as empty; any other value that is no array still throws in
  // Elements.
  return list && !list->IsNull() ? JsonMigrationObject(*list).Elements() : std::vector<JsonMigrationObject>();
}

void JsonMigrationObject::Add(std::string_view name, Json value) const {
  if (!node_->IsObject())
    throw ArgumentError(fmt::format("Either property {} exists already or can't be casted", name));
  if (!Exists(name)) node_->Set(name, std::move(value));
}

Json JsonMigrationObject::Take(std::string_view name) const {
  // Throws for a missing member before anything changes, and moves the value out before Remove
  // drops the node that held it.
  Json value = std::move((*this)[name].Value());
  node_->Remove(name);
  return value;
}

// Works from the end, so the elements kept hold their positions: [7, 8] set to 3 becomes [7, 8,
// 0], and set to 1 becomes [7].
void JsonMigrationObject::SetElementCount(int count) const {
  Json& array = AsArray();
  while (Count() < count) array.Append(0);
  while (Count() > count) array.RemoveAt(array.Size() - 1);
}

Json& JsonMigrationObject::AsArray() const {
  if (!node_->IsArray()) throw ValueHasNoIndexerMigrationException(*node_);
  return *node_;
}

}  // namespace lw
